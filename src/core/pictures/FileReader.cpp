#include "FileReader.h"

#include <algorithm>

FileReader::FileReader(const FileSystem::ReadOnlyFile &file)
    : m_file(file)
{
    open(QIODevice::ReadOnly);
}

qint64 FileReader::size() const
{
    // As a QFile tells it: the size now, not when the file was opened.
    return std::max<qint64>(0, m_file.currentSize());
}

bool FileReader::seek(qint64 position)
{
    // QIODevice seeks here, too, whenever its buffer runs out away from the file's position.
    if (!QIODevice::seek(position))
        return false;
    m_at = position;
    return true;
}

qint64 FileReader::readData(char *data, qint64 most)
{
    const qint64 read = m_file.read(m_at, data, most);
    if (read > 0)
        m_at += read;
    return read;
}
