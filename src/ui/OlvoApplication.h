#pragma once

#include "FailureGuard.h"
#include "Translations.h"

#include <QApplication>

#include <functional>

/// The application object: the last guard against a failure reaching Qt's event loop, the receiver of the
/// files the desktop asks the running program to open (macOS sends them to the application), and the
/// speaker of the user's language from its construction on.
class OlvoApplication : public QApplication
{
    Q_OBJECT

public:
    OlvoApplication(int &argc, char **argv);

    void setFailureReporter(FailureReporter reporter) { m_reportFailure = std::move(reporter); }
    void setFileOpenHandler(std::function<void(const QList<QByteArray> &)> handler)
    {
        m_openFiles = std::move(handler);
    }

    bool notify(QObject *receiver, QEvent *event) override;

protected:
    bool event(QEvent *event) override;

private:
    FailureReporter m_reportFailure;
    std::function<void(const QList<QByteArray> &)> m_openFiles;
    Translations m_translations;
};
