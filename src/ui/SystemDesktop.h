#pragma once

#include "Desktop.h"

#include <QMap>

#include <memory>

class QMessageBox;

/// The desktop of the machine: Qt's file dialogs and message boxes, and the default browser.
class SystemDesktop : public Desktop
{
public:
    void showMessage(QWidget *parent, const QString &text, const QString &caption, MessageIcon icon,
                     const QString &details = {}) override;
    QList<QByteArray> chooseFilesToOpen(QWidget *parent, FileDialogKind kind, const QString &filter,
                                        int shownEntry) override;
    QByteArray chooseFileToOpen(QWidget *parent, FileDialogKind kind, const QString &filter) override;
    QByteArray chooseFileToSave(QWidget *parent, FileDialogKind kind, const QString &filter,
                                const QString &defaultExtension) override;
    bool openUrl(const QUrl &url) override;
    void showModal(QDialog &dialog) override;

    /// The box that showMessage shows, not yet shown.
    static std::unique_ptr<QMessageBox> messageBox(QWidget *parent, const QString &text,
                                                   const QString &caption, MessageIcon icon,
                                                   const QString &details = {});

private:
    /// Remembers the folder of the first path chosen as the dialog's next start folder.
    void remember(FileDialogKind kind, const QStringList &chosen);

    QMap<FileDialogKind, QString> m_lastFolders;
};
