// How long the photo list takes to add many paths with the duplicate test, and to show them.
#include "BenchTable.h"
#include "FakeDesktop.h"
#include "ListFile.h"
#include "MainWindow.h"
#include "NamingSession.h"
#include "PhotoList.h"
#include "PhotoListView.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>

namespace {

QList<QByteArray> paths(const char *folder, int count)
{
    QList<QByteArray> result;
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result.append(QByteArray("/home/someone/Pictures/") + folder + "/IMG_" + QByteArray::number(i)
                      + ".JPG");
    return result;
}

// One keystroke in the name box, with the caption of the new name following it, for a photo in a folder of
// this many files, its companions among them: median over 40 keys.
double keystrokeWithCaptionMilliseconds(int files)
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.path());
    for (int i = 0; i < files; ++i) {
        QFile file(QFile::decodeName(path + "/IMG_" + QByteArray::number(10000 + i) + ".JPG"));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the folder");
    }
    for (const char *companion : { "/IMG_10000.MOV", "/IMG_10000.xmp", "/Pool.JPG", "/Pool_1.JPG" }) {
        QFile file(QFile::decodeName(path + companion));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the folder");
    }
    QImage(64, 48, QImage::Format_RGB32).save(QFile::decodeName(path + "/IMG_10000.JPG"), "jpeg");
    FakeDesktop desktop;
    MainWindow window(desktop);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window did not show");
    window.openAtStart({ path + "/IMG_10000.JPG" });
    QApplication::processEvents();
    auto *name = window.findChild<QLineEdit *>(u"nameEdit"_qs);
    auto *caption = window.findChild<QLabel *>(u"newNameCaption"_qs);
    QTest::keyClicks(name, u"P"_qs); // the folder's companions are read once, at the first key
    QList<double> times;
    for (int i = 0; i < 40; ++i) {
        const bool erase = i % 2 == 1;
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(name, erase ? Qt::Key_Backspace : Qt::Key_O);
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    // The companions by name where they fit the preview's width, else counted.
    const QStringList followed { u"P.JPG + 2 companion files"_qs, u"Po.JPG + 2 companion files"_qs,
                                 u"P.JPG + P.MOV, P.xmp"_qs, u"Po.JPG + Po.MOV, Po.xmp"_qs };
    if (!followed.contains(caption->text()))
        qFatal("the caption says %s", qPrintable(caption->text()));
    return Bench::median(times);
}

// Rename and on to the next photo in the real window, with this many rows listed (a dozen real photos
// first, the rest paths of the list): Return until the window is painted again, median of eight.
double renameAndNextMilliseconds(int rows)
{
    QTemporaryDir folder;
    QList<QByteArray> photos;
    for (int i = 0; i < 12; ++i) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 30, 200, 200));
        const QString path = folder.path() + u"/photo_"_qs + QString::number(i) + u".png"_qs;
        image.save(path, "png");
        photos.append(QFile::encodeName(path));
    }
    FakeDesktop desktop;
    MainWindow window(desktop);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window did not show");
    // Loaded as a user loads a long job: "Load list...".
    const QByteArray list = QFile::encodeName(folder.path()) + "/list.txt";
    ListFile::write(list, photos + paths("2014 Long list", rows - int(photos.size())));
    desktop.fileAnswers.append({ list });
    window.findChild<QAction *>(u"loadListAction"_qs)->trigger();
    QApplication::processEvents();
    auto *name = window.findChild<QLineEdit *>(u"nameEdit"_qs);
    QList<double> times;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClicks(name, u"renamed"_qs);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(name, Qt::Key_Return);
        QApplication::processEvents();
        window.repaint();
        times.append(double(timer.nsecsElapsed()) / 1e6);
        QTest::qWait(20);
    }
    return Bench::median(times);
}

// The longest the window's event loop is held, from the call that hands the paths over until they are all
// in: the gaps between the turns of a timer that fires every millisecond.
double longestHoldMilliseconds(MainWindow &window, const std::function<void()> &handOver)
{
    QElapsedTimer sinceLastTurn;
    double longest = 0;
    QTimer turns;
    // A turn every millisecond: the measure itself must not keep a core busy that the load would use, as
    // an idle window does not.
    turns.setTimerType(Qt::PreciseTimer);
    turns.setInterval(1);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        longest = std::max(longest, double(sinceLastTurn.nsecsElapsed()) / 1e6);
        sinceLastTurn.restart();
    });
    turns.start();
    sinceLastTurn.start();
    handOver();
    QEventLoop waiting;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window.listingFolders())
            waiting.quit();
    });
    poll.start(5);
    waiting.exec();
    longest = std::max(longest, double(sinceLastTurn.nsecsElapsed()) / 1e6);
    return longest;
}

