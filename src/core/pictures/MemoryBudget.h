#pragma once

#include "PictureFormats.h"

#include <QSize>

// The one rule on the memory a picture may take, checked before its decoder allocates anything of the
// picture's size: by the Qt plugins' path and the libraries' alike. Runs on any thread.

/// Whether a picture from a file of one format may be decoded; each check throws Failure with the text the
/// user is to read.
class MemoryBudget
{
public:
    /// The most that decoding one picture may take.
    static constexpr qint64 Bytes = qint64(1) << 30;

    MemoryBudget(const PictureFormats::PictureFormat &format, qint64 fileSize);

    /// Throws when the file, taking this much room on its disk, is mostly holes.
    void checkNotMostlyHoles(qint64 allocatedBytes) const;
    /// Throws when the file is too large to be held in memory whole, as a decoder that takes it whole needs.
    void checkWholeFileFits() const;
    /// Throws when a picture of this size (upright, with the canvas it is painted on) may not be decoded:
    /// too large, or more than its file can hold. A JPEG is decoded at the wanted size, scaled as it is read.
    void checkPicture(QSize size, QSize wanted = {}, bool progressive = false) const;
    /// Throws as checkPicture does for a decode by a library that holds this many bytes at once for a picture
    /// of this size (its planes, the frames it keeps, the picture handed back).
    void checkDecode(QSize size, qint64 heldBytes) const;

    /// Lets Qt's image readers allocate what this budget allows; Qt's own limit is far lower.
    static void limitQtAllocations();

private:
    const PictureFormats::PictureFormat &m_format;
    qint64 m_fileSize;
};
