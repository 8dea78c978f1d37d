#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

/// A failure whose message is exactly the text the user is to read.
class Failure : public std::exception
{
public:
    explicit Failure(QString message);

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
