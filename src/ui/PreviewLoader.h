#pragma once

#include "Picture.h"
#include "PictureLoader.h"
#include "PreviewFit.h"
#include "PreviewZoom.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>

class DecodeWorker;
class PreviewWidget;
class QTimer;

/// Feeds the preview: the picture of the photo shown (decoded ahead when it could be), the photos to
/// decode ahead of the user, a sharper decode of the photo shown once resizing has settled, and the region
/// decoded sharp that the preview asks for when the user looks closer. What is to happen once the photo is on
/// screen waits here too.
class PreviewLoader : public QObject
{
    Q_OBJECT

public:
    PreviewLoader(PreviewWidget &preview, QObject *parent = nullptr);

    /// What the preview shows, said in one place.
    enum class OnScreen {
        Nothing, // an empty preview
        Waiting, // the photo asked for is on its way: the file's own small preview or the picture before
        Photo, // the photo asked for, decoded from its file (the preview's picture says which)
        Failed, // the photo asked for cannot be shown; the preview is empty
    };
    OnScreen onScreen() const { return m_onScreen; }
    /// The photo asked for last; empty after clear().
    const QByteArray &photo() const { return m_shown; }

    /// Shows the photo's picture: at once when it was decoded ahead or decodes quickly; otherwise the
    /// preview keeps what it showed, with a busy cursor, until the decode ends (pictureShown or
    /// pictureFailed follow). Throws Failure when the file cannot be opened, or its picture fails at once;
    /// the preview is then empty, as it is when the picture fails later.
    void show(const QByteArray &path);
    /// True while the photo asked for last is still being decoded.
    bool waiting() const { return m_onScreen == OnScreen::Waiting; }
    /// Empties the preview and drops the action waiting: no photo is asked for any more.
    void clear();
    /// Decodes these photos ahead, in this order, in place of what was waiting.
    void decodeAhead(const QList<QByteArray> &paths);

    /// The most memory the photo on screen is held in, decoded whole at its own size with its halves, once
    /// the photos ahead are decoded; a larger photo is decoded region by region as the user looks closer.
    static constexpr qint64 WholePictureBytes = 160 * 1024 * 1024;
    void setWholePictureBytes(qint64 bytes) { m_wholePictureBytes = bytes; }

    /// Runs the action once the photo asked for last is on screen: at once when it is; else when its
    /// picture comes, or after pictureFailed when it cannot. One action waits at a time: asking for another
    /// photo, or dropAction(), drops it and runs its dropped call instead.
    void afterShown(std::function<void()> action, std::function<void()> dropped);
    /// True while an action waits for the photo.
    bool actionWaiting() const { return bool(m_afterShown); }
    void dropAction();

signals:
    /// What the preview shows has changed.
    void onScreenChanged(PreviewLoader::OnScreen now);
    /// The picture of the photo asked for last, which was not ready at once, is on screen now.
    void pictureShown(const QByteArray &path);
    /// The picture of the photo asked for last, which was not ready at once, cannot be shown.
    void pictureFailed(const QByteArray &path, const QString &message, const QString &details);

private:
    /// How the preview draws now: what pictures are decoded for.
    PreviewFit::DecodeTarget target() const;
    void showDecodedPicture(const QByteArray &path, const PreviewFit::DecodeTarget &target,
                            const Picture &picture);
    void reportFailure(const QByteArray &path, const QString &message, const QString &details);
    void decodeSharpRegion(const PreviewZoom::Region &region);
    void showSharpRegion(const QByteArray &path, const PreviewZoom::Region &asked,
                         const PictureLoader::DecodedRegion &region);
    void stopWaiting();
    void setOnScreen(OnScreen now);
    /// Asks for the photo on screen decoded whole when it fits in the memory allowed.
    void decodeWholeIfItFits();
    void keepWholePicture(const QByteArray &path, const PictureLoader::DecodedRegion &whole,
                          const QList<QImage> &halves);
    /// The photo on screen is drawn larger than decoded, and resizing has settled: decodes it again, sharper,
    /// before the photos ahead.
    void decodeSharper();
    void runAction();

    PreviewWidget &m_preview;
    DecodeWorker *m_worker;
    QTimer *m_sharperDecode; // waits for resizing to settle before decoding the photo again
    QByteArray m_shown; // the path of the photo last asked for
    OnScreen m_onScreen = OnScreen::Nothing;
    QList<QByteArray> m_ahead; // the photos decoded ahead of the user
    qint64 m_wholePictureBytes = WholePictureBytes;
    std::function<void()> m_afterShown;
    std::function<void()> m_dropped;
};
