// How quickly the next photo is on screen after Return, against the naive way (whole decode, then a
// smooth scale) and against the limit (a bare scaled decode of the same file); one repaint; the memory
// taken to show a 50 megapixel photo, fitted and at its own size; how quickly a closer look is sharp; and
// start-up to the first painted window.
#include "BenchTable.h"
#include "CameraFormats.h"
#include "DecodeWorker.h"
#include "FakeDesktop.h"
#include "MainWindow.h"
#include "NamingSession.h"
#include "PhotoList.h"
#include "PreviewFit.h"
#include "PreviewLoader.h"
#include "PreviewWidget.h"
#include "PreviewZoom.h"
#include "Videos.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <jxl/decode.h>
#include <jxl/resizable_parallel_runner.h>
#include <libheif/heif.h>
#include <libraw/libraw.h>
#include <webp/decode.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <functional>

namespace {

const QSize PreviewArea(650, 487);

// Smooth colour fields with sensor-like noise: photos' JPEG cost comes mostly from their fine detail.
QImage photoLike(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        QLinearGradient sky(0, 0, size.width(), size.height());
        sky.setColorAt(0, QColor(70, 130, 200));
        sky.setColorAt(0.5, QColor(240, 200, 120));
        sky.setColorAt(1, QColor(40, 90, 40));
        painter.fillRect(image.rect(), sky);
        QRandomGenerator random(seed);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < 60; ++i) {
            painter.setBrush(QColor(random.bounded(256), random.bounded(256), random.bounded(256), 90));
            const int radius = random.bounded(size.width() / 4) + 20;
            painter.drawEllipse(QPoint(random.bounded(size.width()), random.bounded(size.height())), radius,
                                radius);
        }
    }
    QRandomGenerator noise(seed + 1);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // As much noise as a camera sensor leaves at ordinary sensitivity: a 24 MP JPEG at quality 90
            // takes about 8 to 9 MB, as a camera's does.
            const int n = int(noise.bounded(41u)) - 20;
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255),
                           std::clamp(qBlue(p) + n, 0, 255));
        }
    }
    return image;
}

struct Sample
{
    QString label;
    QSize size;
    QString
        extension; // jpg, png, heic, dng; "thumb.jpg": a JPEG with an EXIF thumbnail; "h264.mp4", "hevc.mp4"
};

// The benchmark's videos last five seconds: their frame to show is half a second in.
constexpr double VideoSeconds = 5;

bool isVideo(const QString &path)
{
    return path.endsWith(u".mp4");
}

