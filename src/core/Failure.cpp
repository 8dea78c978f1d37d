/*
 * Builds a Failure and keeps the message's UTF-8 bytes for what().
 */
#include "Failure.h"

// m_utf8 reads m_message, which is set first because it is declared first.
Failure::Failure(QString message, QString details)
    : m_message(std::move(message))
    , m_details(std::move(details))
    , m_utf8(m_message.toUtf8())
{
}
