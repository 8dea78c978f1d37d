#pragma once

#include "Picture.h"
#include "PreviewFit.h"

#include <QByteArray>
#include <QList>
#include <QObject>

class PicturePreloader;
class PreviewWidget;
class QTimer;

/// Feeds the preview: the picture of the photo shown (decoded ahead when it could be), the photos to
/// decode ahead of the user, and a sharper decode of the photo shown once resizing has settled.
class PreviewLoader : public QObject
{
    Q_OBJECT

public:
    PreviewLoader(PreviewWidget &preview, QObject *parent = nullptr);

    /// Shows the photo's picture. Throws Failure when it cannot be shown; the preview then keeps what it
    /// showed.
    void show(const QByteArray &path);
    /// Decodes these photos ahead, in this order, in place of what was waiting.
    void decodeAhead(const QList<QByteArray> &paths);

signals:
    /// The photo shown is drawn larger than it was decoded, and resizing has settled.
    void sharperPictureWanted();

private:
    /// How the preview draws now: what pictures are decoded for.
    PreviewFit::DecodeTarget target() const;
    void showSharperPicture(const QByteArray &path, const PreviewFit::DecodeTarget &target,
                            const Picture &picture);

    PreviewWidget &m_preview;
    PicturePreloader *m_preloader;
    QTimer *m_sharperDecode; // waits for resizing to settle before decoding the photo again
    QByteArray m_shown; // the path of the photo last shown
};
