#include "Companions.h"
#include "DecodeWorker.h"
#include "Failure.h"
#include "Fixtures.h"
#include "FolderScan.h"
#include "MainWindowFixture.h"
#include "PictureLoader.h"
#include "PlayingTime.h"
#include "Videos.h"
#include "decoders/Decoders.h"
#include "platform/FileSystem.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <cstdlib>
#include <ctime>

// Videos, shown by a frame: listed from folders as photos are, their live-photo videos left with their
// pictures, a frame from a tenth of the way in, upright, with the duration and the day made, and every
// hostile file ended with a reason.
class TestVideos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void listedFromAFolderWithoutLivePhotoVideos();
    void aVideoTakesItsSubtitlesAlong();
    void aFrameFromATenthOfTheWayIn_data();
    void aFrameFromATenthOfTheWayIn();
    void aBlackFrameGivesWayToTheNextThatIsNot_data();
    void aBlackFrameGivesWayToTheNextThatIsNot();
    void turnedAsTheVideoSays_data();
    void turnedAsTheVideoSays();
    void theDayMadeOnThisComputersCalendar();
    void playingTime_data();
    void playingTime();
    void hostileVideosGiveAReason_data();
    void hostileVideosGiveAReason();
    void anEndlessStreamEndsWithAReason();
    void aDecodeCalledOffStopsReading();
    void decodedAheadAsAPhotoIs();
    void renamedAsAPhotoIsWithItsDurationShown();

private:
    QString folder() const { return m_folder->path(); }
    std::unique_ptr<Fixtures::TemporaryFolder> m_folder;
};

