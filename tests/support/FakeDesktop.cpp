/*
 * Stands in for the desktop in tests: it records every message, file-dialog request and opened URL
 * in public lists. File dialogs take their answers from a scripted queue in order, and callbacks
 * let a test act while a message or dialog is "open".
 */
#include "FakeDesktop.h"

#include <QTest>

void FakeDesktop::showMessage(QWidget *, const QString &text, const QString &caption, MessageIcon icon,
                              const QString &details)
{
    // Recorded before the callback runs, so the callback finds this message as messages.last().
    messages.append({ text, caption, icon, details });
    if (whileMessageShown)
        whileMessageShown(messages.last());
}

QList<QByteArray> FakeDesktop::chooseFilesToOpen(QWidget *, FileDialogKind kind, const QString &filter,
                                                 int shownEntry)
{
    fileRequests.append({ kind, filter, {}, shownEntry });
    if (fileAnswers.isEmpty()) {
        QTest::qFail("a file dialog was opened with no answer scripted", __FILE__, __LINE__);
        // An empty answer reads as a cancel to the caller.
        return {};
    }
    return fileAnswers.takeFirst();
}

QByteArray FakeDesktop::chooseFileToOpen(QWidget *parent, FileDialogKind kind, const QString &filter)
{
    // The request is recorded with entry 0 and uses one scripted answer; value(0) turns a cancel
    // into an empty path.
    const QList<QByteArray> answer = chooseFilesToOpen(parent, kind, filter, 0);
    return answer.value(0);
}

QByteArray FakeDesktop::chooseFileToSave(QWidget *parent, FileDialogKind kind, const QString &filter,
                                         const QString &defaultExtension)
{
    const QByteArray answer = chooseFileToOpen(parent, kind, filter);
    // The request chooseFileToOpen just appended, which is there even when no answer was scripted.
    fileRequests.last().defaultExtension = defaultExtension;
    return answer;
}

bool FakeDesktop::openUrl(const QUrl &url)
{
    openedUrls.append(url);
    return openUrlSucceeds;
}

void FakeDesktop::showModal(QDialog &dialog)
{
    if (whileDialogShown)
        whileDialogShown(dialog);
}
