// The shipped program on a real X server, as a user meets it: start-up to its first painted window, Return
// to the next photo's colours on the screen (decoded ahead and cold), and its resident memory with 50
// megapixel photos. Keys go through XTest; the screen is read one pixel at a time. Run by
// scripts/bench.sh under Xvfb, with OLVO_PROGRAM naming the program.
#include "BenchTable.h"
#include "CameraFormats.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <unistd.h>

#include <algorithm>

namespace {

QString program()
{
    return QString::fromLocal8Bit(qgetenv("OLVO_PROGRAM"));
}

// A camera-like photo: colour fields with a sensor's noise, and a large patch of one colour in the middle
// that tells the photos apart on the screen.
QImage cameraLike(QSize size, QColor patch, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator noise(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int n = int(noise.bounded(41u)) - 20;
            const int base = 90 + (x * 100) / size.width();
            line[x] = qRgb(std::clamp(base + n, 0, 255), std::clamp(140 + n, 0, 255),
                           std::clamp(200 - base / 2 + n, 0, 255));
        }
    }
    QPainter painter(&image);
    // A tenth of the photo: the rest keeps the cost of a camera's noise.
    painter.fillRect(
        QRect(size.width() * 7 / 20, size.height() * 7 / 20, size.width() * 3 / 10, size.height() * 3 / 10),
        patch);
    return image;
}

const QColor Patches[]
    = { Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan, Qt::white, Qt::black };

// The photo in the format of the extension, as cameras and phones write them: a HEIC or AVIF with its
// thumbnail, a WebP and a JPEG at quality 90 (a HEIC at 50, the size a phone's takes).
QByteArray encoded(const QImage &photo, const QString &extension)
{
    if (extension == u"heic" || extension == u"avif")
        return CameraFormats::heif(photo, extension == u"avif", 1, 320, {}, extension == u"heic" ? 50 : 90);
    QByteArray content;
    QBuffer buffer(&content);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, extension == u"webp" ? "webp" : "jpeg");
    writer.setQuality(90);
    if (!writer.write(photo))
        return {};
    return content;
}

// Made once and kept beside the benchmark.
QList<QByteArray> photos(const QString &folder, const QString &stem, QSize size, int count,
                         const QString &extension = u"jpg"_qs)
{
    QDir().mkpath(folder);
    QList<QByteArray> paths;
    for (int i = 0; i < count; ++i) {
        const QString path = folder + u'/' + stem + u'_' + QString::number(i) + u'.' + extension;
        if (!QFile::exists(path)) {
            const QByteArray content
                = encoded(cameraLike(size, Patches[i % std::size(Patches)], quint32(i + 1)), extension);
            QFile file(path);
            if (content.isEmpty() || !file.open(QIODevice::WriteOnly)
                || file.write(content) != content.size())
                qFatal("cannot write %s", qPrintable(path));
        }
        paths.append(QFile::encodeName(path));
    }
    return paths;
}

// Copies of the photos in a temporary folder, which the benchmark renames.
QStringList copiesIn(const QTemporaryDir &working, const QList<QByteArray> &shots)
{
    QStringList copies;
    for (const QByteArray &shot : shots) {
        const QString copy = working.path() + u'/' + QFileInfo(QFile::decodeName(shot)).fileName();
        QFile::copy(QFile::decodeName(shot), copy);
        copies.append(copy);
    }
    return copies;
}

QColor pixelAt(QPoint point)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, point.x(), point.y(), 1, 1)
        .toImage()
        .pixelColor(0, 0);
}

bool near(QColor seen, QColor expected)
{
    return qAbs(seen.red() - expected.red()) < 40 && qAbs(seen.green() - expected.green()) < 40
        && qAbs(seen.blue() - expected.blue()) < 40;
}

// Polls the pixel until it has the colour; the milliseconds since the timer started, or -1 after 20 s.
double waitForColour(QPoint point, QColor colour, const QElapsedTimer &since)
{
    while (since.elapsed() < 20000) {
        if (near(pixelAt(point), colour))
            return double(since.nsecsElapsed()) / 1e6;
        QThread::usleep(300);
    }
    return -1;
}

QString xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(u"xdotool"_qs, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

class Keyboard
{
public:
    Keyboard()
        : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            qFatal("no X display");
    }
    ~Keyboard() { XCloseDisplay(m_display); }
    void press(KeySym symbol)
    {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        XTestFakeKeyEvent(m_display, code, True, 0);
        XTestFakeKeyEvent(m_display, code, False, 0);
        XFlush(m_display);
    }

private:
    Display *m_display;
};

struct Running
{
    QProcess process;
    QString window;
    QPoint origin; // the window's top-left corner on the screen
};