namespace {

// The colour of a frame's middle, and whether it is the one meant (encoded colours stray a little).
bool looksLike(QRgb pixel, QColor colour)
{
    return std::abs(qRed(pixel) - colour.red()) < 48 && std::abs(qGreen(pixel) - colour.green()) < 48
        && std::abs(qBlue(pixel) - colour.blue()) < 48;
}

QRgb middleOf(const QImage &image)
{
    return image.pixel(image.width() / 2, image.height() / 2);
}

// A live stream in Matroska, as a camera sends it, that never ends: its one video track's frames are
// raw 16 x 16 grey, and every block after the header is too short to be one. Raises the flag, if given,
// once it has given this many bytes.
class EndlessStream : public QIODevice
{
public:
    EndlessStream(QByteArray header, std::atomic<bool> *cancelled = nullptr, qint64 cancelledAfter = 0)
        : m_header(std::move(header))
        , m_cancelled(cancelled)
        , m_cancelledAfter(cancelledAfter)
    {
        m_header += QByteArray::fromHex("1F43B67501FFFFFFFFFFFFFFE78100");
        // A block of 100 bytes of picture, not a frame's 256.
        m_block = QByteArray::fromHex("A3E881000080") + QByteArray(100, '\x7f');
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return qint64(1) << 40; }
    qint64 given() const { return m_given; }

protected:
    qint64 readData(char *data, qint64 most) override
    {
        for (qint64 done = 0; done < most; ++done) {
            const qint64 at = pos() + done;
            data[done]
                = at < m_header.size() ? m_header[at] : m_block[(at - m_header.size()) % m_block.size()];
        }
        m_given += most;
        if (m_cancelled && m_given > m_cancelledAfter)
            *m_cancelled = true;
        return most;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_header;
    QByteArray m_block;
    std::atomic<bool> *m_cancelled;
    qint64 m_cancelledAfter;
    qint64 m_given = 0;
};

// The header of a live Matroska stream of raw 16 x 16 grey frames, up to its first cluster.
QByteArray liveStreamHeader(const QString &folder)
{
    const QByteArray live = Videos::make(folder, u"live.mkv"_qs, u"color=gray:s=16x16:r=10:d=0.1"_qs,
                                         { u"-c:v"_qs, u"rawvideo"_qs, u"-pix_fmt"_qs, u"gray"_qs,
                                           u"-live"_qs, u"1"_qs, u"-f"_qs, u"matroska"_qs });
    QFile file(QFile::decodeName(live));
    if (live.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    return content.left(content.indexOf(QByteArray::fromHex("1F43B675")));
}

} // namespace

void TestVideos::initTestCase()
{
    // The day a video was made is on this computer's calendar: the tests' is UTC.
    qputenv("TZ", "UTC");
    tzset();
}

void TestVideos::init()
{
    m_folder = std::make_unique<Fixtures::TemporaryFolder>();
}

void TestVideos::listedFromAFolderWithoutLivePhotoVideos()
{
    for (const char *name :
         { "IMG_0120.JPG", "IMG_0120.MOV", "IMG_0121.heic", "img_0121.mp4", "VID_10.mp4", "VID_9.MKV",
           "clip.webm", "film.avi", "phone.3gp", "shop.m4v", "alone.mov", "notes.txt", "VID_9.srt" })
        Fixtures::writeFile(folder(), name, "x");
    const QByteArray prefix = m_folder->bytes() + '/';
    // In natural order with the photos; each live photo's video is left to go with its picture.
    QCOMPARE(FolderScan::picturesIn(m_folder->bytes()),
             QList<QByteArray>({ prefix + "alone.mov", prefix + "clip.webm", prefix + "film.avi",
                                 prefix + "IMG_0120.JPG", prefix + "IMG_0121.heic", prefix + "phone.3gp",
                                 prefix + "shop.m4v", prefix + "VID_9.MKV", prefix + "VID_10.mp4" }));
    QCOMPARE(Companions::of(prefix + "IMG_0120.JPG"), QList<QByteArray>({ prefix + "IMG_0120.MOV" }));
    QCOMPARE(Companions::of(prefix + "IMG_0121.heic"), QList<QByteArray>({ prefix + "img_0121.mp4" }));
}

void TestVideos::aVideoTakesItsSubtitlesAlong()
{
    for (const char *name :
         { "VID_1.mp4", "VID_1.srt", "VID_1.xmp", "VID_1.mp4.xmp", "VID_1.jpg", "VID_1.aae", "VID_1.mkv" })
        Fixtures::writeFile(folder(), name, "x");
    const QByteArray prefix = m_folder->bytes() + '/';
    // Its sidecars and subtitles; a picture or another video of the same name is a file of its own.
    QCOMPARE(Companions::of(prefix + "VID_1.mp4"),
             QList<QByteArray>({ prefix + "VID_1.mp4.xmp", prefix + "VID_1.srt", prefix + "VID_1.xmp" }));
    // The picture takes its live photo's video, never a video of another kind or the subtitles.
    QCOMPARE(Companions::of(prefix + "VID_1.jpg"),
             QList<QByteArray>({ prefix + "VID_1.aae", prefix + "VID_1.mp4", prefix + "VID_1.xmp" }));
}

void TestVideos::aFrameFromATenthOfTheWayIn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("options");
    const QStringList h264 { u"-c:v"_qs, u"libx264"_qs, u"-preset"_qs, u"ultrafast"_qs };
    const QStringList mpeg4 { u"-c:v"_qs, u"mpeg4"_qs, u"-q:v"_qs, u"2"_qs };
    QTest::newRow("MP4, H.264") << u"clip.mp4"_qs << h264;
    QTest::newRow("MOV, MPEG-4, a key frame each second")
        << u"clip.MOV"_qs << mpeg4 + QStringList { u"-g"_qs, u"10"_qs };
    QTest::newRow("M4V") << u"clip.m4v"_qs << h264;
    QTest::newRow("3GP") << u"clip.3gp"_qs << mpeg4;
    QTest::newRow("MKV") << u"clip.mkv"_qs << h264;
    QTest::newRow("WebM, VP8") << u"clip.webm"_qs
                               << QStringList { u"-c:v"_qs,     u"libvpx"_qs, u"-deadline"_qs,
                                                u"realtime"_qs, u"-b:v"_qs,   u"200k"_qs };
    QTest::newRow("AVI") << u"clip.avi"_qs << mpeg4;
}

void TestVideos::aFrameFromATenthOfTheWayIn()
{
    QFETCH(QString, name);
    QFETCH(QStringList, options);
    // Four seconds: the first frame black, the next red, from the third green, past a tenth of the way in.
    const QByteArray clip = Videos::make(
        folder(), name, Videos::colourRuns({ { u"black"_qs, 1 }, { u"red"_qs, 1 }, { u"lime"_qs, 38 } }),
        options);
    QVERIFY(!clip.isEmpty());
    const Picture picture = PictureLoader::load(clip, { QSize(32, 24), true, true });
    QCOMPARE(picture.size, QSize(64, 48));
    // Decoded at the size it is drawn at, by the same rule as a photo's.
    QCOMPARE(picture.image.size(), QSize(32, 24));
    QVERIFY2(looksLike(middleOf(picture.image), Qt::green),
             qPrintable(QColor(middleOf(picture.image)).name()));
    QVERIFY(picture.duration);
    // An AVI counts its frames from the first one's start to the last one's.
    QVERIFY2(std::abs(picture.duration->count() - 4000) <= 150,
             qPrintable(QString::number(picture.duration->count())));
}

void TestVideos::aBlackFrameGivesWayToTheNextThatIsNot_data()
{
    QTest::addColumn<int>("blackFrames");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("black to past a tenth") << 10 << QColor(Qt::blue);
    QTest::newRow("one black frame of two") << 1 << QColor(Qt::blue);
    QTest::newRow("all black") << 20 << QColor(Qt::black);
}

void TestVideos::aBlackFrameGivesWayToTheNextThatIsNot()
{
    QFETCH(int, blackFrames);
    QFETCH(QColor, shown);
    QList<std::pair<QString, int>> runs { { u"black"_qs, blackFrames } };
    const int frames = blackFrames == 1 ? 2 : 20;
    if (frames > blackFrames)
        runs.append({ u"blue"_qs, frames - blackFrames });
    const QByteArray clip = Videos::make(folder(), u"fade.mp4"_qs, Videos::colourRuns(runs),
                                         { u"-c:v"_qs, u"libx264"_qs, u"-preset"_qs, u"ultrafast"_qs });
    QVERIFY(!clip.isEmpty());
    const Picture picture = PictureLoader::load(clip);
    QVERIFY2(looksLike(middleOf(picture.image), shown), qPrintable(QColor(middleOf(picture.image)).name()));
}

void TestVideos::turnedAsTheVideoSays_data()
{
    QTest::addColumn<int>("rotate");
    QTest::addColumn<QSize>("upright");
    QTest::newRow("a quarter clockwise") << 90 << QSize(24, 32);
    QTest::newRow("half a turn") << 180 << QSize(32, 24);
    QTest::newRow("a quarter anticlockwise") << 270 << QSize(24, 32);
}

void TestVideos::turnedAsTheVideoSays()
{
    QFETCH(int, rotate);
    QFETCH(QSize, upright);
    // Red on the left, blue on the right, as stored; the display matrix says how it is turned.
    const QByteArray stored = Videos::make(
        folder(), u"stored.mp4"_qs, u"color=red:s=32x24:r=10:d=0.5,drawbox=x=16:w=16:h=24:c=blue:t=fill"_qs,
        { u"-c:v"_qs, u"mpeg4"_qs, u"-q:v"_qs, u"2"_qs });
    QVERIFY(!stored.isEmpty());
    QVERIFY(Videos::ffmpeg(folder(),
                           { u"-i"_qs, u"stored.mp4"_qs, u"-c"_qs, u"copy"_qs, u"-metadata:s:v:0"_qs,
                             u"rotate=%1"_qs.arg(rotate), u"turned.mov"_qs }));
    // ffmpeg's own player turns it as the reference.
    QVERIFY(
        Videos::ffmpeg(folder(), { u"-i"_qs, u"turned.mov"_qs, u"-frames:v"_qs, u"1"_qs, u"turned.png"_qs }));
    const QImage reference(folder() + u"/turned.png"_qs);
    QCOMPARE(reference.size(), upright);

    const Picture picture = PictureLoader::load(m_folder->bytes() + "/turned.mov");
    QCOMPARE(picture.size, upright);
    QCOMPARE(picture.image.size(), upright);
    for (const QPoint corner : { QPoint(2, 2), QPoint(upright.width() - 3, upright.height() - 3) }) {
        const QColor expected = reference.pixelColor(corner);
        QVERIFY2(looksLike(picture.image.pixel(corner), expected), qPrintable(expected.name()));
    }
}

void TestVideos::theDayMadeOnThisComputersCalendar()
{
    const QByteArray clip = Videos::make(
        folder(), u"made.mkv"_qs, Videos::colourRuns({ { u"white"_qs, 2 } }),
        { u"-c:v"_qs, u"mpeg4"_qs, u"-metadata"_qs, u"creation_time=2024-07-14T23:30:00Z"_qs });
    QVERIFY(!clip.isEmpty());
    QCOMPARE(PictureLoader::load(clip).taken, QDate(2024, 7, 14));
    // A video that records no day gives none.
    const QByteArray undated = Videos::make(
        folder(), u"undated.avi"_qs, Videos::colourRuns({ { u"white"_qs, 2 } }), { u"-c:v"_qs, u"mpeg4"_qs });
    QVERIFY(!clip.isEmpty());
    QCOMPARE(PictureLoader::load(undated).taken, std::nullopt);
}

void TestVideos::playingTime_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a moment") << qint64(200) << u"0:01"_qs;
    QTest::newRow("rounded down") << qint64(7499) << u"0:07"_qs;
    QTest::newRow("rounded up") << qint64(59500) << u"1:00"_qs;
    QTest::newRow("minutes") << qint64(754000) << u"12:34"_qs;
    QTest::newRow("hours") << qint64(3723000) << u"1:02:03"_qs;
}

