#include "Failure.h"
#include "Fixtures.h"
#include "HeifBoxes.h"
#include "HostileImages.h"
#include "PictureLoader.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <ctime>

namespace {

const PreviewFit::DecodeTarget Preview { { 650, 487 }, true, true };

// In a process of its own, so that its time and peak memory are this file's alone: prints the
// milliseconds of processor time (which another busy process on the machine does not stretch), the rise
// of the peak resident size in kilobytes, and what the user would see.
int loadInThisProcess(const QByteArray &path)
{
    const qint64 idle = Fixtures::peakKilobytes();
    const std::clock_t started = std::clock();
    QString outcome;
    try {
        const Picture picture = PictureLoader::load(path, Preview);
        outcome = u"picture %1 x %2"_qs.arg(picture.size.width()).arg(picture.size.height());
    } catch (const Failure &failure) {
        outcome = u"message: "_qs + failure.message();
    }
    const qint64 milliseconds = qint64(std::clock() - started) * 1000 / CLOCKS_PER_SEC;
    QTextStream(stdout) << milliseconds << ' ' << (Fixtures::peakKilobytes() - idle) << ' ' << outcome
                        << Qt::endl;
    return 0;
}

} // namespace

class TestHostileImages : public QObject
{
    Q_OBJECT

private slots:
    void endsQuicklyWithAMessageOrAPicture_data();
    void endsQuicklyWithAMessageOrAPicture();

private:
    Fixtures::TemporaryFolder m_folder;
};

void TestHostileImages::endsQuicklyWithAMessageOrAPicture_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("expected"); // empty when either a message or a picture will do
    QTest::addColumn<bool>("hostile"); // hostile files are held to the time and memory bounds
    for (const HostileImages::Case &hostile : HostileImages::all() + HostileImages::aroundTheMemoryBound())
        QTest::newRow(hostile.name.constData())
            << Fixtures::writeFile(m_folder.path(), hostile.name, hostile.content)
            << (hostile.message.isEmpty() ? QString() : u"message: "_qs + hostile.message) << true;
    // A large picture that compresses very well is no bomb: it is shown.
    QImage flat(8000, 6000, QImage::Format_Grayscale8);
    flat.fill(128);
    QTest::newRow("large flat picture")
        << Fixtures::writeFile(m_folder.path(), "flat.png", Fixtures::encodedImage(flat, "png"))
        << u"picture 8000 x 6000"_qs << false;
    // The grid and the overlay the files around the bound are made as, at the size of their one tile: shown.
    for (const QByteArray type : { "grid", "iovl" })
        QTest::newRow(type + " of its tile's size")
            << Fixtures::writeFile(m_folder.path(), type + ".heic", HeifBoxes::derivedHeic(type, { 64, 48 }))
            << u"picture 64 x 48"_qs << false;
}

void TestHostileImages::endsQuicklyWithAMessageOrAPicture()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, expected);
    QFETCH(bool, hostile);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), { u"--load"_qs, QFile::decodeName(path) });
    QVERIFY2(child.waitForFinished(30000), "the load did not end");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    const QStringList report = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u' ');
    QVERIFY2(report.size() >= 3, qPrintable(report.join(u' ')));
    const QString outcome = report.mid(2).join(u' ');
    // Generous bounds that catch a decoder filling memory or spinning on a hostile file, not a measure of
    // speed; an honest large picture only has to be shown.
    if (hostile) {
        QVERIFY2(report[0].toInt() < 1000, qPrintable(u"took %1 ms: "_qs.arg(report[0]) + outcome));
        QVERIFY2(report[1].toLongLong() < 300 * 1024,
                 qPrintable(u"took %1 kB: "_qs.arg(report[1]) + outcome));
    }
    QVERIFY(outcome.startsWith(u"picture "_qs)
            || (outcome.startsWith(u"message: "_qs) && outcome.size() > 9));
    if (!expected.isEmpty())
        QCOMPARE(outcome, expected);
}

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--load") == 0)
        return loadInThisProcess(QFile::encodeName(QString::fromLocal8Bit(argv[2])));
    TestHostileImages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostileimages.moc"
