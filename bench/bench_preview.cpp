// How quickly the next photo is on screen after Return, against the naive way (whole decode, then a
// smooth scale) and against the limit (a bare scaled decode of the same file); one repaint; the memory
// taken to show a 50 megapixel photo; and start-up to the first painted window.
#include "BenchTable.h"
#include "FakeDesktop.h"
#include "MainWindow.h"
#include "NamingQueue.h"
#include "PhotoList.h"
#include "PicturePreloader.h"
#include "PreviewFit.h"
#include "PreviewLoader.h"
#include "PreviewWidget.h"

#include <QApplication>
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

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>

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
            const int n = int(noise.bounded(25u)) - 12;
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
    const char *format;
    QString path;
};

// Made once and kept beside the benchmark, since encoding 50 megapixels takes a while.
QString sampleFile(const QString &folder, const Sample &sample)
{
    const QString path
        = folder + u'/' + sample.label + (qstrcmp(sample.format, "png") == 0 ? u".png"_qs : u".jpg"_qs);
    if (!QFile::exists(path)) {
        QImageWriter writer(path, sample.format);
        writer.setQuality(90);
        if (!writer.write(photoLike(sample.size, quint32(sample.size.width()))))
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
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

// A bare scaled decode to the size the program decodes the photo at: its own size fitted to the area.
double limitMilliseconds(const QString &path)
{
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
    double limit = 0; // measured between the cold presses, with the machine in the same state
    double repaint = 0;
};

ReturnTimes returnTimes(const QString &path)
{
    QTemporaryDir folder;
    QList<QByteArray> photos;
    const QString extension = path.section(u'.', -1);
    for (int i = 0; i < 14; ++i) {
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
    auto *preloader = window.findChild<PicturePreloader *>();
    auto *preview = window.findChild<PreviewWidget *>(u"preview"_qs);
    auto *name = window.findChild<QLineEdit *>(u"nameEdit"_qs);
    const auto settle = [&] {
        while (preloader->busy())
            QTest::qWait(5);
        QCoreApplication::processEvents();
    };
    auto *loader = window.findChild<PreviewLoader *>();
    const auto pressReturn = [&] {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(name, Qt::Key_Return);
        // A picture not ready at once comes later: the time runs until it is painted.
        while (loader->waiting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        preview->repaint();
        return double(timer.nsecsElapsed()) / 1e6;
    };

    ReturnTimes result;
    QList<double> prefetched, cold, limit;
    for (int i = 0; i < 4; ++i) {
        settle();
        prefetched.append(pressReturn());
    }
    for (int i = 0; i < 7; ++i) {
        settle();
        limit.append(limitMilliseconds(path));
        // The next photo's file changes behind the program's back, so what was decoded ahead is not used.
        const QByteArray next = window.naming().photos().at(1);
        if (::truncate(next.constData(), QFileInfo(QFile::decodeName(next)).size() + 1) != 0)
            qFatal("the next photo could not be changed");
        cold.append(pressReturn());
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
    result.limit = Bench::median(limit);
    result.repaint = Bench::median(repaints);
    desktop.whileMessageShown = {};
    return result;
}

qint64 statusKilobytes(const char *field)
{
    QFile status(u"/proc/self/status"_qs);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Run in a process of its own: the rise of the peak resident size, from idle to the photo painted.
int peakMemoryChild(const QString &path, bool naive)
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
    const qint64 idle = statusKilobytes("VmRSS:");
    if (naive) {
        QImageReader reader(path);
        const QImage full = reader.read();
        window.findChild<PreviewWidget *>(u"preview"_qs)
            ->showPicture(
                { full.scaled(PreviewArea, Qt::KeepAspectRatio, Qt::SmoothTransformation), full.size(), {} });
    } else {
        desktop.fileAnswers.append({ QFile::encodeName(path) });
        QTest::mouseClick(window.findChild<QWidget *>(u"addImagesButton"_qs), Qt::LeftButton);
    }
    window.findChild<PreviewWidget *>(u"preview"_qs)->repaint();
    const qint64 peak = statusKilobytes("VmHWM:");
    if (idle < 0 || peak < 0)
        return 1;
    QTextStream(stdout) << (peak - idle) << Qt::endl;
    return 0;
}

double peakMegabytes(const QString &path, bool naive)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                { naive ? u"--peak-memory-naive"_qs : u"--peak-memory"_qs, path });
    // A child that fails has measured nothing: no figure rather than a wrong one.
    bool parsed = false;
    const double kilobytes
        = child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
        ? child.readAllStandardOutput().trimmed().toDouble(&parsed)
        : 0;
    if (!parsed)
        qFatal("measuring the peak memory failed: %s", child.readAllStandardError().constData());
    return kilobytes / 1024;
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
    if (arguments.size() == 3 && arguments[1].startsWith(u"--peak-memory"))
        return peakMemoryChild(arguments[2], arguments[1] == u"--peak-memory-naive");

    const QString folder = QCoreApplication::applicationDirPath() + u"/bench-images"_qs;
    QDir().mkpath(folder);
    const QList<Sample> samples {
        { u"12 MP JPEG"_qs, { 4000, 3000 }, "jpeg", {} },
        { u"24 MP JPEG"_qs, { 6000, 4000 }, "jpeg", {} },
        { u"50 MP JPEG"_qs, { 8660, 5773 }, "jpeg", {} },
        { u"24 MP PNG"_qs, { 6000, 4000 }, "png", {} },
    };

    Bench::printHeading(u"Preview, 650 x 487 area, offscreen"_qs);
    QString fiftyMegapixels;
    for (const Sample &sample : samples) {
        const QString path = sampleFile(folder, sample);
        if (sample.size.width() == 8660)
            fiftyMegapixels = path;
        const double naive = naiveMilliseconds(path);
        const ReturnTimes times = returnTimes(path);
        Bench::printRow(sample.label + u": Return to painted, decoded ahead, median"_qs,
                        Bench::milliseconds(times.prefetched), u"<= 16 ms"_qs, times.prefetched <= 16,
                        ratio(times.prefetched, naive) + u" (naive)"_qs);
        Bench::printRow(sample.label + u": Return to painted, cold, median"_qs,
                        Bench::milliseconds(times.cold), u"<= 1.2 x limit"_qs,
                        times.cold <= 1.2 * times.limit,
                        ratio(times.cold, times.limit) + u" (limit: bare decode to the fitted size)"_qs);
        Bench::printRow(sample.label + u": naive, whole decode + smooth scale, median"_qs,
                        Bench::milliseconds(naive), u"-"_qs, std::nullopt);
        Bench::printRow(sample.label + u": one repaint of the preview, median"_qs,
                        Bench::milliseconds(times.repaint), u"<= 1 ms"_qs, times.repaint <= 1);
    }

    const double peak = peakMegabytes(fiftyMegapixels, false);
    const double naivePeak = peakMegabytes(fiftyMegapixels, true);
    Bench::printRow(u"50 MP JPEG: rise of peak resident memory to show it"_qs,
                    QString::number(peak, 'f', 1) + u" MB"_qs, u"<= 30 MB"_qs, peak <= 30,
                    QStringLiteral("naive: %1 MB").arg(naivePeak, 0, 'f', 1));

    const QString startup = QCoreApplication::applicationDirPath() + u"/bench_startup"_qs;
    const double started = startupMilliseconds(startup);
    Bench::printRow(u"start-up to the first painted window, median"_qs, Bench::milliseconds(started),
                    u"<= 300 ms"_qs, started <= 300, u"process start to first paint, offscreen"_qs);
    return 0;
}
