#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

/// A failure whose message is exactly the text the user is to read. The details, when there are any, are
/// what a library said of it in its own words, shown on request below the message.
class Failure : public std::exception
{
public:
    explicit Failure(QString message, QString details = {});

    const QString &message() const noexcept { return m_message; }
    const QString &details() const noexcept { return m_details; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QString m_details;
    QByteArray m_utf8;
};