// Made once and kept beside the benchmark, since encoding 50 megapixels takes a while.
QString sampleFile(const QString &folder, const Sample &sample)
{
    const QString path = folder + u'/' + sample.label + u'.' + sample.extension;
    if (QFile::exists(path))
        return path;
    if (isVideo(path)) {
        // As phones film: 30 frames a second, a key frame each second, at a phone's rate of bits (17 Mbit/s
        // for 1080p H.264, 45 for 4K HEVC), with a camera's noise.
        const QString frames = u"testsrc2=s=%1x%2:r=30:d=%3,noise=alls=12:allf=t"_qs.arg(sample.size.width())
                                   .arg(sample.size.height())
                                   .arg(VideoSeconds);
        const QStringList codec = sample.extension == u"hevc.mp4"
            ? QStringList { u"-c:v"_qs,      u"libx265"_qs,      u"-preset"_qs,
                            u"ultrafast"_qs, u"-x265-params"_qs, u"log-level=error"_qs,
                            u"-tag:v"_qs,    u"hvc1"_qs,         u"-b:v"_qs,
                            u"45M"_qs }
            : QStringList { u"-c:v"_qs, u"libx264"_qs, u"-preset"_qs, u"veryfast"_qs, u"-b:v"_qs, u"17M"_qs };
        if (Videos::make(folder, QFileInfo(path).fileName(), frames,
                         codec + QStringList { u"-g"_qs, u"30"_qs })
                .isEmpty())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    const QImage photo = photoLike(sample.size, quint32(sample.size.width()));
    QByteArray content;
    if (sample.extension == u"heic" || sample.extension == u"avif") {
        // As phones write them: a thumbnail beside the photo.
        content = CameraFormats::heif(photo, sample.extension == u"avif", 1, 320);
    } else if (sample.extension == u"phone.heic") {
        // At the quality a phone writes: 2 to 3 MB for 12 megapixels.
        content = CameraFormats::heif(photo, false, 1, 320, {}, 50);
    } else if (sample.extension == u"jxl") {
        content = CameraFormats::jpegXl(photo);
    } else if (sample.extension == u"full.dng") {
        // As some cameras write them: a JPEG preview as large as the photo.
        content = CameraFormats::dng(sample.size, 1, photo);
    } else if (sample.extension == u"dng") {
        // As cameras write them: a JPEG preview of 1620 x 1080 beside the raw picture.
        content = CameraFormats::dng(sample.size, 1,
                                     photo.scaled(1620, 1080, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else if (sample.extension == u"thumb.jpg") {
        content = CameraFormats::jpegWithThumbnail(
            photo, photo.scaled(160, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        QFile file(path);
        QImageWriter writer(&file,
                            sample.extension.toLatin1() == "jpg" ? "jpeg" : sample.extension.toLatin1());
        // JPEG and WebP at quality 90; PNG at zlib's usual level, as image editors write it.
        writer.setQuality(sample.extension == u"png" ? 40 : 90);
        if (!file.open(QIODevice::WriteOnly) || !writer.write(photo))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    QFile file(path);
    if (content.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

bool isQtFormat(const QString &path)
{
    return path.endsWith(u".jpg") || path.endsWith(u".png");
}

double naiveMilliseconds(const QString &path)
{
    QList<double> times;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage full = reader.read();
        const QPixmap shown
            = QPixmap::fromImage(full.scaled(PreviewArea, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        times.append(double(timer.nsecsElapsed()) / 1e6);
        Q_UNUSED(shown);
    }
    return Bench::median(times);
}

// The least the photo's own library does to give a picture of the fitted size: for HEIC and AVIF,
// libheif's decode of the whole picture into its luma and chroma planes of 4:2:0, with no conversion to
// RGB (which the program does while it shrinks the picture); JPEG XL's decode on all cores (libjxl cannot
// decode smaller); libwebp's decode at the fitted size on two threads; for a camera's raw file LibRaw finding
// its preview and Qt decoding it scaled.
double libraryLimitMilliseconds(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    const QByteArray content = file.readAll();
    const auto *bytes = reinterpret_cast<const uint8_t *>(content.constData());
    if (path.endsWith(u".heic") || path.endsWith(u".avif")) {
        heif_context *context = heif_context_alloc();
        heif_image_handle *handle = nullptr;
        heif_image *image = nullptr;
        heif_context_read_from_memory_without_copy(context, content.data(), size_t(content.size()), nullptr);
        heif_context_get_primary_image_handle(context, &handle);
        if (heif_decode_image(handle, &image, heif_colorspace_YCbCr, heif_chroma_420, nullptr).code
            != heif_error_Ok)
            qFatal("the limit's decode of %s failed", qPrintable(path));
        heif_image_release(image);
        heif_image_handle_release(handle);
        heif_context_free(context);
    } else if (path.endsWith(u".jxl")) {
        JxlDecoder *decoder = JxlDecoderCreate(nullptr);
        void *runner = JxlResizableParallelRunnerCreate(nullptr);
        JxlDecoderSetParallelRunner(decoder, JxlResizableParallelRunner, runner);
        JxlDecoderSubscribeEvents(decoder, JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE);
        JxlDecoderSetInput(decoder, bytes, size_t(content.size()));
        JxlDecoderCloseInput(decoder);
        const JxlPixelFormat format { 4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0 };
        QByteArray pixels;
        for (bool done = false; !done;) {
            switch (JxlDecoderProcessInput(decoder)) {
            case JXL_DEC_BASIC_INFO: {
                JxlBasicInfo info;
                JxlDecoderGetBasicInfo(decoder, &info);
                JxlResizableParallelRunnerSetThreads(
                    runner, JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize));
                break;
            }
            case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
                size_t size = 0;
                JxlDecoderImageOutBufferSize(decoder, &format, &size);
                pixels.resize(qsizetype(size));
                JxlDecoderSetImageOutBuffer(decoder, &format, pixels.data(), size);
                break;
            }
            case JXL_DEC_FULL_IMAGE:
                done = true;
                break;
            default:
                qFatal("the limit's decode of %s failed", qPrintable(path));
            }
        }
        JxlResizableParallelRunnerDestroy(runner);
        JxlDecoderDestroy(decoder);
    } else if (path.endsWith(u".webp")) {
        WebPDecoderConfig config;
        WebPInitDecoderConfig(&config);
        WebPGetFeatures(bytes, size_t(content.size()), &config.input);
        const QSize fitted = PreviewFit::decodeSize(QSize(config.input.width, config.input.height),
                                                    { PreviewArea, true, true });
        config.options.use_threads = 1;
        config.options.use_scaling = 1;
        config.options.scaled_width = fitted.width();
        config.options.scaled_height = fitted.height();
        config.output.colorspace = MODE_BGRA;
        if (WebPDecode(bytes, size_t(content.size()), &config) != VP8_STATUS_OK)
            qFatal("the limit's decode of %s failed", qPrintable(path));
        WebPFreeDecBuffer(&config.output);
    } else {
        LibRaw raw;
        if (raw.open_buffer(const_cast<char *>(content.data()), size_t(content.size())) != LIBRAW_SUCCESS
            || raw.unpack_thumb() != LIBRAW_SUCCESS)
            qFatal("the limit's decode of %s failed", qPrintable(path));
        QByteArray preview
            = QByteArray::fromRawData(raw.imgdata.thumbnail.thumb, qsizetype(raw.imgdata.thumbnail.tlength));
        QBuffer buffer(&preview);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        reader.setScaledSize(PreviewFit::decodeSize(reader.size(), { PreviewArea, true, true }));
        if (reader.read().isNull())
            qFatal("the limit's decode of %s failed", qPrintable(path));
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

// The ffmpeg program decoding the frame a tenth of the way in, as it seeks: from the key frame before it.
double videoLimitMilliseconds(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    if (!Videos::ffmpeg(QFileInfo(path).path(),
                        { u"-ss"_qs, QString::number(VideoSeconds / 10), u"-i"_qs, path, u"-frames:v"_qs,
                          u"1"_qs, u"-f"_qs, u"null"_qs, u"-"_qs }))
        qFatal("the limit's decode of %s failed", qPrintable(path));
    return double(timer.nsecsElapsed()) / 1e6;
}

// Run in a process of its own, which never opens the program's HEIF module: libheif 1.15 decoding the
// picture whole into red, green and blue with its own decoders, as the viewers ask it; the best of three.
int libheifAloneChild(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray content = file.readAll();
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        heif_context *context = heif_context_alloc();
        heif_image_handle *handle = nullptr;
        heif_image *image = nullptr;
        heif_context_read_from_memory_without_copy(context, content.data(), size_t(content.size()), nullptr);
        heif_context_get_primary_image_handle(context, &handle);
        const bool decoded
            = heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr)
                  .code
            == heif_error_Ok;
        heif_image_release(image);
        heif_image_handle_release(handle);
        heif_context_free(context);
        if (!decoded)
            return 1;
        const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
        best = run == 0 ? milliseconds : std::min(best, milliseconds);
    }
    QTextStream(stdout) << best << Qt::endl;
    return 0;
}

double libheifAloneMilliseconds(const QString &path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), { u"--libheif-alone"_qs, path });
    bool parsed = false;
    const double milliseconds
        = child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
        ? child.readAllStandardOutput().trimmed().toDouble(&parsed)
        : 0;
    if (!parsed)
        qFatal("libheif's own decode of %s failed", qPrintable(path));
    return milliseconds;
}

// A bare scaled decode to the size the program decodes the photo at: its own size fitted to the area.
double limitMilliseconds(const QString &path)
{
    if (isVideo(path))
        return videoLimitMilliseconds(path);
    if (!isQtFormat(path))
        return libraryLimitMilliseconds(path);
    QElapsedTimer timer;
    timer.start();
    QImageReader reader(path);
    reader.setScaledSize(PreviewFit::decodeSize(reader.size(), { PreviewArea, true, true }));
    const QImage scaled = reader.read();
    if (scaled.isNull())
        qFatal("the limit's decode of %s failed", qPrintable(path));
    return double(timer.nsecsElapsed()) / 1e6;
}

// Return in the name box of the real window, until the next photo has been painted, once per photo.
struct ReturnTimes
{
    double prefetched = 0;
    double cold = 0;
    double coldFirstPaint = 0; // the photo's own thumbnail, or the photo when it has none
    double limit = 0; // measured between the cold presses, with the machine in the same state
    double rightAfter = 0; // Return pressed as soon as the previous photo was painted
    double paced = 0; // Return once a second, the decode ahead having had the second
    double repaint = 0;
};

ReturnTimes returnTimes(const QString &path)
{
    QTemporaryDir folder;
    QList<QByteArray> photos;
    const QString extension = path.section(u'.', -1);
    for (int i = 0; i < 26; ++i) {
        const QString copy = folder.path() + u"/photo_"_qs + QString::number(i) + u'.' + extension;
        if (!QFile::copy(path, copy))
            qFatal("cannot copy %s", qPrintable(path));
        photos.append(QFile::encodeName(copy));
    }
    FakeDesktop desktop;
    MainWindow window(desktop);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window did not show");
    desktop.fileAnswers.append(photos);
    QTest::mouseClick(window.findChild<QWidget *>(u"addImagesButton"_qs), Qt::LeftButton);
    auto *worker = window.findChild<DecodeWorker *>();
    auto *preview = window.findChild<PreviewWidget *>(u"preview"_qs);
    auto *name = window.findChild<QLineEdit *>(u"nameEdit"_qs);
    const auto settle = [&] {
        while (worker->busy())
            QTest::qWait(5);
        QCoreApplication::processEvents();
    };
    auto *loader = window.findChild<PreviewLoader *>();
    double firstPaint = 0;
    const auto pressReturn = [&] {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(name, Qt::Key_Return);
        preview->repaint(); // what the preview has now: the photo, or its thumbnail while it is decoded
        firstPaint = double(timer.nsecsElapsed()) / 1e6;
        // A picture not ready at once comes later: the time runs until it is painted. Asleep until it comes:
        // with a time limit, processEvents() spins and takes a core from the decode.
        while (loader->waiting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        preview->repaint();
        return double(timer.nsecsElapsed()) / 1e6;
    };

    ReturnTimes result;
    QList<double> prefetched, cold, coldFirstPaint, limit, rightAfter, paced;
    for (int i = 0; i < 4; ++i) {
        settle();
        prefetched.append(pressReturn());
    }
    // Return again as soon as each photo is painted: the next one's decode ahead has only just begun.
    settle();
    for (int i = 0; i < 3; ++i) {
        pressReturn();
        rightAfter.append(pressReturn());
        settle();
    }
    // One photo a second, as someone naming a folder quickly: each Return a second after the one before, the
    // decode ahead of each having had what is left of the second once the one before was painted.
    settle();
    QElapsedTimer second;
    second.start();
    pressReturn();
    for (int i = 0; i < 5; ++i) {
        while (second.elapsed() < 1000)
            QTest::qWait(int(1000 - second.elapsed()));
        second.restart();
        paced.append(pressReturn());
    }
    for (int i = 0; i < 7; ++i) {
        settle();
        limit.append(limitMilliseconds(path));
        // The next photo's file changes behind the program's back, so what was decoded ahead is not used.
        const QByteArray next = window.naming().photos().at(1);
        if (::truncate(next.constData(), QFileInfo(QFile::decodeName(next)).size() + 1) != 0)
            qFatal("the next photo could not be changed");
        cold.append(pressReturn());
        coldFirstPaint.append(firstPaint);
    }
    QList<double> repaints;
    for (int i = 0; i < 50; ++i) {
        QElapsedTimer timer;
        timer.start();
        preview->repaint();
        repaints.append(double(timer.nsecsElapsed()) / 1e6);
    }
    result.prefetched = Bench::median(prefetched);
    result.cold = Bench::median(cold);
    result.coldFirstPaint = Bench::median(coldFirstPaint);
    result.rightAfter = Bench::median(rightAfter);
    result.paced = Bench::median(paced);
    result.limit = Bench::median(limit);
    result.repaint = Bench::median(repaints);
    desktop.whileMessageShown = {};
    return result;
}

// Looking closer from the name box, until the region decoded sharp for the view is painted, once per try:
// Ctrl++ from the fitted photo, and a double-click to its own size. Each try starts fitted, with the worker
// idle and no region held.
struct ZoomTimes
{
    double stepIn = 0;
    double ownSize = 0;
    // The photo held whole: the first step in from fitted, the slowest of the five after it, and how long
    // after the photo was shown it was held.
    double heldFirst = 0;
    double heldFurther = 0;
    double heldAfter = 0;
    double soon = 0; // the first step in as soon as the photo is on screen
    double soonFurther = 0; // the slowest of the steps after it, before the photo is held whole
    double stepFurther = 0; // not held: the slowest of the steps after the first
    double soonPaced = 0; // as soonFurther and stepFurther, a step each quarter of a second
    double stepPaced = 0;
};

// True when what the preview paints over the picture zoomed shows the view as sharp as it asks: the photo
// held whole, or a region that covers what is shown at the scale drawn.
bool sharpForTheView(const PreviewWidget &preview)
{
    const PictureLoader::DecodedRegion &region = preview.sharpRegion();
    if (region.picture.image.isNull())
        return false;
    if (region.sharpest)
        return true;
    const QRectF shown = preview.rect();
    const QSize size = preview.picture().size;
    const PreviewZoom::Region wanted
        = PreviewZoom::wantedRegion(preview.pictureRect(), size, shown, preview.devicePixelRatioF());
    const PreviewZoom::Region held { region.part,
                                     std::min(double(region.picture.image.width()) / region.part.width(),
                                              double(region.picture.image.height()) / region.part.height()) };
    return PreviewZoom::serves(held, wanted, PreviewZoom::visiblePart(preview.pictureRect(), size, shown));
}

ZoomTimes zoomTimes(const QString &path)
{
    QTemporaryDir folder;
    const QString copy = folder.path() + u"/photo.jpg"_qs;
    if (!QFile::copy(path, copy))
        qFatal("cannot copy %s", qPrintable(path));
    FakeDesktop desktop;
    MainWindow window(desktop);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window did not show");
    desktop.fileAnswers.append({ QFile::encodeName(copy) });
    QTest::mouseClick(window.findChild<QWidget *>(u"addImagesButton"_qs), Qt::LeftButton);
    auto *worker = window.findChild<DecodeWorker *>();
    auto *loader = window.findChild<PreviewLoader *>();
    auto *preview = window.findChild<PreviewWidget *>(u"preview"_qs);
    auto *name = window.findChild<QLineEdit *>(u"nameEdit"_qs);
    const auto settle = [&] {
        while (loader->waiting() || worker->busy())
            QTest::qWait(5);
        QCoreApplication::processEvents();
    };
    const auto untilSharp = [&](const std::function<void()> &zoom) {
        QTest::keyClick(name, Qt::Key_0, Qt::ControlModifier);
        settle();
        QElapsedTimer timer;
        timer.start();
        zoom();
        // Asleep until the region comes: with a time limit, processEvents() does not wait but spins, and the
        // window's thread takes a core from the worker.
        while (preview->sharpRegion().picture.image.isNull())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        preview->repaint();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    ZoomTimes times;
    // Held whole: each step is drawn from the pixels held, at once.
    {
        QElapsedTimer sinceShown;
        sinceShown.start();
        while (preview->sharpRegion().picture.image.isNull())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        times.heldAfter = double(sinceShown.nsecsElapsed()) / 1e6;
    }
    const auto step = [&] {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(name, Qt::Key_Plus, Qt::ControlModifier);
        preview->repaint();
        if (!preview->sharpRegion().sharpest)
            qFatal("the photo is not held whole");
        return double(timer.nsecsElapsed()) / 1e6;
    };
    QList<double> heldFirst, heldFurther;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(name, Qt::Key_0, Qt::ControlModifier);
        settle();
        heldFirst.append(step());
        double slowest = 0;
        for (int further = 0; further < 5; ++further)
            slowest = std::max(slowest, step());
        heldFurther.append(slowest);
    }
    times.heldFirst = Bench::median(heldFirst);
    times.heldFurther = Bench::median(heldFurther);

    // Each step after the first, until the view is sharp; the slowest. Back to back, or each a quarter of a
    // second after the one before, as the user looks at each view before the next.
    const auto furtherSteps = [&](int steps, bool paced = false) {
        double slowest = 0;
        QElapsedTimer timer;
        timer.start();
        for (int further = 0; further < steps; ++further) {
            if (paced)
                QTest::qWait(int(std::max<qint64>(0, 250 - timer.elapsed())));
            timer.start();
            QTest::keyClick(name, Qt::Key_Plus, Qt::ControlModifier);
            while (!sharpForTheView(*preview))
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            preview->repaint();
            slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
        }
        return slowest;
    };
    // As soon as the photo is on screen, before it is held whole: shown again each time, as another photo.
    {
        QList<double> soon;
        QList<double> soonFurther;
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(name, Qt::Key_0, Qt::ControlModifier);
            loader->clear();
            settle();
            // Decoded for the preview already: on screen at once, its whole decode begun.
            loader->show(QFile::encodeName(copy));
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(name, Qt::Key_Plus, Qt::ControlModifier);
            while (preview->sharpRegion().picture.image.isNull())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            preview->repaint();
            soon.append(double(timer.nsecsElapsed()) / 1e6);
            soonFurther.append(furtherSteps(4));
        }
        QList<double> soonPaced;
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(name, Qt::Key_0, Qt::ControlModifier);
            loader->clear();
            settle();
            loader->show(QFile::encodeName(copy));
            QTest::keyClick(name, Qt::Key_Plus, Qt::ControlModifier);
            while (!sharpForTheView(*preview))
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            soonPaced.append(furtherSteps(4, true));
        }
        times.soonPaced = Bench::median(soonPaced);
        times.soon = Bench::median(soon);
        times.soonFurther = Bench::median(soonFurther);
        settle();
    }
    // A photo too large to be held whole: decoded region by region as the user looks closer.
    loader->setWholePictureBytes(0);
    QTest::keyClick(name, Qt::Key_0, Qt::ControlModifier);
    loader->clear();
    loader->show(QFile::encodeName(copy));
    settle();
    QList<double> stepIn, ownSize;
    for (int i = 0; i < 7; ++i) {
        stepIn.append(untilSharp([&] { QTest::keyClick(name, Qt::Key_Plus, Qt::ControlModifier); }));
        ownSize.append(
            untilSharp([&] { QTest::mouseDClick(preview, Qt::LeftButton, {}, preview->rect().center()); }));
    }
    times.stepIn = Bench::median(stepIn);
    times.ownSize = Bench::median(ownSize);
    QList<double> stepFurther;
    for (int i = 0; i < 5; ++i) {
        untilSharp([&] { QTest::keyClick(name, Qt::Key_Plus, Qt::ControlModifier); });
        stepFurther.append(furtherSteps(5));
    }
    times.stepFurther = Bench::median(stepFurther);
    QList<double> stepPaced;
    for (int i = 0; i < 5; ++i) {
        untilSharp([&] { QTest::keyClick(name, Qt::Key_Plus, Qt::ControlModifier); });
        stepPaced.append(furtherSteps(5, true));
    }
    times.stepPaced = Bench::median(stepPaced);
    return times;
}

// Run in a process of its own: the rise of the peak resident size, from idle to the photo painted; at its
// own size, from idle to the region decoded sharp painted.
int peakMemoryChild(const QString &path, bool naive, bool atOwnSize = false)
{
    FakeDesktop desktop;
    MainWindow window(desktop);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTest::qWait(200);
    QFile clear(u"/proc/self/clear_refs"_qs);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // the peak starts again from here
    clear.close();
    const qint64 idle = Bench::statusKilobytes(u"self"_qs, "VmRSS:");
    if (naive) {
        QImageReader reader(path);
        const QImage full = reader.read();
        window.findChild<PreviewWidget *>(u"preview"_qs)
            ->showPicture(
                { full.scaled(PreviewArea, Qt::KeepAspectRatio, Qt::SmoothTransformation), full.size(), {} });
    } else {
        desktop.fileAnswers.append({ QFile::encodeName(path) });
        QTest::mouseClick(window.findChild<QWidget *>(u"addImagesButton"_qs), Qt::LeftButton);
        // A photo that takes a while comes after the click: the peak counts its whole decode.
        const auto *loader = window.findChild<PreviewLoader *>();
        while (loader->waiting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    auto *preview = window.findChild<PreviewWidget *>(u"preview"_qs);
    if (atOwnSize) {
        QTest::mouseDClick(preview, Qt::LeftButton, {}, preview->rect().center());
        while (preview->sharpRegion().picture.image.isNull())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // A view that is not at its own size measures something else: no figure rather than a wrong one.
        if (!qFuzzyCompare(PreviewZoom::scaleOf(preview->pictureRect(), preview->picture().size, 1), 1.0))
            return 1;
    }
    preview->repaint();
    const qint64 peak = Bench::statusKilobytes(u"self"_qs, "VmHWM:");
    if (idle < 0 || peak < 0)
        return 1;
    QTextStream(stdout) << (peak - idle) << u' ' << peak << Qt::endl;
    return 0;
}

// The rise of the peak; the whole process's peak, as a viewer's is measured, in the second when asked for.
double peakMegabytes(const QString &path, bool naive, bool atOwnSize = false, double *whole = nullptr)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                { naive           ? u"--peak-memory-naive"_qs
                      : atOwnSize ? u"--peak-memory-own-size"_qs
                                  : u"--peak-memory"_qs,
                  path });
    // A child that fails has measured nothing: no figure rather than a wrong one.
    const QList<QByteArray> kilobytes
        = child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
        ? child.readAllStandardOutput().trimmed().split(' ')
        : QList<QByteArray>();
    bool parsed = kilobytes.size() == 2;
    const double rise = parsed ? kilobytes[0].toDouble(&parsed) : 0;
    if (parsed && whole)
        *whole = kilobytes[1].toDouble(&parsed) / 1024;
    if (!parsed)
        qFatal("measuring the peak memory failed: %s", child.readAllStandardError().constData());
    return rise / 1024;
}

double startupMilliseconds(const QString &startupProgram)
{
    QList<double> times;
    for (int run = 0; run < 5; ++run) {
        QProcess child;
        QElapsedTimer timer;
        timer.start();
        child.start(startupProgram, {});
        if (!child.waitForReadyRead(10000))
            qFatal("the start-up program said nothing");
        times.append(double(timer.nsecsElapsed()) / 1e6);
        if (!child.waitForFinished(10000) || child.exitCode() != 0)
            qFatal("the start-up program failed");
    }
    return Bench::median(times);
}

void printZoomRows(const QString &twentyFourMegapixels)
{
    const ZoomTimes zoom = zoomTimes(twentyFourMegapixels);
    Bench::printRow(u"24 MP JPEG held whole: first Ctrl++ to the sharp picture painted, median"_qs,
                    Bench::milliseconds(zoom.heldFirst), u"<= 100 ms"_qs, zoom.heldFirst <= 100,
                    u"x %1; held %2 after it was shown"_qs.arg(zoom.heldFirst / 100, 0, 'f', 2)
                        .arg(Bench::milliseconds(zoom.heldAfter)));
    Bench::printRow(u"24 MP JPEG: Ctrl++ as soon as the photo is on screen, to sharp painted"_qs,
                    Bench::milliseconds(zoom.soon), u"<= 100 ms"_qs, zoom.soon <= 100,
                    u"x %1; before it is held whole, median of 5"_qs.arg(zoom.soon / 100, 0, 'f', 2));
    Bench::printRow(u"24 MP JPEG held whole: each further Ctrl++ to sharp painted, slowest of 5"_qs,
                    Bench::milliseconds(zoom.heldFurther), u"<= 50 ms"_qs, zoom.heldFurther <= 50,
                    u"x %1; median of 7 runs"_qs.arg(zoom.heldFurther / 50, 0, 'f', 2));
    Bench::printRow(u"24 MP JPEG: each further Ctrl++ back to back, before it is held whole"_qs,
                    Bench::milliseconds(zoom.soonFurther), u"<= 50 ms"_qs, zoom.soonFurther <= 50,
                    u"x %1; slowest of 4, median of 5"_qs.arg(zoom.soonFurther / 50, 0, 'f', 2));
    Bench::printRow(u"24 MP JPEG: each further Ctrl++ a quarter second apart, before held whole"_qs,
                    Bench::milliseconds(zoom.soonPaced), u"<= 50 ms"_qs, zoom.soonPaced <= 50,
                    u"x %1; slowest of 4, median of 5"_qs.arg(zoom.soonPaced / 50, 0, 'f', 2));
    Bench::printRow(u"24 MP JPEG not held: Ctrl++ to the sharp region painted, median"_qs,
                    Bench::milliseconds(zoom.stepIn), u"<= 100 ms"_qs, zoom.stepIn <= 100,
                    u"x %1; from fitted, a step in"_qs.arg(zoom.stepIn / 100, 0, 'f', 2));
    Bench::printRow(u"24 MP JPEG not held: each further Ctrl++ back to back, to sharp painted"_qs,
                    Bench::milliseconds(zoom.stepFurther), u"<= 50 ms"_qs, zoom.stepFurther <= 50,
                    u"x %1; slowest of 5, median of 5"_qs.arg(zoom.stepFurther / 50, 0, 'f', 2));
    Bench::printRow(u"24 MP JPEG not held: each further Ctrl++ a quarter second apart, to sharp"_qs,
                    Bench::milliseconds(zoom.stepPaced), u"<= 50 ms"_qs, zoom.stepPaced <= 50,
                    u"x %1; slowest of 5, median of 5"_qs.arg(zoom.stepPaced / 50, 0, 'f', 2));
    Bench::printRow(u"24 MP JPEG not held: double-click to the sharp region at 100 % painted"_qs,
                    Bench::milliseconds(zoom.ownSize), u"<= 100 ms"_qs, zoom.ownSize <= 100,
                    u"x %1"_qs.arg(zoom.ownSize / 100, 0, 'f', 2));
}

QString ratio(double value, double baseline)
{
    return QStringLiteral("x %1 of %2").arg(value / baseline, 0, 'f', 2).arg(Bench::milliseconds(baseline));
}

} // namespace

int main(int argc, char *argv[])
{
    std::setlocale(LC_ALL, "");
    QApplication application(argc, argv);
    // The baselines get the program's allocation limit too: under Qt's default they cannot show 50 MP.
    QImageReader::setAllocationLimit(1100);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == u"--libheif-alone")
        return libheifAloneChild(arguments[2]);
    if (arguments.size() == 3 && arguments[1].startsWith(u"--peak-memory"))
        return peakMemoryChild(arguments[2], arguments[1] == u"--peak-memory-naive",
                               arguments[1] == u"--peak-memory-own-size");

    const QString folder = QCoreApplication::applicationDirPath() + u"/bench-photos"_qs;
    QDir().mkpath(folder);
    const QList<Sample> samples {
        { u"12 MP JPEG"_qs, { 4000, 3000 }, u"jpg"_qs },
        { u"24 MP JPEG"_qs, { 6000, 4000 }, u"jpg"_qs },
        { u"50 MP JPEG"_qs, { 8660, 5773 }, u"jpg"_qs },
        { u"24 MP PNG"_qs, { 6000, 4000 }, u"png"_qs },
        { u"24 MP JPEG with EXIF thumbnail"_qs, { 6000, 4000 }, u"thumb.jpg"_qs },
        { u"12 MP HEIC"_qs, { 4000, 3000 }, u"heic"_qs },
        { u"12 MP HEIC, phone-sized"_qs, { 4000, 3000 }, u"phone.heic"_qs },
        { u"12 MP AVIF"_qs, { 4000, 3000 }, u"avif"_qs },
        { u"12 MP WebP"_qs, { 4000, 3000 }, u"webp"_qs },
        { u"12 MP JPEG XL"_qs, { 4000, 3000 }, u"jxl"_qs },
        { u"24 MP DNG with preview"_qs, { 6000, 4000 }, u"dng"_qs },
        { u"24 MP DNG with full-size preview"_qs, { 6000, 4000 }, u"full.dng"_qs },
        { u"1080p H.264 video"_qs, { 1920, 1080 }, u"h264.mp4"_qs },
        { u"4K HEVC video"_qs, { 3840, 2160 }, u"hevc.mp4"_qs },
    };

    Bench::printHeading(u"Preview, 650 x 487 area, offscreen"_qs);
    // "--zoom": the rows of looking closer alone.
    if (arguments.contains(u"--zoom"_qs)) {
        printZoomRows(sampleFile(folder, samples[1]));
        return 0;
    }
    QString fiftyMegapixels;
    QString twentyFourMegapixels;
    QString heic;
    QString avif;
    QString hevc;
    // "--only TEXT": the samples whose label holds the text, and none of the rows after them.
    const qsizetype only = arguments.indexOf(u"--only"_qs);
    const QString chosen = only > 0 && only + 1 < arguments.size() ? arguments[only + 1] : QString();
    for (const Sample &sample : samples) {
        if (!sample.label.contains(chosen))
            continue;
        const QString path = sampleFile(folder, sample);
        if (sample.size.width() == 8660)
            fiftyMegapixels = path;
        if (sample.extension == u"jpg" && sample.size.width() == 6000)
            twentyFourMegapixels = path;
        if (sample.extension == u"heic")
            heic = path;
        if (sample.extension == u"avif")
            avif = path;
        if (sample.extension == u"hevc.mp4")
            hevc = path;
        const bool qtFormat = isQtFormat(path);
        const double naive = qtFormat ? naiveMilliseconds(path) : 0;
        const ReturnTimes times = returnTimes(path);
        Bench::printRow(sample.label + u": Return to painted, decoded ahead, median"_qs,
                        Bench::milliseconds(times.prefetched), u"<= 16 ms"_qs, times.prefetched <= 16,
                        qtFormat ? ratio(times.prefetched, naive) + u" (naive)"_qs : QString());
        // A file that holds a small picture of the photo paints it first; a DNG whose preview is as large as
        // the photo has no first picture but the photo itself, which the next row times.
        const bool heif = sample.extension.endsWith(u"heic") || sample.extension == u"avif";
        if (heif)
            Bench::printRow(sample.label + u": Return at one photo a second, median"_qs,
                            Bench::milliseconds(times.paced), u"<= 16 ms"_qs, times.paced <= 16,
                            u"decoded ahead within the second"_qs);
        const bool ownPreview = sample.extension == u"thumb.jpg" || sample.extension.endsWith(u"heic")
            || sample.extension == u"avif" || sample.extension == u"dng";
        if (ownPreview)
            Bench::printRow(sample.label + u": Return to first paint, cold, median"_qs,
                            Bench::milliseconds(times.coldFirstPaint), u"<= 15 ms"_qs,
                            times.coldFirstPaint <= 15,
                            sample.extension == u"dng" ? u"the camera's preview is the picture"_qs
                                                       : u"the file's own thumbnail"_qs);
        if (isVideo(path))
            Bench::printRow(
                sample.label + u": Return to painted, cold, median"_qs, Bench::milliseconds(times.cold),
                u"<= 150 ms"_qs, times.cold <= 150,
                ratio(times.cold, times.limit)
                    + u" (limit: ffmpeg -ss %1 -frames:v 1, a process)"_qs.arg(VideoSeconds / 10));
        else
            Bench::printRow(sample.label + u": Return to painted, cold, median"_qs,
                            Bench::milliseconds(times.cold), u"<= 1.2 x limit"_qs,
                            times.cold <= 1.2 * times.limit,
                            ratio(times.cold, times.limit)
                                + (qtFormat ? u" (limit: bare decode to the fitted size)"_qs
                                            : u" (limit: the format's library alone)"_qs));
        if (heif) {
            // What a viewer built on libheif cannot go below: libheif's own decode, before any painting.
            const double viewer = libheifAloneMilliseconds(path);
            Bench::printRow(sample.label + u": Return to painted, cold, against libheif alone"_qs,
                            Bench::milliseconds(times.cold), u"<= 0.8 x libheif"_qs,
                            times.cold <= 0.8 * viewer,
                            ratio(times.cold, viewer) + u" (libheif 1.15's own decode to RGB, best of 3)"_qs);
        }
        if (sample.extension == u"png")
            Bench::printRow(sample.label + u": Return right after the previous appeared, median"_qs,
                            Bench::milliseconds(times.rightAfter), u"<= 1.2 x limit"_qs,
                            times.rightAfter <= 1.2 * times.limit, ratio(times.rightAfter, times.limit));
        if (qtFormat && sample.extension != u"thumb.jpg")
            Bench::printRow(sample.label + u": naive, whole decode + smooth scale, median"_qs,
                            Bench::milliseconds(naive), u"-"_qs, std::nullopt);
        Bench::printRow(sample.label + u": one repaint of the preview, median"_qs,
                        Bench::milliseconds(times.repaint), u"<= 1 ms"_qs, times.repaint <= 1);
    }

    if (!chosen.isEmpty())
        return 0;
    const double heicPeak = peakMegabytes(heic, false);
    Bench::printRow(u"12 MP HEIC: rise of peak resident memory to show it"_qs,
                    QString::number(heicPeak, 'f', 1) + u" MB"_qs, u"<= 80 MB"_qs, heicPeak <= 80);
    double avifWhole = 0;
    const double avifPeak = peakMegabytes(avif, false, false, &avifWhole);
    // The viewers were measured whole: eog's peak on a 12 MP AVIF was 181 MB, the least of them.
    Bench::printRow(u"12 MP AVIF: peak resident memory of the process to show it"_qs,
                    QString::number(avifWhole, 'f', 1) + u" MB"_qs, u"<= 145 MB"_qs, avifWhole <= 0.8 * 181,
                    QStringLiteral("x %1 of eog's 181 MB; the rise from idle: %2 MB")
                        .arg(avifWhole / 181, 0, 'f', 2)
                        .arg(avifPeak, 0, 'f', 1));
    const double hevcPeak = peakMegabytes(hevc, false);
    // The frame a tenth of the way in needs the frames it refers to: the decoder holds several at 4K.
    Bench::printRow(u"4K HEVC video: rise of peak resident memory to show it"_qs,
                    QString::number(hevcPeak, 'f', 1) + u" MB"_qs, u"-"_qs, std::nullopt,
                    u"the decoder's reference frames included"_qs);
    const double peak = peakMegabytes(fiftyMegapixels, false);
    const double naivePeak = peakMegabytes(fiftyMegapixels, true);
    Bench::printRow(u"50 MP JPEG: rise of peak resident memory to show it"_qs,
                    QString::number(peak, 'f', 1) + u" MB"_qs, u"<= 30 MB"_qs, peak <= 30,
                    QStringLiteral("naive: %1 MB").arg(naivePeak, 0, 'f', 1));

    printZoomRows(twentyFourMegapixels);
    const double ownSizePeak = peakMegabytes(fiftyMegapixels, false, true);
    Bench::printRow(u"50 MP JPEG: rise of peak resident memory to show it at 100 %"_qs,
                    QString::number(ownSizePeak, 'f', 1) + u" MB"_qs, u"<= 80 MB"_qs, ownSizePeak <= 80,
                    u"fitted first, then a double-click"_qs);

    const QString startup = QCoreApplication::applicationDirPath() + u"/bench_startup"_qs;
    const double started = startupMilliseconds(startup);
    Bench::printRow(u"start-up to the first painted window, median"_qs, Bench::milliseconds(started),
                    u"<= 300 ms"_qs, started <= 300, u"process start to first paint, offscreen"_qs);
    return 0;
}
