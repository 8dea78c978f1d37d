#pragma once

#include "PictureLoader.h"
#include "PreviewZoom.h"

#include <QImage>
#include <QList>

#include <optional>

/// The region of the picture shown that is decoded sharp for the view, and the one asked for and not come
/// yet: which region to ask for next, and its pixels at the reduction a view draws them. The whole picture
/// decoded at its own size, once held, serves every view until another picture comes. Beside them, the
/// region that the next step in is likely to want, decoded ahead.
class SharpRegionStore
{
public:
    /// The region held; empty without one.
    const PictureLoader::DecodedRegion &region() const { return m_region; }
    /// The part the region held covers and the scale its pixels have.
    const PreviewZoom::Region &held() const { return m_held; }
    /// True while a region asked for for the view has not come.
    bool asking() const { return !m_wanted.isEmpty(); }

    /// What to ask for, for a view that wants this region and shows this visible part: none when the
    /// question asked stands; an empty region when none is wanted any more. The picture already decoded
    /// (fitted, or sharpest) serves up to its own sharpness.
    std::optional<PreviewZoom::Region> toAskFor(const PreviewZoom::Region &wanted,
                                                const PreviewZoom::Region &decoded, const QRectF &visible);
    /// Takes a region that came for a question; false when it answers another question than the one that
    /// stands, and is dropped, or kept aside when it is the one asked for ahead.
    bool take(const PreviewZoom::Region &asked, const PictureLoader::DecodedRegion &region);
    /// What to ask for ahead, for a view that the next step is likely to show, wanting this region and
    /// showing this visible part: none when the region held serves it, or it was asked for already.
    std::optional<PreviewZoom::Region> toAskAhead(const PreviewZoom::Region &wanted, const QRectF &visible);
    /// Holds the whole picture at its own size, with its pixels halved, halved again...; true when a
    /// question stood, which the caller calls off as this serves every view.
    bool keepWhole(const PictureLoader::DecodedRegion &whole, const QList<QImage> &halves);
    /// Forgets the questions asked, which a new picture called off.
    void forgetQuestion()
    {
        m_wanted = {};
        m_aheadAsked = {};
    }
    /// Gives back the region's memory and the one decoded ahead, the whole picture's only with another
    /// picture; true when a question stood, which the caller calls off.
    bool drop(bool anotherPicture);

    /// The region's pixels, or a half of them, or a half of that..., to be drawn reduced no more than twice:
    /// sampled point by point, a picture reduced further loses its fine detail to noise.
    const QImage &imageFor(double reduction);

private:
    PictureLoader::DecodedRegion m_region; // painted over the picture enlarged
    QList<QImage> m_halves; // its pixels halved, halved again..., as far as a view has needed
    PreviewZoom::Region m_held; // its part and the scale its pixels have
    PreviewZoom::Region m_wanted; // asked for and not come yet
    bool m_whole = false; // the region is the whole picture, held while it is shown
    // Decoded ahead for the next step in, and the question it answers; empty until it comes.
    PictureLoader::DecodedRegion m_ahead;
    PreviewZoom::Region m_aheadAsked;
};