// The time until the screen's middle row shows a window painted, in milliseconds from the timer's start;
// -1 after 20 s.
double untilPainted(const QElapsedTimer &timer)
{
    const int width = QGuiApplication::primaryScreen()->geometry().width();
    const int middle = QGuiApplication::primaryScreen()->geometry().height() / 2;
    while (timer.elapsed() < 20000) {
        const QImage row = QGuiApplication::primaryScreen()->grabWindow(0, 0, middle, width, 1).toImage();
        for (int x = 0; x < width; x += 4) {
            if (row.pixel(x, 0) != qRgb(0, 0, 0))
                return double(timer.nsecsElapsed()) / 1e6;
        }
    }
    return -1;
}

// Starts the program with the arguments and waits for its window; the time until the screen's middle row
// shows it painted, in milliseconds.
double start(Running &running, const QStringList &arguments)
{
    QElapsedTimer timer;
    running.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    timer.start();
    running.process.start(program(), arguments);
    const double painted = untilPainted(timer);
    running.window = xdotool({ u"search"_qs, u"--sync"_qs, u"--onlyvisible"_qs, u"--name"_qs,
                               u"^Olvo Photo Renamer$"_qs })
                         .section(u'\n', 0, 0);
    const QString shell = xdotool({ u"getwindowgeometry"_qs, u"--shell"_qs, running.window });
    for (const QString &line : shell.split(u'\n')) {
        if (line.startsWith(u"X="))
            running.origin.setX(line.mid(2).toInt());
        else if (line.startsWith(u"Y="))
            running.origin.setY(line.mid(2).toInt());
    }
    xdotool({ u"windowfocus"_qs, u"--sync"_qs, running.window });
    return painted;
}

