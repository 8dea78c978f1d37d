#include "SystemDesktop.h"

#include "FileDialogFilter.h"
#include "platform/FileSystem.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

void SystemDesktop::showMessage(QWidget *parent, const QString &text, const QString &caption, MessageIcon icon)
{
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                    QMessageBox::Ok, parent);
    // File names can hold "<" and "&": the text is never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QList<QByteArray> SystemDesktop::chooseFilesToOpen(QWidget *parent, FileDialogKind kind, const QString &filter)
{
    // The labels are shown exactly as written, without Qt's copy of the patterns after them.
    const QStringList chosen
        = QFileDialog::getOpenFileNames(parent, QString(), m_lastFolders.value(kind),
                                        FileDialogFilter::toQtNameFilters(filter), nullptr,
                                        QFileDialog::HideNameFilterDetails);
    if (chosen.isEmpty())
        return {};
    m_lastFolders.insert(kind, QFileInfo(chosen.first()).absolutePath());
    QList<QByteArray> paths;
    paths.reserve(chosen.size());
    for (const QString &path : chosen)
        paths.append(FileSystem::pathFromText(path));
    return paths;
}

bool SystemDesktop::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

void SystemDesktop::showModal(QDialog &dialog)
{
    dialog.exec();
}
