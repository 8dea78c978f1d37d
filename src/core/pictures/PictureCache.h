#pragma once

#include "Picture.h"
#include "PreviewFit.h"

#include <QByteArray>
#include <QList>

#include <optional>

/// Pictures decoded ahead, for one file each at one target, bounded in bytes: the least recently used
/// go first. A picture is found only for the very file it was decoded from.
class PictureCache
{
public:
    explicit PictureCache(qint64 byteBound);

    std::optional<Picture> find(const QByteArray &path, const FileSystem::FileIdentity &identity,
                                const PreviewFit::DecodeTarget &target);
    /// True when a picture of the path is held for the target, whatever file it came from.
    bool holds(const QByteArray &path, const PreviewFit::DecodeTarget &target) const;
    void insert(const QByteArray &path, const PreviewFit::DecodeTarget &target, const Picture &picture);

    qint64 bytes() const { return m_bytes; }
    int count() const { return int(m_entries.size()); }

private:
    struct Entry
    {
        QByteArray path;
        PreviewFit::DecodeTarget target;
        Picture picture;
        qint64 bytes = 0;
    };

    void removeAt(qsizetype index);

    qint64 m_byteBound;
    qint64 m_bytes = 0;
    QList<Entry> m_entries; // least recently used first; a few entries, so a list does
};