void TestVideos::playingTime()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, shown);
    QCOMPARE(PlayingTime::forDisplay(std::chrono::milliseconds(milliseconds)), shown);
}

void TestVideos::hostileVideosGiveAReason_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("zero-length") << u"empty.mp4"_qs << u"This video file is empty."_qs;
    QTest::newRow("cut short before its index") << u"cut.mp4"_qs << u"This video cannot be read."_qs;
    QTest::newRow("cut short after its header")
        << u"cut.mkv"_qs << u"This video holds no picture to show."_qs;
    QTest::newRow("not what its name says") << u"picture.webm"_qs << u"Wrong image format"_qs;
    QTest::newRow("frames larger than the memory bound")
        << u"huge.avi"_qs << u"This picture is 60000 x 60000 pixels, too large to show."_qs;
    // Their pixels fit in 64 bits, the bytes the decode holds for them do not.
    QTest::newRow("frames whose bytes pass 64 bits")
        << u"huger.avi"_qs << u"This picture is 1073741824 x 1073741824 pixels, too large to show."_qs;
}

void TestVideos::hostileVideosGiveAReason()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QString path = folder() + u'/' + name;
    if (name == u"empty.mp4"_qs) {
        Fixtures::writeFile(folder(), "empty.mp4", {});
    } else if (name == u"picture.webm"_qs) {
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(path, "png"));
    } else {
        // Raw frames: an AVI's header says their size, which is all the decode looks at before it allocates.
        const bool raw = name == u"huge.avi"_qs || name == u"huger.avi"_qs;
        const quint32 side = name == u"huger.avi"_qs ? 1u << 30 : 60000;
        const QByteArray clip = Videos::make(
            folder(), u"whole."_qs + QFileInfo(name).suffix(), Videos::colourRuns({ { u"red"_qs, 3 } }),
            raw ? QStringList { u"-c:v"_qs, u"rawvideo"_qs } : QStringList { u"-c:v"_qs, u"mpeg4"_qs });
        QVERIFY(!clip.isEmpty());
        QFile whole(QFile::decodeName(clip));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QByteArray content = whole.readAll();
        if (raw) {
            // The stream's format block and the file's main header both say the side twice.
            const qsizetype format = content.indexOf("strf");
            const qsizetype header = content.indexOf("avih");
            QVERIFY(format > 0 && header > 0);
            content.replace(format + 12, 8, Fixtures::le32(side) + Fixtures::le32(side));
            content.replace(header + 40, 8, Fixtures::le32(side) + Fixtures::le32(side));
        } else if (name.endsWith(u".mp4"_qs)) {
            // Its index is written after the frames.
            content.truncate(content.indexOf("moov") - 4);
        } else {
            content.truncate(content.indexOf(QByteArray::fromHex("1F43B675")) + 12);
        }
        Fixtures::writeFile(folder(), name.toUtf8(), content);
    }
    try {
        PictureLoader::load(QFile::encodeName(path));
        QFAIL("the video was shown");
    } catch (const Failure &failure) {
        QVERIFY2(failure.message().startsWith(reason), qPrintable(failure.message()));
    }
}

