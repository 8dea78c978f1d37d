#pragma once

#include <QByteArray>
#include <QtGlobal>

/// Equality of two paths with letter case ignored, under the process locale as it was when the matcher
/// was made: both are upper-cased character by character, then the locale's collation must find them equal.
class CaseInsensitiveMatcher
{
public:
    CaseInsensitiveMatcher();

    QByteArray upperCased(const QByteArray &text) const;
    bool equal(const QByteArray &a, const QByteArray &b) const;

    /// Equal texts give equal hashes, so a hash table can stand in for a scan of the whole list.
    quint64 hash(const QByteArray &text) const;

private:
    QByteArray collationInput(const QByteArray &text) const;

    bool m_asciiUpperCaseIsPlain = false;
    bool m_collationIsBytewise = false;
};