void stop(Running &running)
{
    running.process.terminate();
    if (!running.process.waitForFinished(5000))
        running.process.kill();
    running.process.waitForFinished(5000);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (program().isEmpty() || QGuiApplication::platformName() != u"xcb")
        qFatal("run on an X server, with OLVO_PROGRAM naming the program (scripts/bench.sh does)");
    const QString folder = QCoreApplication::applicationDirPath() + u"/bench-photos"_qs;
    Bench::printHeading(u"The shipped program through the real window, Xvfb"_qs);

    // Start-up: from the process's start to its window on the screen, empty and with a photo given on the
    // command line, until that photo's colours are on the screen.
    // The floor: a bare Qt Widgets window of the same size, started the same way; and with a part of Qt's
    // start left out through its environment, what that part costs.
    const QString bareWindow = QCoreApplication::applicationDirPath() + u"/bench_qtwindow"_qs;
    const auto bareOnce = [&](const QString &variable, const QString &value) {
        QProcess bare;
        if (!variable.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(variable, value);
            bare.setProcessEnvironment(environment);
        }
        QElapsedTimer timer;
        timer.start();
        bare.start(bareWindow, {});
        const double painted = untilPainted(timer);
        bare.terminate();
        bare.waitForFinished(5000);
        return painted;
    };
    const auto bareStart = [&](const QString &variable, const QString &value) {
        QList<double> floors;
        for (int run = 0; run < 7; ++run)
            floors.append(bareOnce(variable, value));
        return Bench::median(floors);
    };
    // Each start of the program beside a start of the bare window, one right after the other, which goes
    // first taking turns: a machine whose speed wanders from second to second moves both, and the median of
    // their differences holds still where the difference of two medians taken apart does not. A start that
    // never painted (-1) spoils its pair, and the row.
    constexpr int Pairs = 15;
    QList<double> startups;
    QList<double> floors;
    QList<double> above;
    bool allPainted = true;
    for (int run = 0; run < Pairs; ++run) {
        const auto program = [&] {
            Running running;
            startups.append(start(running, {}));
            stop(running);
        };
        if (run % 2 == 0)
            program();
        floors.append(bareOnce({}, {}));
        if (run % 2 == 1)
            program();
        allPainted = allPainted && startups.last() >= 0 && floors.last() >= 0;
        above.append(startups.last() - floors.last());
    }
    const double floor = Bench::median(floors);
    const double startup = Bench::median(startups);
    const double aboveFloor = allPainted ? Bench::median(above) : -1;
    Bench::printRow(u"start-up to the first painted window, median of %1"_qs.arg(Pairs),
                    Bench::milliseconds(startup), u"<= 40 ms"_qs, startup >= 0 && startup <= 40,
                    u"a bare Qt Widgets window: %1"_qs.arg(Bench::milliseconds(floor)));
    Bench::printRow(
        u"start-up to the first painted window, above the bare Qt window"_qs, Bench::milliseconds(aboveFloor),
        u"<= 10 ms"_qs, allPainted && aboveFloor <= 10,
        u"x %1; median of %2 differences, each start beside a bare one"_qs.arg(aboveFloor / 10, 0, 'f', 2)
            .arg(Pairs));
    // Qt's own start, part by part, in the bare window: medians of 7.
    {
        QMap<QString, QList<double>> parts;
        QStringList order;
        for (int run = 0; run < 7; ++run) {
            QProcess bare;
            bare.start(bareWindow, { u"--costs"_qs });
            if (!bare.waitForFinished(20000))
                qFatal("the bare window did not end");
            for (const QString &line : QString::fromUtf8(bare.readAllStandardOutput()).split(u'\n')) {
                const QStringList fields = line.split(u' ');
                if (fields.size() != 2)
                    continue;
                if (!order.contains(fields[0]))
                    order.append(fields[0]);
                parts[fields[0]].append(fields[1].toDouble());
            }
        }
        for (const QString &name : order)
            Bench::printRow(u"Qt's own start, bare window: "_qs + name,
                            Bench::milliseconds(Bench::median(parts[name])), u"-"_qs, std::nullopt,
                            u"in the process, median of 7"_qs);
        for (const auto &[variable, value, what] :
             { std::tuple { u"QT_ACCESSIBILITY"_qs, u"0"_qs, u"accessibility"_qs },
               std::tuple { u"QT_IM_MODULE"_qs, u"none"_qs, u"the input context"_qs } }) {
            const double without = bareStart(variable, value);
            Bench::printRow(u"bare Qt window without %1 (%2=%3)"_qs.arg(what, variable, value),
                            Bench::milliseconds(without), u"-"_qs, std::nullopt,
                            u"%1 costs %2"_qs.arg(what, Bench::milliseconds(floor - without)));
        }
    }
    {
        const QList<QByteArray> small = photos(folder, u"1 MP camera JPEG"_qs, { 1200, 900 }, 1);
        const QStringList arguments { QFile::decodeName(small[0]) };
        // Where the window lands, learnt once: with no window manager it lands there each time, and the
        // runs below look at the screen alone, from the process's start.
        QPoint probe;
        {
            Running running;
            start(running, arguments);
            probe = running.origin + QPoint(325, 270);
            stop(running);
        }
        QList<double> withPhoto;
        for (int run = 0; run < 7; ++run) {
            QProcess process;
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QElapsedTimer timer;
            timer.start();
            process.start(program(), arguments);
            withPhoto.append(waitForColour(probe, Patches[0], timer));
            process.terminate();
            process.waitForFinished(5000);
        }
        const double median = Bench::median(withPhoto);
        Bench::printRow(u"start-up with a 1 MP JPEG on the command line, to the photo painted"_qs,
                        Bench::milliseconds(median), u"<= 50 ms"_qs, median >= 0 && median <= 50,
                        u"median of 7"_qs);
    }

    // "Open with" into the window open: from the later start's exec to the photo it hands over listed and
    // on the screen. Small photos, so that what is timed is the hand-over and not their decode.
    {
        const QList<QByteArray> handed = photos(folder, u"handed-over JPEG"_qs, { 320, 240 }, 8);
        Running running;
        start(running, {});
        const QPoint probe = running.origin + QPoint(325, 270);
        QList<double> handOvers;
        for (int i = 0; i < int(handed.size()); ++i) {
            QProcess later;
            later.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QElapsedTimer timer;
            timer.start();
            later.start(program(), { QFile::decodeName(handed[i]) });
            const double shown = waitForColour(probe, Patches[i % std::size(Patches)], timer);
            if (shown < 0)
                qFatal("the photo handed over did not show");
            handOvers.append(shown);
            if (!later.waitForFinished(5000) || later.exitCode() != 0)
                qFatal("the later start did not hand its photo over");
        }
        stop(running);
        const double median = Bench::median(handOvers);
        Bench::printRow(u"\"Open with\" a photo into the window open, exec to the photo shown"_qs,
                        Bench::milliseconds(median), u"<= 30 ms"_qs, median <= 30,
                        u"x %1; median of %2"_qs.arg(median / 30, 0, 'f', 2).arg(handOvers.size()));
    }

    // "--start-up": the rows above alone, for a quick look at a change to the start.
    if (QCoreApplication::arguments().contains(u"--start-up"_qs))
        return 0;

    // A photo not decoded ahead: Return as soon as the previous photo appeared, when the next one's decode
    // ahead has only just begun, to its colours on the screen.
    for (const auto &[label, extension, goal] :
         { std::tuple { u"12 MP HEIC (phone-sized)"_qs, u"heic"_qs, 600.0 },
           std::tuple { u"12 MP AVIF"_qs, u"avif"_qs, 420.0 },
           std::tuple { u"12 MP WebP"_qs, u"webp"_qs, 115.0 } }) {
        const QList<QByteArray> shots
            = photos(folder, u"12 MP camera "_qs + extension, { 4000, 3000 }, 6, extension);
        QTemporaryDir working;
        Running running;
        start(running, copiesIn(working, shots));
        const QPoint probe = running.origin + QPoint(325, 270);
        QElapsedTimer since;
        since.start();
        if (waitForColour(probe, Patches[0], since) < 0)
            qFatal("the first %s did not show", qPrintable(extension));
        Keyboard keyboard;
        QList<double> times;
        for (int i = 1; i < int(shots.size()); ++i) {
            keyboard.press(XK_a);
            QElapsedTimer timer;
            timer.start();
            keyboard.press(XK_Return);
            const double shown = waitForColour(probe, Patches[i % std::size(Patches)], timer);
            if (shown < 0)
                qFatal("%s %d did not show", qPrintable(extension), i);
            times.append(shown);
        }
        stop(running);
        const double median = Bench::median(times);
        Bench::printRow(label + u": Return right after the previous photo appeared, to painted"_qs,
                        Bench::milliseconds(median), u"<= %1 ms"_qs.arg(goal), median <= goal,
                        u"median of %1"_qs.arg(times.size()));
    }

    // Return to the next photo's colours on the screen.
    const QList<QByteArray> shots = photos(folder, u"24 MP camera JPEG"_qs, { 6000, 4000 }, 8);
    QTemporaryDir working;
    const QStringList copies = copiesIn(working, shots);
    QList<QByteArray> listed;
    for (const QString &copy : copies)
        listed.append(QFile::encodeName(copy));
    {
        Running running;
        start(running, copies);
        const QPoint probe = running.origin + QPoint(325, 270);
        QElapsedTimer since;
        since.start();
        if (waitForColour(probe, Patches[0], since) < 0)
            qFatal("the first photo did not show");
        Keyboard keyboard;
        QList<double> ahead, cold;
        for (int i = 1; i < int(listed.size()); ++i) {
            QThread::msleep(1500); // decoding ahead is done
            const bool coldPress = i % 2 == 0;
            if (coldPress) {
                // The next photo's file changes behind the program's back: what was decoded ahead is not
                // used.
                if (::truncate(listed[i].constData(), QFileInfo(QFile::decodeName(listed[i])).size() + 1)
                    != 0)
                    qFatal("the next photo could not be changed");
            }
            keyboard.press(XK_a);
            QThread::msleep(50);
            QElapsedTimer timer;
            timer.start();
            keyboard.press(XK_Return);
            const double shown = waitForColour(probe, Patches[i % std::size(Patches)], timer);
            if (shown < 0)
                qFatal("photo %d did not show", i);
            (coldPress ? cold : ahead).append(shown);
        }
        stop(running);
        const double aheadMedian = Bench::median(ahead);
        const double coldMedian = Bench::median(cold);
        Bench::printRow(u"24 MP JPEG: Return to the next photo on the screen, decoded ahead"_qs,
                        Bench::milliseconds(aheadMedian), u"<= 16 ms"_qs, aheadMedian <= 16,
                        u"median of %1"_qs.arg(ahead.size()));
        Bench::printRow(u"24 MP JPEG: Return to the next photo on the screen, cold"_qs,
                        Bench::milliseconds(coldMedian), u"<= 150 ms"_qs, coldMedian <= 150,
                        u"median of %1"_qs.arg(cold.size()));
    }

    // Resident memory: idle, then with a list of 50 megapixel photos, the first shown and the next
    // decoded ahead.
    {
        Running idle;
        start(idle, {});
        QThread::msleep(1000);
        const qint64 idleKilobytes
            = Bench::statusKilobytes(QString::number(idle.process.processId()), "VmRSS:");
        stop(idle);

        const QList<QByteArray> large = photos(folder, u"50 MP camera JPEG"_qs, { 8660, 5773 }, 3);
        Running running;
        QStringList arguments;
        for (const QByteArray &path : large)
            arguments.append(QFile::decodeName(path));
        start(running, arguments);
        QElapsedTimer since;
        since.start();
        if (waitForColour(running.origin + QPoint(325, 270), Patches[0], since) < 0)
            qFatal("the 50 MP photo did not show");
        QThread::msleep(3000);
        const qint64 peak = Bench::statusKilobytes(QString::number(running.process.processId()), "VmHWM:");
        stop(running);
        Bench::printRow(u"resident memory, idle"_qs, u"%1 MB"_qs.arg(double(idleKilobytes) / 1024, 0, 'f', 1),
                        u"-"_qs, std::nullopt);
        const double peakMegabytes = double(peak) / 1024;
        Bench::printRow(u"peak resident memory, 50 MP photos shown and decoded ahead"_qs,
                        u"%1 MB"_qs.arg(peakMegabytes, 0, 'f', 1), u"<= 200 MB"_qs, peakMegabytes <= 200,
                        u"rise above idle: %1 MB"_qs.arg(double(peak - idleKilobytes) / 1024, 0, 'f', 1));
    }
    return 0;
}