// "Load list..." of a list file of a million paths, through the window: until all are listed and the first
// is shown, and the longest the window's event loop is held meanwhile; best of three.
void printLongListRows()
{
    FakeDesktop desktop;
    MainWindow window(desktop);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window did not show");
    QTemporaryDir folder;
    const QByteArray listPath = QFile::encodeName(folder.path()) + "/long.txt";
    ListFile::write(listPath, paths("2016 Long list", 1000000));
    double allIn = 1e300;
    double hold = 1e300;
    for (int run = 0; run < 3; ++run) {
        desktop.fileAnswers.append({ listPath });
        QElapsedTimer loading;
        loading.start();
        const double held = longestHoldMilliseconds(
            window, [&] { window.findChild<QAction *>(u"loadListAction"_qs)->trigger(); });
        const double all = double(loading.nsecsElapsed()) / 1e6;
        if (window.naming().photos().count() != 1000000)
            qFatal("the list file is not all listed");
        allIn = std::min(allIn, all);
        hold = std::min(hold, held);
    }
    Bench::printRow(QStringLiteral("load a list file of 1,000,000 paths through the window, all listed"),
                    Bench::milliseconds(allIn), QStringLiteral("<= 300 ms"), allIn <= 300,
                    QStringLiteral("x %1; best of 3").arg(allIn / 300, 0, 'f', 2));
    Bench::printRow(QStringLiteral("load a list file of 1,000,000 paths, longest GUI wait meanwhile"),
                    Bench::milliseconds(hold), QStringLiteral("<= 50 ms"), hold <= 50,
                    QStringLiteral("x %1; best of 3").arg(hold / 50, 0, 'f', 2));

    // A camera's shots, each a RAW and its JPEG: half the rows go along with the other half.
    QTemporaryDir shots;
    QList<QByteArray> pairs;
    for (int shot = 0; shot < 50000; ++shot) {
        for (const char *extension : { ".CR2", ".JPG" }) {
            pairs.append(QFile::encodeName(shots.path()) + "/IMG_" + QByteArray::number(shot) + extension);
            QFile file(QFile::decodeName(pairs.last()));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot write the folder");
        }
    }
    const QByteArray pairsPath = QFile::encodeName(folder.path()) + "/pairs.txt";
    ListFile::write(pairsPath, pairs);
    double pairsIn = 1e300;
    for (int run = 0; run < 3; ++run) {
        desktop.fileAnswers.append({ pairsPath });
        QElapsedTimer loading;
        loading.start();
        longestHoldMilliseconds(window,
                                [&] { window.findChild<QAction *>(u"loadListAction"_qs)->trigger(); });
        pairsIn = std::min(pairsIn, double(loading.nsecsElapsed()) / 1e6);
        if (window.naming().photos().count() != 50000)
            qFatal("the shots are not one row each");
    }
    Bench::printRow(QStringLiteral("load a list file of 50,000 RAW+JPEG shots (files), one row each"),
                    Bench::milliseconds(pairsIn), QStringLiteral("<= 300 ms"), pairsIn <= 300,
                    QStringLiteral("best of 3"));
}

