#pragma once

#include "Desktop.h"

#include <QList>
#include <QUrl>

#include <functional>

/// A desktop with scripted answers: nothing modal ever waits for a person.
class FakeDesktop : public Desktop
{
public:
    struct Message
    {
        QString text;
        QString caption;
        MessageIcon icon;
        QString details;
    };
    struct FileRequest
    {
        FileDialogKind kind;
        QString filter;
        QString defaultExtension;
        int shownEntry = 0; // the filter's entry the dialog opens on
    };

    void showMessage(QWidget *parent, const QString &text, const QString &caption, MessageIcon icon,
                     const QString &details = {}) override;
    QList<QByteArray> chooseFilesToOpen(QWidget *parent, FileDialogKind kind, const QString &filter,
                                        int shownEntry) override;
    QByteArray chooseFileToOpen(QWidget *parent, FileDialogKind kind, const QString &filter) override;
    QByteArray chooseFileToSave(QWidget *parent, FileDialogKind kind, const QString &filter,
                                const QString &defaultExtension) override;
    bool openUrl(const QUrl &url) override;
    void showModal(QDialog &dialog) override;

    /// The answers the file dialogs give, first to last; an empty answer is a cancel. A dialog that picks
    /// one file takes the first path of its answer.
    QList<QList<QByteArray>> fileAnswers;
    QList<FileRequest> fileRequests;

    QList<Message> messages;
    /// Runs while a message box is "open", before it is closed.
    std::function<void(const Message &)> whileMessageShown;

    QList<QUrl> openedUrls;
    bool openUrlSucceeds = true;

    /// Runs while a modal dialog is "open"; the dialog is closed when it returns.
    std::function<void(QDialog &)> whileDialogShown;
};