void TestVideos::anEndlessStreamEndsWithAReason()
{
    const QByteArray header = liveStreamHeader(folder());
    QVERIFY(!header.isEmpty());
    EndlessStream stream(header);
    const Decoders::SizeCheck check = [](QSize, qint64) {
    };
    try {
        Decoders::video(stream, {}, check, nullptr);
        QFAIL("a frame was shown");
    } catch (const Failure &failure) {
        // Once it has read as many blocks as a video's frame may take to find, not when time runs out.
        QCOMPARE(failure.message(), u"This video holds no picture to show."_qs);
    }
    QVERIFY(stream.given() < qint64(16) << 20);
}

void TestVideos::aDecodeCalledOffStopsReading()
{
    const QByteArray header = liveStreamHeader(folder());
    QVERIFY(!header.isEmpty());
    std::atomic<bool> cancelled = false;
    EndlessStream stream(header, &cancelled, 100 * 1024);
    const Decoders::SizeCheck check = [](QSize, qint64) {
    };
    try {
        Decoders::video(stream, {}, check, &cancelled);
        QFAIL("a frame was shown");
    } catch (const Failure &failure) {
        QCOMPARE(failure.message(), u"The picture is no longer wanted."_qs);
    }
    // What FFmpeg reads ahead at most, past the moment it was called off.
    QVERIFY2(stream.given() < 100 * 1024 + 256 * 1024, qPrintable(QString::number(stream.given())));
}

