#pragma once

#include "Failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>

#include <optional>

// The boxes a HEIF file is made of, read as far as the bytes go: the fields of a box, the boxes one after
// another, the meta box found in the file. For HeifLayout, which reads the pictures' sizes from them. Runs
// on any thread.
namespace HeifBoxReader {

/// "This HEIF picture cannot be read: its layout is out of bounds".
Failure outOfBounds();

/// A box's type, four letters, as the number the file holds.
constexpr quint32 fourcc(const char (&code)[5])
{
    return (quint32(uchar(code[0])) << 24) | (quint32(uchar(code[1])) << 16) | (quint32(uchar(code[2])) << 8)
        | quint32(uchar(code[3]));
}

/// Big-endian fields one after another; reading past the end gives zeros and marks the fields spent.
class Fields
{
public:
    explicit Fields(QByteArrayView data)
        : m_data(data)
    {
    }
    // The fields are a view: bytes that would be gone at the end of the statement are refused.
    explicit Fields(QByteArray &&) = delete;
    quint64 next(int bytes)
    {
        if (bytes > remaining()) {
            m_at = m_data.size();
            m_ok = false;
            return 0;
        }
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | uchar(m_data[m_at++]);
        return value;
    }
    QByteArrayView take(qint64 bytes)
    {
        if (bytes < 0 || bytes > remaining()) {
            m_at = m_data.size();
            m_ok = false;
            return {};
        }
        const QByteArrayView part = m_data.sliced(m_at, bytes);
        m_at += bytes;
        return part;
    }
    qint64 remaining() const { return m_data.size() - m_at; }
    bool ok() const { return m_ok; }

private:
    QByteArrayView m_data;
    qsizetype m_at = 0;
    bool m_ok = true;
};

/// A box: its type and its body, after the size and the type.
struct Box
{
    quint32 type;
    QByteArrayView body;
};

/// The boxes one after another. One that runs past the end is read as far as the end, and ends the list:
/// libheif reads such a box as well, so its references and sizes count.
QList<Box> boxesIn(QByteArrayView data);

/// The body of the file's meta box, read from the device; none when it has none. Throws outOfBounds() when
/// it is larger than a meta box ever is.
std::optional<QByteArray> metaBody(QIODevice &file);

} // namespace HeifBoxReader
