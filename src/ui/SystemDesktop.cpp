/*
 * Carries out the program's desktop actions with Qt's standard widgets: message boxes, file
 * choosers for opening and saving, opening an address, and running a dialog. Each file chooser
 * starts in the folder last chosen for the same FileDialogKind, which remember records from the
 * chosen file after the dialog closes. Chosen names are turned into file-system paths with
 * FileSystem::pathFromText, and a cancelled dialog yields an empty result.
 */
#include "SystemDesktop.h"

#include "FileDialogFilter.h"
#include "platform/FileSystem.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace {

// Texts of Qt's file dialog that Qt's own translations lack in some of the program's languages (its type
// column says "Folder" in Brazilian Portuguese, Spanish and French): the program's translations, asked
// before Qt's, give them. Qt asks for them under its own names, so they are only listed here.
[[maybe_unused]] const char *const QtDialogTexts[] = {
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Folder"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "File Folder"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "File"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Drive"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Alias"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Shortcut"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Unknown"),
    QT_TRANSLATE_NOOP("QFileSystemModel", "Invalid filename"),
    QT_TRANSLATE_NOOP("QFileSystemModel",
                      "<b>The name \"%1\" cannot be used.</b><p>Try using another name, "
                      "with fewer characters or no punctuation marks."),
};

} // namespace

void SystemDesktop::showMessage(QWidget *parent, const QString &text, const QString &caption,
                                MessageIcon icon, const QString &details)
{
    // exec blocks until the box is closed; the box is deleted when the returned unique_ptr goes at
    // the end of the statement.
    messageBox(parent, text, caption, icon, details)->exec();
}

std::unique_ptr<QMessageBox> SystemDesktop::messageBox(QWidget *parent, const QString &text,
                                                       const QString &caption, MessageIcon icon,
                                                       const QString &details)
{
    // Only MessageIcon::Error shows the critical icon; every other value shows none. Ok is the one
    // button.
    auto box = std::make_unique<QMessageBox>(icon == MessageIcon::Error ? QMessageBox::Critical
                                                                        : QMessageBox::NoIcon,
                                             caption, text, QMessageBox::Ok, parent);
    // File names can hold "<" and "&": the text is never markup.
    box->setTextFormat(Qt::PlainText);
    // A path or an address in the text can be copied.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setDetailedText(details);
    // The caller owns the box and may change it or show it however it needs before it is
    // destroyed.
    return box;
}

QList<QByteArray> SystemDesktop::chooseFilesToOpen(QWidget *parent, FileDialogKind kind,
                                                   const QString &filter, int shownEntry)
{
    // The labels are shown exactly as written, without Qt's copy of the patterns after them.
    QString shown = FileDialogFilter::qtNameFilterAt(filter, shownEntry);
    const QStringList chosen = QFileDialog::getOpenFileNames(parent, QString(), m_lastFolders.value(kind),
                                                             FileDialogFilter::toQtNameFilters(filter),
                                                             &shown, QFileDialog::HideNameFilterDetails);
    // A cancelled dialog returns an empty list, which leaves the remembered folder as it was.
    remember(kind, chosen);
    QList<QByteArray> paths;
    paths.reserve(chosen.size());
    for (const QString &path : chosen)
        paths.append(FileSystem::pathFromText(path));
    return paths;
}

QByteArray SystemDesktop::chooseFileToOpen(QWidget *parent, FileDialogKind kind, const QString &filter)
{
    // Qt returns an empty string on cancel; the returned path is then empty too, and remember
    // ignores it.
    const QString chosen = QFileDialog::getOpenFileName(parent, QString(), m_lastFolders.value(kind),
                                                        FileDialogFilter::toQtNameFilters(filter), nullptr,
                                                        QFileDialog::HideNameFilterDetails);
    remember(kind, { chosen });
    return chosen.isEmpty() ? QByteArray() : FileSystem::pathFromText(chosen);
}

QByteArray SystemDesktop::chooseFileToSave(QWidget *parent, FileDialogKind kind, const QString &filter,
                                           const QString &defaultExtension)
{
    QFileDialog dialog(parent, QString(), m_lastFolders.value(kind));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The converted filter is one string with entries joined by ";;", while this dialog object
    // wants them as a list.
    dialog.setNameFilters(FileDialogFilter::toQtNameFilters(filter).split(QStringLiteral(";;")));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Added by Qt when the typed name has no extension of its own.
    dialog.setDefaultSuffix(defaultExtension);
    // Cancelling, or accepting with nothing selected, returns an empty path and keeps the
    // remembered folder.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().first();
    remember(kind, { chosen });
    return FileSystem::pathFromText(chosen);
}

void SystemDesktop::remember(FileDialogKind kind, const QStringList &chosen)
{
    // An empty first entry stands for a cancelled dialog. The folder kept is the chosen file's,
    // made absolute: choosing /photos/list.txt keeps /photos for that kind of dialog.
    if (!chosen.isEmpty() && !chosen.first().isEmpty())
        m_lastFolders.insert(kind, QFileInfo(chosen.first()).absolutePath());
}

bool SystemDesktop::openUrl(const QUrl &url)
{
    // The result of QDesktopServices is passed on unchanged: false when the address could not be
    // opened.
    return QDesktopServices::openUrl(url);
}

void SystemDesktop::showModal(QDialog &dialog)
{
    // Blocks until the dialog closes; whether it was accepted or rejected is not passed on.
    dialog.exec();
}