void TestVideos::decodedAheadAsAPhotoIs()
{
    const QByteArray clip = Videos::make(folder(), u"ahead.mkv"_qs, Videos::colourRuns({ { u"lime"_qs, 5 } }),
                                         { u"-c:v"_qs, u"mpeg4"_qs });
    QVERIFY(!clip.isEmpty());
    DecodeWorker worker;
    const PreviewFit::DecodeTarget target { QSize(32, 24), true, true };
    QList<Picture> decodedAhead;
    connect(&worker, &DecodeWorker::pictureDecoded, this,
            [&](const QByteArray &, const PreviewFit::DecodeTarget &, const Picture &picture) {
                decodedAhead.append(picture);
            });
    worker.prefetch({ clip }, target);
    QTRY_VERIFY(!worker.busy());
    QTRY_COMPARE(decodedAhead.size(), 1);
    QVERIFY(worker.cache().holds(clip, target));
    // Asked for, it is there at once: the frame decoded ahead, with its duration.
    const std::optional<Picture> shown = worker.request(clip, target, std::chrono::milliseconds(0));
    QVERIFY(shown);
    QCOMPARE(shown->image.cacheKey(), decodedAhead.first().image.cacheKey());
    QCOMPARE(shown->duration, std::chrono::milliseconds(500));
}

void TestVideos::renamedAsAPhotoIsWithItsDurationShown()
{
    MainWindowFixture fixture;
    const QString folder = fixture.folder.path();
    const QByteArray clip = Videos::make(
        folder, u"VID_20240714_101500.mp4"_qs, Videos::colourRuns({ { u"lime"_qs, 75 } }),
        { u"-c:v"_qs, u"mpeg4"_qs, u"-metadata"_qs, u"creation_time=2024-07-14T10:15:00Z"_qs });
    QVERIFY(!clip.isEmpty());
    Fixtures::writeFile(folder, "VID_20240714_101500.srt", "1\n00:00:00,000 --> 00:00:01,000\nbeach\n");
    fixture.addImages({ clip });
    fixture.waitForPicture();
    QVERIFY(looksLike(fixture.previewColourAt({ 300, 200 }).rgb(), Qt::green));
    // The line under the video says how long it plays, with the name Return gives once one is typed.
    const auto *caption = fixture.child<QLabel>("newNameCaption");
    QCOMPARE(caption->text(), u"Video, 0:08"_qs);

    fixture.child<QAction>("startWithDateTakenAction")->trigger();
    QLineEdit *nameBox = fixture.box("nameEdit");
    nameBox->selectAll();
    QTest::keyClicks(nameBox, u"beach"_qs);
    QCOMPARE(caption->text(), u"2024-07-14_beach.mp4 + 2024-07-14_beach.srt \u2014 video, 0:08"_qs);
    QTest::keyClick(nameBox, Qt::Key_Return);
    const QByteArray renamed = fixture.folder.bytes() + "/2024-07-14_beach";
    QVERIFY(FileSystem::entryExists(renamed + ".mp4"));
    QVERIFY(FileSystem::entryExists(renamed + ".srt"));
    QVERIFY(!FileSystem::entryExists(clip));

    fixture.child<QAction>("undoAction")->trigger();
    QVERIFY(FileSystem::entryExists(clip));
    QVERIFY(FileSystem::entryExists(fixture.folder.bytes() + "/VID_20240714_101500.srt"));
    QVERIFY(!FileSystem::entryExists(renamed + ".mp4"));
    // The one box said the list was done: no failure on the way.
    QCOMPARE(fixture.desktop.messages.size(), 1);
    QCOMPARE(fixture.desktop.messages[0].text, u"Done:)"_qs);
}

QTEST_MAIN(TestVideos)
#include "tst_videos.moc"
