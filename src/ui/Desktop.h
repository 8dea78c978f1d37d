#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QDialog;
class QUrl;
class QWidget;

enum class MessageIcon { None, Error };

/// The file dialogs the program keeps apart: each remembers its own last folder.
enum class FileDialogKind { AddImages, LoadList, SaveList };

/// Every modal interaction with the user and the desktop. The program gets the real one; tests pass a
/// fake with scripted answers, so no test waits on a modal box.
class Desktop
{
public:
    virtual ~Desktop() = default;

    /// A modal box with one OK button; returns when it is closed. The details, when given, are shown on
    /// request below the text, as selectable text.
    virtual void showMessage(QWidget *parent, const QString &text, const QString &caption, MessageIcon icon,
                             const QString &details = {})
        = 0;

    /// The multi-selection open dialog, showing the filter's entry at the index first. The filter is
    /// "label|patterns|label|patterns...", patterns separated by ";", each matching both letter cases.
    /// Returns the chosen paths as the file system's bytes; empty when cancelled.
    virtual QList<QByteArray> chooseFilesToOpen(QWidget *parent, FileDialogKind kind, const QString &filter,
                                                int shownEntry = 0)
        = 0;

    /// The dialog that picks an existing file; empty when cancelled.
    virtual QByteArray chooseFileToOpen(QWidget *parent, FileDialogKind kind, const QString &filter) = 0;

    /// The dialog that picks a file to write, asking before an existing one is chosen; a name typed without
    /// an extension gets the default one. Empty when cancelled.
    virtual QByteArray chooseFileToSave(QWidget *parent, FileDialogKind kind, const QString &filter,
                                        const QString &defaultExtension)
        = 0;

    /// Hands the address to the desktop's default application for it; true when the desktop took it.
    virtual bool openUrl(const QUrl &url) = 0;

    /// Shows the dialog modally and returns when it is closed.
    virtual void showModal(QDialog &dialog) = 0;

    /// Opens the page in a web browser; when none can be opened, says so in a box that shows the address,
    /// to be copied into one.
    void openPage(QWidget *parent, const QUrl &address);
};