double addingTime(int listed, int added)
{
    const QList<QByteArray> existing = paths("2010 Trip to the beach", listed);
    const QList<QByteArray> fresh = paths("2011 Família em Belém", added);
    PhotoList list;
    list.appendAbsent(existing);
    QElapsedTimer timer;
    timer.start();
    list.appendAbsent(fresh);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    // Figures from another locale than the one asked for would mislead: collation decides the cost.
    if (!std::setlocale(LC_ALL, ""))
        qFatal("the locale the environment names cannot be loaded");
    // "--reading N": reads and takes a list file of N paths five times and ends, for a profiler.
    if (argc == 3 && qstrcmp(argv[1], "--reading") == 0) {
        QTemporaryDir folder;
        const QByteArray listPath = QFile::encodeName(folder.path()) + "/long.txt";
        ListFile::write(listPath, paths("2016 Long list", QByteArray(argv[2]).toInt()));
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer reading;
            reading.start();
            NamingSession::readList(listPath);
            std::printf("%.0f ms\n", double(reading.nsecsElapsed()) / 1e6);
        }
        return 0;
    }
    // "--adding N": adds N paths to a list of N once and ends, for counting its instructions.
    if (argc == 3 && qstrcmp(argv[1], "--adding") == 0) {
        const int count = QByteArray(argv[2]).toInt();
        addingTime(count, count);
        return 0;
    }
    QApplication application(argc, argv);
    const QString locale = QString::fromLatin1(std::setlocale(LC_COLLATE, nullptr));
    // The table is headed with the locale asked for; one that is not in effect fails here, loudly.
    const QString asked = QString::fromLocal8Bit(qgetenv("LC_ALL"));
    if (!asked.isEmpty() && locale != asked)
        qFatal("the table is for %s, but the locale in effect is %s", qPrintable(asked), qPrintable(locale));

    Bench::printHeading(QStringLiteral("Photo list, locale %1").arg(locale));
    // The two sizes take turns, so that both meet the machine in the same state; medians of seven.
    QList<double> fiftyThousands, hundredThousands;
    for (int run = 0; run < 7; ++run) {
        fiftyThousands.append(addingTime(50000, 50000));
        hundredThousands.append(addingTime(100000, 100000));
    }
    const double fiftyThousand = Bench::median(fiftyThousands);
    const double hundredThousand = Bench::median(hundredThousands);
    Bench::printRow(QStringLiteral("add 100,000 new paths to a list of 100,000, wall"),
                    Bench::milliseconds(hundredThousand), QStringLiteral("<= 500 ms"),
                    hundredThousand <= 500);
    // Shown, not judged: the larger table misses the cache more often, which is no work that grows faster
    // than the paths. The instructions counted below are what must double.
    const double growth = hundredThousand / fiftyThousand;
    Bench::printRow(QStringLiteral("add 100,000 to 100,000 / 50,000 to 50,000, wall"),
                    QStringLiteral("x %1").arg(growth, 0, 'f', 2), QStringLiteral("-"), std::nullopt,
                    QStringLiteral("%1 for 50,000; the instructions counted below are judged")
                        .arg(Bench::milliseconds(fiftyThousand)));

    // "--long-list": the load of a list file of a million through the window alone.
    if (QCoreApplication::arguments().contains(u"--long-list"_qs)) {
        printLongListRows();
        return 0;
    }
    {
        // Through the window: 20,000 paths handed over by a later start, and a list file of a million.
        FakeDesktop desktop;
        MainWindow window(desktop);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the window did not show");
        QTemporaryDir folder;
        QList<QByteArray> handed;
        for (int i = 0; i < 20000; ++i)
            handed.append(QFile::encodeName(folder.path()) + "/handed_" + QByteArray::number(i) + ".jpg");
        for (const QByteArray &path : handed) {
            QFile file(QFile::decodeName(path));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot write the folder");
        }
        const double handOver = longestHoldMilliseconds(window, [&] { window.openFromAnotherStart(handed); });
        if (window.naming().photos().count() != 20000)
            qFatal("the paths handed over are not all listed");
        Bench::printRow(QStringLiteral("20,000 paths handed over by a later start, longest GUI wait"),
                        Bench::milliseconds(handOver), QStringLiteral("<= 50 ms"), handOver <= 50);
        const QByteArray listPath = QFile::encodeName(folder.path()) + "/handed-over.txt";
        ListFile::write(listPath, paths("2015 Handed over", 1000000));
        desktop.fileAnswers.append({ listPath });
        QElapsedTimer loading;
        loading.start();
        const double listLoad = longestHoldMilliseconds(
            window, [&] { window.findChild<QAction *>(u"loadListAction"_qs)->trigger(); });
        if (window.naming().photos().count() != 1000000)
            qFatal("the list file is not all listed");
        Bench::printRow(
            QStringLiteral("load a list file of 1,000,000 paths, longest GUI wait"),
            Bench::milliseconds(listLoad), QStringLiteral("<= 50 ms"), listLoad <= 50,
            QStringLiteral("all in after %1").arg(Bench::milliseconds(loading.nsecsElapsed() / 1e6)));
    }

    printLongListRows();

    const QList<QByteArray> listed = paths("2010 Trip to the beach", 100000);
    PhotoList repeatList;
    repeatList.appendAbsent(listed);
    const double repeats = Bench::bestMilliseconds(3, {}, [&] { repeatList.appendAbsent(listed); });
    Bench::printRow(QStringLiteral("add 100,000 paths that are all listed already, wall"),
                    Bench::milliseconds(repeats), QStringLiteral("<= 500 ms"), repeats <= 500);

    // The list box with 100,000 rows: filling it while shown, and a jump to the end with its repaint.
    NamingSession session;
    PhotoList &shownList = session.photos();
    PhotoListView view;
    view.setModel(&shownList);
    view.useSelection(session.selection());
    view.resize(229, 487);
    view.show();
    const double filling = Bench::bestMilliseconds(1, {}, [&] {
        shownList.appendAbsent(paths("2012", 100000));
        QApplication::processEvents();
    });
    Bench::printRow(QStringLiteral("add 100,000 rows to the list box on screen, wall"),
                    Bench::milliseconds(filling), QStringLiteral("<= 500 ms"), filling <= 500);
    int row = 0;
    const double scrolling = Bench::bestMilliseconds(20, {}, [&] {
        row = (row + 37919) % 100000;
        session.selectRow(row);
        view.viewport()->repaint();
    });
    Bench::printRow(QStringLiteral("select a far row of 100,000 and repaint, best of 20"),
                    Bench::milliseconds(scrolling), QStringLiteral("<= 16 ms"), scrolling <= 16);

    // A list file of a million paths: saved, loaded, put in the list box, and the first lookup after it.
    QTemporaryDir folder;
    const QByteArray listPath = QFile::encodeName(folder.path()) + "/million.txt";
    const QList<QByteArray> million = paths("2013 Everything", 1000000);
    const double saving = Bench::bestMilliseconds(3, {}, [&] { ListFile::write(listPath, million); });
    Bench::printRow(QStringLiteral("save a list file of 1,000,000 paths, best of 3"),
                    Bench::milliseconds(saving), QStringLiteral("<= 300 ms"), saving <= 300);
    QList<QByteArray> loaded;
    const double loading = Bench::bestMilliseconds(3, {}, [&] { loaded = ListFile::read(listPath); });
    Bench::printRow(QStringLiteral("load a list file of 1,000,000 paths, best of 3"),
                    Bench::milliseconds(loading), QStringLiteral("<= 300 ms"), loading <= 300);
    const double showing = Bench::bestMilliseconds(3, {}, [&] {
        shownList.replaceAll(loaded);
        session.selectRow(0);
        QApplication::processEvents();
        view.viewport()->repaint();
    });
    Bench::printRow(QStringLiteral("put 1,000,000 loaded paths in the list box, best of 3"),
                    Bench::milliseconds(showing), QStringLiteral("<= 300 ms"), showing <= 300);
    // "Add images..." right after such a load: the lookup is still being built on another thread, and the
    // photo chosen waits for it, not the window. How long until it is listed is shown beside.
    QElapsedTimer sinceAdding;
    const double adding = Bench::bestMilliseconds(1, {}, [&] {
        sinceAdding.start();
        session.addChosen({ "/elsewhere/new.jpg" });
    });
    Bench::printRow(QStringLiteral("add a photo at once after that load, GUI wait"),
                    Bench::milliseconds(adding), QStringLiteral("<= 50 ms"), adding <= 50,
                    QStringLiteral("tested when the lookup is built"));
    // Waited for asleep: an event loop that spins would take the time of the thread building the lookup.
    QEventLoop waiting;
    QObject::connect(&shownList, &QAbstractItemModel::rowsInserted, &waiting, &QEventLoop::quit);
    QTimer::singleShot(20000, &waiting, [] { qFatal("the photo added was never listed"); });
    if (shownList.count() == int(loaded.size()))
        waiting.exec();
    const double listedAfter = double(sinceAdding.nsecsElapsed()) / 1e6;
    if (shownList.count() != int(loaded.size()) + 1
        || shownList.at(int(loaded.size())) != "/elsewhere/new.jpg")
        qFatal("the photo added is not the last row");
    Bench::printRow(QStringLiteral("the photo added at once after that load, listed after"),
                    Bench::milliseconds(listedAfter), QStringLiteral("-"), std::nullopt,
                    QStringLiteral("the window is free meanwhile"));
    shownList.replaceAll(loaded);
    QThread::sleep(2);
    const double laterLookup
        = Bench::bestMilliseconds(1, {}, [&] { shownList.contains("/elsewhere/new.jpg"); });
    Bench::printRow(QStringLiteral("first duplicate test 2 s after that load, GUI wait"),
                    Bench::milliseconds(laterLookup), QStringLiteral("<= 50 ms"), laterLookup <= 50,
                    QStringLiteral("the lookup was built meanwhile"));

    const double keystroke = keystrokeWithCaptionMilliseconds(10000);
    Bench::printRow(
        QStringLiteral("a key in the name box, caption of the new name included, folder of 10,000"),
        Bench::milliseconds(keystroke), QStringLiteral("<= 1 ms"), keystroke <= 1,
        QStringLiteral("median of 40 keys"));

    // The naming loop with a long list: a removed row must not make the list box lay out every row again.
    const double few = renameAndNextMilliseconds(16);
    const double millionRows = renameAndNextMilliseconds(1000000);
    Bench::printRow(QStringLiteral("rename + next photo, 16 rows listed, median"), Bench::milliseconds(few),
                    QStringLiteral("-"), std::nullopt);
    Bench::printRow(QStringLiteral("rename + next photo, 1,000,000 rows listed, median"),
                    Bench::milliseconds(millionRows), QStringLiteral("<= 16 rows + 8 ms"),
                    millionRows <= few + 8, QStringLiteral("+ %1 ms").arg(millionRows - few, 0, 'f', 1));
    return 0;
}
