/*
 * Compares and hashes byte strings with letter case ignored, under the C locale that is in force
 * when the matcher is constructed. The constructor records whether plain ASCII upper-casing
 * suffices and whether collation is byte by byte. upperCased decodes multibyte characters and
 * upper-cases each one. equal and hash both work on the upper-cased text with NULs made blanks.
 * When collation is not bytewise, hash uses strxfrm so that strings strcoll finds equal hash
 * alike.
 */
#include "CaseInsensitiveMatcher.h"

#include <QHashFunctions>

#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace {

char plainAsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// Most locales upper-case ASCII letters the plain way; a Turkish one, for one, makes "i" a dotted capital.
bool localeUpperCasesAsciiPlainly()
{
    // Every ASCII byte but NUL must upper-case to its plain capital; one mismatch turns the fast
    // path off for all text.
    for (int c = 1; c < 0x80; ++c) {
        const wint_t wide = std::btowc(c);
        if (wide == WEOF || std::wctob(std::towupper(wide)) != plainAsciiUpper(char(c)))
            return false;
    }
    return true;
}

bool localeCollatesBytewise()
{
    const char *name = std::setlocale(LC_COLLATE, nullptr);
    return name && (std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0);
}

} // namespace

CaseInsensitiveMatcher::CaseInsensitiveMatcher()
    : m_asciiUpperCaseIsPlain(localeUpperCasesAsciiPlainly())
    , m_collationIsBytewise(localeCollatesBytewise())
{
}

QByteArray CaseInsensitiveMatcher::upperCased(const QByteArray &text) const
{
    QByteArray result;
    result.reserve(text.size());
    const char *const end = text.constData() + text.size();
    const char *at = text.constData();
    std::mbstate_t state {};
    char encoded[MB_LEN_MAX];
    while (at < end) {
        const auto byte = static_cast<unsigned char>(*at);
        // With the fast path off, even ASCII bytes go through mbrtowc and towupper.
        if (byte < 0x80 && m_asciiUpperCaseIsPlain) {
            result.append(plainAsciiUpper(*at));
            ++at;
            continue;
        }
        wchar_t wide = 0;
        const std::size_t length = std::mbrtowc(&wide, at, std::size_t(end - at), &state);
        if (length == 0 || length == std::size_t(-1) || length == std::size_t(-2)) {
            // A NUL, or a byte that does not begin a valid character: kept as it is.
            result.append(*at);
            ++at;
            // After an invalid or NUL byte, the shift state is reset so the next byte starts a
            // fresh character.
            state = {};
            continue;
        }
        std::mbstate_t outState {};
        const std::size_t written = std::wcrtomb(encoded, wchar_t(std::towupper(wint_t(wide))), &outState);
        // A capital the locale cannot encode leaves the original character's bytes in place.
        if (written == std::size_t(-1))
            result.append(at, qsizetype(length));
        else
            result.append(encoded, qsizetype(written));
        at += length;
    }
    return result;
}

QByteArray CaseInsensitiveMatcher::collationInput(const QByteArray &text) const
{
    // The collation compares C strings, in which an embedded NUL counts as a blank.
    QByteArray upper = upperCased(text);
    upper.replace('\0', ' ');
    return upper;
}

bool CaseInsensitiveMatcher::equal(const QByteArray &a, const QByteArray &b) const
{
    const QByteArray upperA = collationInput(a);
    const QByteArray upperB = collationInput(b);
    // Byte-equal texts skip strcoll, and a bytewise locale never needs it.
    if (m_collationIsBytewise || upperA == upperB)
        return upperA == upperB;
    return std::strcoll(upperA.constData(), upperB.constData()) == 0;
}

quint64 CaseInsensitiveMatcher::hash(const QByteArray &text) const
{
    const QByteArray upper = collationInput(text);
    if (m_collationIsBytewise)
        return qHash(upper);
    // Two strings collate equal exactly when their transformed forms are equal.
    QByteArray transformed(upper.size() * 8 + 16, Qt::Uninitialized);
    // strxfrm returns the length it needs without the terminator; if that does not fit, the buffer
    // holds nothing usable. A 3-byte text gets 40 bytes; if 50 are needed, the buffer becomes 51
    // and strxfrm runs again.
    std::size_t needed = std::strxfrm(transformed.data(), upper.constData(), std::size_t(transformed.size()));
    if (needed >= std::size_t(transformed.size())) {
        transformed.resize(qsizetype(needed) + 1);
        needed = std::strxfrm(transformed.data(), upper.constData(), std::size_t(transformed.size()));
    }
    // Cutting at needed drops the terminator and unused room, so equal transforms give equal
    // hashes.
    transformed.truncate(qsizetype(needed));
    return qHash(transformed);
}
