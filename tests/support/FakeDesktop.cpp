#include "FakeDesktop.h"

#include <QTest>

void FakeDesktop::showMessage(QWidget *, const QString &text, const QString &caption, MessageIcon icon)
{
    messages.append({ text, caption, icon });
    if (whileMessageShown)
        whileMessageShown(messages.last());
}

QList<QByteArray> FakeDesktop::chooseFilesToOpen(QWidget *, FileDialogKind kind, const QString &filter)
{
    fileRequests.append({ kind, filter });
    if (fileAnswers.isEmpty()) {
        qWarning("FakeDesktop: a file dialog was opened with no answer scripted");
        return {};
    }
    return fileAnswers.takeFirst();
}

bool FakeDesktop::openUrl(const QUrl &url)
{
    openedUrls.append(url);
    return openUrlSucceeds;
}

void FakeDesktop::showModal(QDialog &dialog)
{
    ++dialogsShown;
    if (whileDialogShown)
        whileDialogShown(dialog);
}
