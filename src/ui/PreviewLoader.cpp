#include "PreviewLoader.h"

#include "PicturePreloader.h"
#include "PreviewWidget.h"

#include <QTimer>

PreviewLoader::PreviewLoader(PreviewWidget &preview, QObject *parent)
    : QObject(parent)
    , m_preview(preview)
    , m_preloader(new PicturePreloader(64 * 1024 * 1024, this))
    , m_sharperDecode(new QTimer(this))
{
    m_sharperDecode->setSingleShot(true);
    m_sharperDecode->setInterval(200);
    connect(&m_preview, &PreviewWidget::sharperPictureWanted, m_sharperDecode, qOverload<>(&QTimer::start));
    connect(m_sharperDecode, &QTimer::timeout, this, &PreviewLoader::sharperPictureWanted);
    connect(m_preloader, &PicturePreloader::pictureDecoded, this, &PreviewLoader::showSharperPicture);
}

void PreviewLoader::show(const QByteArray &path)
{
    m_shown = path;
    m_preview.showPicture(m_preloader->picture(path, target()));
}

void PreviewLoader::decodeAhead(const QList<QByteArray> &paths)
{
    m_preloader->prefetch(paths, target());
}

PreviewFit::DecodeTarget PreviewLoader::target() const
{
    const QSize area = (QSizeF(m_preview.size()) * m_preview.devicePixelRatioF()).toSize();
    return { area, m_preview.stretch(), m_preview.proportional() };
}

void PreviewLoader::showSharperPicture(const QByteArray &path, const PreviewFit::DecodeTarget &target,
                                       const Picture &picture)
{
    // Only for the photo on screen, from the same file, at the size the preview draws now.
    if (path == m_shown && picture.source == m_preview.picture().source && target == this->target())
        m_preview.showPicture(picture);
}
