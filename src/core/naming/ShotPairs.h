#pragma once

#include "FolderScan.h"

#include <QByteArray>
#include <QList>
#include <QSet>

#include <functional>
#include <optional>
#include <utility>

/// A camera's RAW file and the JPEG or HEIF it wrote of the same shot, side by side in one folder
/// ("IMG_0042.CR2" and "IMG_0042.JPG"): one row of the list, the JPEG or HEIF, which carries the RAW along
/// as its companion. It remembers which RAW, JPEG and HEIF extensions, and which RAWs' shots, it has seen
/// come in, so that a path coming in asks the list only for the partners it can hold.
class ShotPairs
{
public:
    /// What the pairing asks the list.
    struct Listed
    {
        /// The rows holding a file under a path equal to this one with letter case ignored, first to last.
        std::function<QList<int>(const QByteArray &path)> rowsHolding;
        std::function<QByteArray(int row)> at;
    };

    /// How a batch of paths taken in goes into the list.
    struct Fold
    {
        /// The paths (by their place in the batch) that go along with a JPEG or HEIF of their shot, in the
        /// batch or listed, rather than as rows of their own; first to last.
        QList<qsizetype> goingAlong;
        /// A JPEG or HEIF (by its place in the batch) that takes the row of its RAW, listed alone so far.
        QList<std::pair<int, qsizetype>> takingRows;
    };

    /// Which paths of the batch fold into one row with a partner. A pair folds only where both name a
    /// file. The row on screen stays as it is: a JPEG coming in for the RAW there goes along with it.
    Fold fold(const QList<FolderScan::TakenPath> &batch, const Listed &list, int rowOnScreen);
    /// Remembers what the batch's paths are, which go into the list as they are.
    void takeInUnfolded(const QList<FolderScan::TakenPath> &batch);
    /// Remembers what another has seen come in, as if it had come in here.
    void takeIn(ShotPairs &&other);

    /// The row of the path's partner: the JPEG or HEIF that a RAW went along with, or the RAW that a JPEG
    /// or HEIF went along with. None when the list holds neither.
    std::optional<int> rowOfPartner(const QByteArray &path, const Listed &list) const;

private:
    std::optional<int> listedPartner(const QByteArray &path, const QList<QByteArray> &extensions,
                                     const Listed &list) const;
    std::optional<int> listedRawOf(const QByteArray &picture, const Listed &list) const;
    void remember(const QByteArray &path, const QByteArray &extension, bool raw);

    // What has come in so far, only ever more: a superset of what the list holds. Extensions in lower case,
    // without the dot, in the order first seen.
    QList<QByteArray> m_rawExtensions;
    QList<QByteArray> m_pictureExtensions; // of JPEGs and HEIFs
    QSet<QByteArray> m_rawShots; // every RAW's shot, as a JPEG's RAW can be listed only then
};
