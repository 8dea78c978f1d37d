#include "PreviewLoader.h"

#include "DecodeWorker.h"
#include "PreviewWidget.h"

#include <QTimer>

PreviewLoader::PreviewLoader(PreviewWidget &preview, QObject *parent)
    : QObject(parent)
    , m_preview(preview)
    , m_worker(new DecodeWorker(64 * 1024 * 1024, this))
    , m_sharperDecode(new QTimer(this))
{
    m_sharperDecode->setSingleShot(true);
    m_sharperDecode->setInterval(200);
    connect(&m_preview, &PreviewWidget::sharperPictureWanted, m_sharperDecode, qOverload<>(&QTimer::start));
    connect(m_sharperDecode, &QTimer::timeout, this, &PreviewLoader::decodeSharper);
    connect(m_worker, &DecodeWorker::pictureDecoded, this, &PreviewLoader::showDecodedPicture);
    connect(m_worker, &DecodeWorker::decodeFailed, this, &PreviewLoader::reportFailure);
    connect(&m_preview, &PreviewWidget::sharpRegionWanted, this, &PreviewLoader::decodeSharpRegion);
    connect(&m_preview, &PreviewWidget::sharpRegionAhead, this, [this](const PreviewZoom::Region &region) {
        if (!m_shown.isEmpty() && !waiting())
            m_worker->decodeRegionAhead(m_shown, region);
    });
    connect(m_worker, &DecodeWorker::regionDecoded, this, &PreviewLoader::showSharpRegion);
    connect(m_worker, &DecodeWorker::wholeDecoded, this, &PreviewLoader::keepWholePicture);
}

// How long the window waits for a decode before it goes on without the picture: a photo decoded in this
// time appears at once, without a busy cursor flickering over the previous one.
constexpr std::chrono::milliseconds DecodeGrace(40);

void PreviewLoader::show(const QByteArray &path)
{
    dropAction(); // the user moved on before that picture came
    m_shown = path;
    stopWaiting();
    std::optional<Picture> picture;
    try {
        picture = m_worker->request(path, target(), std::chrono::milliseconds(0));
        if (!picture) {
            // Not decoded ahead: the small preview the file holds (of this very file, opened once for both)
            // is painted first, at once; without one the photo gets a moment to be ready before the busy
            // cursor shows.
            if (const std::optional<Picture> embedded = m_worker->embeddedPreview(path))
                m_preview.showPicture(*embedded);
            else
                picture = m_worker->wait(path, target(), DecodeGrace);
        }
    } catch (...) {
        // The photo before must not stay on screen under this one's name.
        m_preview.clearPicture();
        setOnScreen(OnScreen::Failed);
        throw;
    }
    if (picture) {
        m_preview.showPicture(*picture);
        setOnScreen(OnScreen::Photo);
        decodeWholeIfItFits();
        return;
    }
    m_preview.setCursor(Qt::BusyCursor);
    setOnScreen(OnScreen::Waiting);
}

void PreviewLoader::clear()
{
    dropAction();
    stopWaiting();
    m_shown.clear();
    m_preview.clearPicture();
    setOnScreen(OnScreen::Nothing);
}

void PreviewLoader::stopWaiting()
{
    if (m_onScreen != OnScreen::Waiting)
        return;
    m_preview.unsetCursor();
}

void PreviewLoader::setOnScreen(OnScreen now)
{
    m_onScreen = now;
    emit onScreenChanged(now);
}

void PreviewLoader::decodeAhead(const QList<QByteArray> &paths)
{
    m_ahead = paths;
    m_worker->prefetch(paths, target());
}

void PreviewLoader::decodeWholeIfItFits()
{
    // Four bytes a pixel, and a third more for its halves.
    const QSize size = m_preview.picture().size;
    if (m_onScreen == OnScreen::Photo && !size.isEmpty()
        && qint64(size.width()) * size.height() * 4 * 4 / 3 <= m_wholePictureBytes)
        m_worker->decodeWhole(m_shown, size);
}

void PreviewLoader::keepWholePicture(const QByteArray &path, const PictureLoader::DecodedRegion &whole,
                                     const QList<QImage> &halves)
{
    if (path == m_shown && !waiting())
        m_preview.keepWholePicture(whole, halves);
}

void PreviewLoader::decodeSharper()
{
    if (!m_shown.isEmpty())
        m_worker->prefetch(QList { m_shown } + m_ahead, target());
}

void PreviewLoader::afterShown(std::function<void()> action, std::function<void()> dropped)
{
    dropAction();
    if (!waiting()) {
        action();
        return;
    }
    m_afterShown = std::move(action);
    m_dropped = std::move(dropped);
}

void PreviewLoader::dropAction()
{
    m_afterShown = nullptr;
    if (const std::function<void()> dropped = std::exchange(m_dropped, nullptr))
        dropped();
}

void PreviewLoader::runAction()
{
    m_dropped = nullptr;
    if (const std::function<void()> action = std::exchange(m_afterShown, nullptr))
        action();
}

PreviewFit::DecodeTarget PreviewLoader::target() const
{
    const QSize area = (QSizeF(m_preview.size()) * m_preview.devicePixelRatioF()).toSize();
    return { area, m_preview.stretch(), m_preview.proportional() };
}

void PreviewLoader::showDecodedPicture(const QByteArray &path, const PreviewFit::DecodeTarget &target,
                                       const Picture &picture)
{
    if (waiting() && path == m_shown) {
        // The photo asked for, which was not ready at once (decoded for the size the preview had then).
        stopWaiting();
        m_preview.showPicture(picture);
        setOnScreen(OnScreen::Photo);
        decodeWholeIfItFits();
        emit pictureShown(path);
        runAction();
        return;
    }
    // A sharper picture: only for the photo on screen, from the same file, at the size the preview draws now.
    if (path == m_shown && picture.source == m_preview.picture().source && target == this->target())
        m_preview.showPicture(picture);
}

void PreviewLoader::reportFailure(const QByteArray &path, const QString &message, const QString &details)
{
    if (!waiting() || path != m_shown)
        return;
    stopWaiting();
    m_preview.clearPicture();
    setOnScreen(OnScreen::Failed);
    emit pictureFailed(path, message, details);
    runAction();
}

void PreviewLoader::decodeSharpRegion(const PreviewZoom::Region &region)
{
    // While the photo asked for is on its way, the preview shows another photo's picture: what it asks
    // for is of no use to this one.
    if (region.isEmpty() || m_shown.isEmpty() || waiting()) {
        m_worker->callOffRegion();
        return;
    }
    m_worker->decodeRegion(m_shown, region);
}

void PreviewLoader::showSharpRegion(const QByteArray &path, const PreviewZoom::Region &asked,
                                    const PictureLoader::DecodedRegion &region)
{
    if (path == m_shown && !waiting())
        m_preview.showSharpRegion(asked, region);
}
