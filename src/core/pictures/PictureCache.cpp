/*
 * Keeps pictures in a list ordered from least to most recently used, with a running total of their
 * image bytes. find moves a hit to the end of the list, and insert first removes any entry for the
 * same path and target, then drops entries from the front until the new picture fits under the
 * bound.
 */
#include "PictureCache.h"

PictureCache::PictureCache(qint64 byteBound)
    : m_byteBound(byteBound)
{
}

std::optional<Picture> PictureCache::find(const QByteArray &path, const FileSystem::FileIdentity &identity,
                                          const PreviewFit::DecodeTarget &target)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        if (entry.path != path || !(entry.target == target))
            continue;
        if (!(entry.picture.source == identity)) {
            removeAt(i); // another file now stands at the path
            return std::nullopt;
        }
        // Moving the hit to the end keeps the list in order of use, so insert's eviction from the
        // front drops the least recently used entry.
        m_entries.move(i, m_entries.size() - 1);
        return m_entries.last().picture;
    }
    return std::nullopt;
}

bool PictureCache::holds(const QByteArray &path, const PreviewFit::DecodeTarget &target) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [&](const Entry &entry) { return entry.path == path && entry.target == target; });
}

void PictureCache::insert(const QByteArray &path, const PreviewFit::DecodeTarget &target,
                          const Picture &picture)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).path == path && m_entries.at(i).target == target) {
            removeAt(i);
            break;
        }
    }
    const qint64 bytes = picture.image.sizeInBytes();
    // A picture larger than the whole bound is not kept; any older entry for the key is already
    // gone, so the cache then holds nothing for it.
    if (bytes > m_byteBound)
        return;
    // Each removal lowers m_bytes, and an empty list holds zero bytes, so this ends. For example,
    // with a bound of 100 and entries of 30 then 50, adding 40 drops only the 30, leaving 50 + 40.
    while (m_bytes + bytes > m_byteBound)
        removeAt(0);
    m_entries.append({ path, target, picture, bytes });
    m_bytes += bytes;
}

void PictureCache::removeAt(qsizetype index)
{
    m_bytes -= m_entries.at(index).bytes;
    m_entries.removeAt(index);
}
