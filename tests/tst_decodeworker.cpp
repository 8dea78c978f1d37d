#include "CameraFormats.h"
#include "DecodeWorker.h"
#include "Fixtures.h"
#include "PictureCache.h"
#include "PictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

#include <cstdio>
#include <thread>

namespace {

const PreviewFit::DecodeTarget Preview { { 650, 487 }, true, true };

QColor centreOf(const Picture &picture)
{
    return picture.image.pixelColor(picture.image.width() / 2, picture.image.height() / 2);
}

bool near(const QColor &seen, const QColor &expected)
{
    return qAbs(seen.red() - expected.red()) < 8 && qAbs(seen.green() - expected.green()) < 8
        && qAbs(seen.blue() - expected.blue()) < 8;
}

} // namespace

class TestDecodeWorker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void decodesAtTheSizeItIsDrawn_data();
    void decodesAtTheSizeItIsDrawn();
    void usesAPictureDecodedAhead();
    void fileChangedBehindTheProgramsBack_data();
    void fileChangedBehindTheProgramsBack();
    void decodeErrorFoundAheadIsReportedWhenShown_data();
    void decodeErrorFoundAheadIsReportedWhenShown();
    void cacheStaysWithinItsBound();
    void aPictureNotReadyInTimeComesLaterAndItsFailureToo();
    void thePhotoToShowGoesBeforeThePhotosDecodedAhead();
    void aPhotoShownIsReadFromTheFileOpenedForIt_data();
    void aPhotoShownIsReadFromTheFileOpenedForIt();
    void aRegionGoesBeforeThePhotosAheadAndCallsOffNoDecode();
    void aRegionNoLongerWantedIsCalledOff();
    void aRegionIsDecodedAloneWithoutThePhotoWhole();
    void theWholePhotoComesAfterThePhotosAheadAndGoesWithIt();
    void aRegionAskedForWhileThePhotoIsDecodedWholeComesFirst();
    void aRegionTheOneBeforeCoversIsCutFromItWhileThePhotoIsDecodedWhole();
    void theNextStepInAtAFinerReductionIsDecodedAheadBeforeTheWholePhoto();
    void noRegionIsDecodedOnceTheWholePhotoIsDecoded();
    void aRegionAheadGoesOnWhenTheViewAsksForItAndIsCalledOffByAnother();

private:
    QByteArray photo(const QByteArray &name, const QColor &colour) const
    {
        return Fixtures::writeImage(m_folder->path(), name, { 1200, 900 }, colour,
                                    name.endsWith(".jpg") ? "jpeg" : "png");
    }
    void prefetchAndWait(const QList<QByteArray> &paths);
    /// The picture to show now, however long its decode takes.
    Picture pictureNow(const QByteArray &path, const PreviewFit::DecodeTarget &target)
    {
        const std::optional<Picture> picture = m_worker->request(path, target, std::chrono::seconds(60));
        if (!picture)
            QTest::qFail("the picture did not come within a minute", __FILE__, __LINE__);
        return picture.value_or(Picture {});
    }

    /// Shows the photo, asks for it whole at its own size, and a moment later, while that decode runs, for
    /// the region.
    void askForARegionWhileDecodedWhole(const QByteArray &path, QSize own, const PreviewZoom::Region &region)
    {
        pictureNow(path, Preview);
        m_worker->decodeWhole(path, own);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m_worker->decodeRegion(path, region);
    }
    /// A photo of 12 megapixels, large enough that a region of it is decoded apart.
    QByteArray largeJpeg(const QByteArray &name) const
    {
        return Fixtures::writeFile(m_folder->path(), name,
                                   Fixtures::encodedImage({ 4000, 3000 }, Qt::blue, "jpeg"));
    }

    std::unique_ptr<Fixtures::TemporaryFolder> m_folder;
    std::unique_ptr<DecodeWorker> m_worker;
    QList<PreviewZoom::Region> m_regionsDecoded; // the regions the worker handed over, in order
};

void TestDecodeWorker::init()
{
    m_folder = std::make_unique<Fixtures::TemporaryFolder>();
    m_worker = std::make_unique<DecodeWorker>();
    m_regionsDecoded.clear();
    connect(m_worker.get(), &DecodeWorker::regionDecoded, this,
            [this](const QByteArray &, const PreviewZoom::Region &asked,
                   const PictureLoader::DecodedRegion &) { m_regionsDecoded.append(asked); });
}

void TestDecodeWorker::cleanup()
{
    m_worker.reset();
    m_folder.reset();
}

void TestDecodeWorker::prefetchAndWait(const QList<QByteArray> &paths)
{
    m_worker->prefetch(paths, Preview);
    QTRY_VERIFY(!m_worker->busy());
    QCoreApplication::processEvents();
}

void TestDecodeWorker::decodesAtTheSizeItIsDrawn_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QSize>("own");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("JPEG, scaled while decoded")
        << Fixtures::encodedImage({ 4000, 3000 }, Qt::red, "jpeg") << QByteArray("a.jpg") << QSize(4000, 3000)
        << QSize(650, 487);
    QTest::newRow("PNG, scaled after") << Fixtures::encodedImage({ 2000, 1500 }, Qt::red, "png")
                                       << QByteArray("a.png") << QSize(2000, 1500) << QSize(650, 487);
    QTest::newRow("turned JPEG") << Fixtures::jpegWithOrientation({ 4000, 3000 },
                                                                  QImageIOHandler::TransformationRotate90)
                                 << QByteArray("b.jpg") << QSize(3000, 4000) << QSize(365, 487);
    QTest::newRow("smaller than the area") << Fixtures::encodedImage({ 100, 50 }, Qt::red, "png")
                                           << QByteArray("c.png") << QSize(100, 50) << QSize(100, 50);
}

void TestDecodeWorker::decodesAtTheSizeItIsDrawn()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, name);
    QFETCH(QSize, own);
    QFETCH(QSize, decoded);
    const Picture picture
        = PictureLoader::load(Fixtures::writeFile(m_folder->path(), name, content), Preview);
    QCOMPARE(picture.size, own);
    QCOMPARE(picture.image.size(), decoded);
}

void TestDecodeWorker::usesAPictureDecodedAhead()
{
    const QByteArray blue = photo("b.png", Qt::blue);
    QList<Picture> decodedAhead;
    connect(m_worker.get(), &DecodeWorker::pictureDecoded, this,
            [&](const QByteArray &, const PreviewFit::DecodeTarget &, const Picture &picture) {
                decodedAhead.append(picture);
            });
    prefetchAndWait({ blue });
    QCOMPARE(decodedAhead.size(), 1);
    QVERIFY(m_worker->cache().holds(blue, Preview));

    const Picture shown = pictureNow(blue, Preview);
    QCOMPARE(shown.image.cacheKey(), decodedAhead.first().image.cacheKey());
    // Another target is decoded anew.
    const Picture larger = pictureNow(blue, { { 1000, 800 }, true, true });
    QCOMPARE(larger.image.size(), QSize(1000, 750));
}

void TestDecodeWorker::fileChangedBehindTheProgramsBack_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message"); // empty: shown, and red
    QTest::newRow("replaced by another file") << u"replace"_qs << QString();
    QTest::newRow("written over in place") << u"rewrite"_qs << QString();
    QTest::newRow("deleted") << u"delete"_qs << u"Unable to open file \"%1\""_qs;
    QTest::newRow("renamed away") << u"rename"_qs << u"Unable to open file \"%1\""_qs;
}

void TestDecodeWorker::fileChangedBehindTheProgramsBack()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    const QByteArray path = photo("b.png", Qt::blue);
    prefetchAndWait({ path });

    if (change == u"replace") {
        const QByteArray red = photo("red.png", Qt::red);
        QCOMPARE(std::rename(red.constData(), path.constData()), 0);
    } else if (change == u"rewrite") {
        QFile file(QFile::decodeName(path));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Fixtures::encodedImage({ 1200, 901 }, Qt::red, "png"));
    } else if (change == u"delete") {
        QVERIFY(QFile::remove(QFile::decodeName(path)));
    } else {
        QCOMPARE(std::rename(path.constData(), (m_folder->bytes() + "/elsewhere.png").constData()), 0);
    }

    if (message.isEmpty()) {
        const Picture shown = pictureNow(path, Preview);
        QVERIFY2(near(centreOf(shown), Qt::red), qPrintable(centreOf(shown).name()));
    } else {
        QCOMPARE(Fixtures::failureMessageOf([&] { pictureNow(path, Preview); }),
                 message.arg(QFile::decodeName(path)));
    }
}

void TestDecodeWorker::decodeErrorFoundAheadIsReportedWhenShown_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("text named png") << QByteArray("text.png") << QByteArray("hello")
                                    << u"Wrong image format"_qs;
    QTest::newRow("png named jpg") << QByteArray("a.jpg") << Fixtures::encodedImage({ 8, 8 }, Qt::red, "png")
                                   << u"JPEG error"_qs;
    QTest::newRow("unknown extension")
        << QByteArray("notes.txt") << QByteArray("hello") << u"Unknown picture extension"_qs;
}

void TestDecodeWorker::decodeErrorFoundAheadIsReportedWhenShown()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QByteArray path = Fixtures::writeFile(m_folder->path(), name, content);
    prefetchAndWait({ path });
    QCOMPARE(m_worker->cache().count(), 0);
    QCOMPARE(Fixtures::failureMessageOf([&] { pictureNow(path, Preview); }), message);
}

void TestDecodeWorker::cacheStaysWithinItsBound()
{
    QImage image(100, 100, QImage::Format_RGB32);
    const qint64 each = image.sizeInBytes();
    PictureCache cache(3 * each);
    const auto pictureOf = [&](quint64 inode) {
        return Picture { image.copy(), image.size(), { 1, inode, 10, 10 } };
    };
    for (quint64 i = 0; i < 3; ++i)
        cache.insert("/p/" + QByteArray::number(i), Preview, pictureOf(i));
    // Finding the first makes the second the least recently used: the one that goes.
    QVERIFY(cache.find("/p/0", { 1, 0, 10, 10 }, Preview));
    cache.insert("/p/3", Preview, pictureOf(3));
    QCOMPARE(cache.count(), 3);
    QCOMPARE(cache.bytes(), 3 * each);
    QVERIFY(cache.holds("/p/0", Preview));
    QVERIFY(!cache.holds("/p/1", Preview));
    QVERIFY(cache.holds("/p/3", Preview));

    // Another file at the same path is not found, and its stale picture leaves.
    QVERIFY(!cache.find("/p/3", { 1, 99, 10, 10 }, Preview));
    QVERIFY(!cache.holds("/p/3", Preview));

    // A picture larger than the whole bound is not kept.
    QImage huge(400, 400, QImage::Format_RGB32);
    cache.insert("/p/huge", Preview, { huge, huge.size(), {} });
    QVERIFY(!cache.holds("/p/huge", Preview));
    QVERIFY(cache.bytes() <= 3 * each);
}

void TestDecodeWorker::aPictureNotReadyInTimeComesLaterAndItsFailureToo()
{
    // Large enough that its decode takes longer than no time at all.
    const QByteArray large
        = Fixtures::writeImage(m_folder->path(), "large.png", { 3000, 2000 }, Qt::red, "png");
    QByteArray broken = Fixtures::readFile(large);
    broken.truncate(broken.size() / 2);
    const QByteArray cut = Fixtures::writeFile(m_folder->path(), "cut.png", broken);
    QList<QByteArray> decoded;
    QList<std::pair<QByteArray, QString>> failed;
    connect(m_worker.get(), &DecodeWorker::pictureDecoded, this,
            [&](const QByteArray &path, const PreviewFit::DecodeTarget &, const Picture &) {
                decoded.append(path);
            });
    connect(m_worker.get(), &DecodeWorker::decodeFailed, this,
            [&](const QByteArray &path, const QString &message) {
                failed.append({ path, message });
            });

    // Not ready at once: none now, the picture later, from the window's thread.
    QVERIFY(!m_worker->request(large, Preview, std::chrono::milliseconds(0)));
    QTRY_COMPARE(decoded, QList<QByteArray>({ large }));
    // Asked for again, it is there at once.
    const std::optional<Picture> again = m_worker->request(large, Preview, std::chrono::milliseconds(0));
    QVERIFY(again && near(centreOf(*again), Qt::red));

    // A picture asked for that fails says so, once: later, or at once if its decode was that quick.
    bool later = false;
    const QString atOnce = Fixtures::failureMessageOf(
        [&] { later = !m_worker->request(cut, Preview, std::chrono::milliseconds(0)); });
    if (later) {
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed[0].first, cut);
        QVERIFY(!failed[0].second.isEmpty());
    } else {
        QVERIFY(!atOnce.isEmpty());
    }

    // A file that cannot be opened fails at once, whatever the grace.
    QCOMPARE(Fixtures::failureMessageOf([&] {
                 m_worker->request(m_folder->bytes() + "/gone.png", Preview, std::chrono::milliseconds(0));
             }),
             u"Unable to open file \"%1/gone.png\""_qs.arg(m_folder->path()));
}

void TestDecodeWorker::thePhotoToShowGoesBeforeThePhotosDecodedAhead()
{
    // The first photo decoded ahead takes its decoder a good while: the others still wait when the photo
    // to show is asked for.
    const QByteArray slow = Fixtures::writeSlowPicture(m_folder->path(), "slow.png");
    const QByteArray red = photo("red.png", Qt::red);
    const QByteArray green = photo("green.png", Qt::green);
    const QByteArray blue = photo("blue.png", Qt::blue);
    QList<QByteArray> decoded;
    connect(m_worker.get(), &DecodeWorker::pictureDecoded, this,
            [&](const QByteArray &path, const PreviewFit::DecodeTarget &, const Picture &) {
                decoded.append(path);
            });

    m_worker->prefetch({ slow, red, green }, Preview);
    QVERIFY(!m_worker->request(blue, Preview, std::chrono::milliseconds(0)));
    QTRY_VERIFY(!m_worker->busy());
    QCoreApplication::processEvents();
    // The photo to show comes first. The slow decode is called off for it when under way already, or
    // waits behind it when the worker had not taken it yet; the photos ahead follow, in their order.
    QVERIFY(!decoded.isEmpty());
    QCOMPARE(decoded.first(), blue);
    decoded.removeAll(slow);
    QCOMPARE(decoded, QList<QByteArray>({ blue, red, green }));
}

void TestDecodeWorker::aPhotoShownIsReadFromTheFileOpenedForIt_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("holdsPreview");
    QImage red(1600, 1200, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(160, 120, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QTest::newRow("JPEG with a thumbnail")
        << QByteArray("IMG_0042.JPG") << CameraFormats::jpegWithThumbnail(red, blue, 6) << true;
    QTest::newRow("HEIC with a thumbnail")
        << QByteArray("IMG_0043.HEIC")
        << CameraFormats::heif(CameraFormats::redOverBlue({ 640, 480 }), false, 1, 96) << true;
    QTest::newRow("PNG") << QByteArray("a.png") << Fixtures::encodedImage(red, "png") << false;
}

void TestDecodeWorker::aPhotoShownIsReadFromTheFileOpenedForIt()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, holdsPreview);
    const QByteArray path = Fixtures::writeFile(m_folder->path(), name, content);

    // As the window shows a photo: asked for, the preview it holds painted meanwhile, then its picture.
    // The file's name goes at once: nothing opens it again, so neither the preview nor the picture is lost.
    std::optional<Picture> picture = m_worker->request(path, Preview, std::chrono::milliseconds(0));
    QVERIFY(QFile::remove(QFile::decodeName(path)));
    const std::optional<Picture> preview = m_worker->embeddedPreview(path);
    QCOMPARE(preview.has_value(), holdsPreview);
    if (!picture)
        picture = m_worker->wait(path, Preview, std::chrono::seconds(60));
    QVERIFY(picture);
    QVERIFY(!picture->isEmpty());
    if (preview)
        QCOMPARE(preview->source, picture->source);
    // Another photo's preview is not this one's.
    QVERIFY(!m_worker->embeddedPreview(m_folder->bytes() + "/other.jpg"));
}

void TestDecodeWorker::aRegionGoesBeforeThePhotosAheadAndCallsOffNoDecode()
{
    const QByteArray shown = largeJpeg("shown.jpg");
    const QByteArray slow = Fixtures::writeSlowPicture(m_folder->path(), "slow.png");
    const QByteArray red = photo("red.png", Qt::red);
    const QByteArray green = photo("green.png", Qt::green);
    QList<QByteArray> decoded;
    connect(m_worker.get(), &DecodeWorker::pictureDecoded, this,
            [&](const QByteArray &path, const PreviewFit::DecodeTarget &, const Picture &) {
                decoded.append(path);
            });
    std::optional<PictureLoader::DecodedRegion> region;
    connect(
        m_worker.get(), &DecodeWorker::regionDecoded, this,
        [&](const QByteArray &path, const PreviewZoom::Region &, const PictureLoader::DecodedRegion &got) {
            decoded.append("region of " + path);
            region = got;
        });

    // As the window does: the photo shown, the photos ahead of it, then the user looks closer.
    pictureNow(shown, Preview);
    m_worker->prefetch({ slow, red, green }, Preview);
    m_worker->decodeRegion(shown, { QRect(1600, 1200, 640, 480), 0.5 });
    QTRY_VERIFY_WITH_TIMEOUT(!m_worker->busy(), 60000);
    QCoreApplication::processEvents();
    // The decode under way, of the first photo ahead when the worker had taken it already, goes on: it is
    // never called off for a region. The region comes before the photos that waited, which follow in order.
    QVERIFY(decoded.contains(slow));
    decoded.removeAll(slow);
    QCOMPARE(decoded, QList<QByteArray>({ "region of " + shown, red, green }));
    QVERIFY(region);
    QCOMPARE(region->part, QRect(1600, 1200, 640, 480));
    QCOMPARE(region->picture.image.size(), QSize(320, 240));
    QVERIFY(near(region->picture.image.pixelColor(160, 120), Qt::blue));
}

void TestDecodeWorker::aRegionNoLongerWantedIsCalledOff()
{
    const QByteArray shown = largeJpeg("shown.jpg");
    const QByteArray next = photo("next.png", Qt::red);
    pictureNow(shown, Preview);
    const PreviewZoom::Region first { QRect(0, 0, 800, 600), 0.5 };
    const PreviewZoom::Region second { QRect(800, 600, 800, 600), 0.5 };
    const PreviewZoom::Region third { QRect(1600, 1200, 800, 600), 1 };

    // Another region in its place: only the later one comes.
    m_worker->decodeRegion(shown, first);
    m_worker->decodeRegion(shown, second);
    QTRY_VERIFY(!m_worker->busy());
    QCoreApplication::processEvents();
    QCOMPARE(m_regionsDecoded, QList<PreviewZoom::Region>({ second }));

    // Called off, fitted again: none comes. Another photo shown: neither.
    m_worker->decodeRegion(shown, third);
    m_worker->callOffRegion();
    m_worker->decodeRegion(shown, first);
    QVERIFY(m_worker->request(next, Preview, std::chrono::seconds(60)));
    QTRY_VERIFY(!m_worker->busy());
    QCoreApplication::processEvents();
    QCOMPARE(m_regionsDecoded, QList<PreviewZoom::Region>({ second }));
}

void TestDecodeWorker::aRegionIsDecodedAloneWithoutThePhotoWhole()
{
    // 96 MB decoded whole; the region at an eighth takes a few hundred kilobytes.
    const QSize own(6000, 4000);
    const QByteArray shown
        = Fixtures::writeFile(m_folder->path(), "shown.jpg", Fixtures::encodedImage(own, Qt::blue, "jpeg"));
    std::optional<PictureLoader::DecodedRegion> region;
    connect(m_worker.get(), &DecodeWorker::regionDecoded, this,
            [&](const QByteArray &, const PreviewZoom::Region &, const PictureLoader::DecodedRegion &got) {
                region = got;
            });
    pictureNow(shown, Preview);
    QTRY_VERIFY(!m_worker->busy());
    if (!Fixtures::resetPeak())
        QSKIP("the system cannot start the peak resident size again");
    const qint64 before = Fixtures::peakKilobytes();
    m_worker->decodeRegion(shown, { QRect(2000, 1600, 1600, 1200), 0.125 });
    QTRY_VERIFY_WITH_TIMEOUT(region, 60000);
    QCOMPARE(region->picture.image.size(), QSize(200, 150));
    QVERIFY(near(region->picture.image.pixelColor(100, 75), Qt::blue));
    const qint64 rise = Fixtures::peakKilobytes() - before;
    QVERIFY2(rise < 16 * 1024, qPrintable(u"the peak rose by %1 kB"_qs.arg(rise)));
}

void TestDecodeWorker::theWholePhotoComesAfterThePhotosAheadAndGoesWithIt()
{
    const QSize own(4000, 3000);
    const QByteArray shown
        = Fixtures::writeFile(m_folder->path(), "shown.jpg", Fixtures::encodedImage(own, Qt::blue, "jpeg"));
    const QByteArray red = photo("red.png", Qt::red);
    const QByteArray green = photo("green.png", Qt::green);
    const QByteArray other = photo("other.jpg", Qt::yellow);
    QList<QByteArray> decoded;
    connect(m_worker.get(), &DecodeWorker::pictureDecoded, this,
            [&](const QByteArray &path, const PreviewFit::DecodeTarget &, const Picture &) {
                decoded.append(path);
            });
    std::optional<PictureLoader::DecodedRegion> whole;
    QList<QImage> halves;
    connect(
        m_worker.get(), &DecodeWorker::wholeDecoded, this,
        [&](const QByteArray &path, const PictureLoader::DecodedRegion &got, const QList<QImage> &halved) {
            decoded.append("whole of " + path);
            whole = got;
            halves = halved;
        });

    // Asked for before the photos ahead are, as the window does once the photo is on screen: it comes after
    // them all the same, at its own size, with its halves. The first photo ahead keeps the worker busy
    // meanwhile, so that both wait.
    const QByteArray slow = Fixtures::writeSlowPicture(m_folder->path(), "slow.png");
    pictureNow(shown, Preview);
    m_worker->prefetch({ slow }, Preview);
    m_worker->decodeWhole(shown, own);
    m_worker->prefetch({ slow, red, green }, Preview);
    QTRY_VERIFY_WITH_TIMEOUT(!m_worker->busy(), 60000);
    QCoreApplication::processEvents();
    decoded.removeAll(slow);
    QCOMPARE(decoded, QList<QByteArray>({ red, green, "whole of " + shown }));
    QVERIFY(whole);
    QCOMPARE(whole->part, QRect(QPoint(0, 0), own));
    QCOMPARE(whole->picture.image.size(), own);
    QVERIFY(near(whole->picture.image.pixelColor(2000, 1500), Qt::blue));
    QCOMPARE(halves.size(), 3);
    QCOMPARE(halves.last().size(), own / 8);

    // Another photo shown before it came (waiting behind a photo ahead): it never comes. Nor does a PNG's,
    // which its decoder reads whole at the first closer look anyway.
    decoded.clear();
    pictureNow(shown, Preview);
    m_worker->prefetch({ Fixtures::writeSlowPicture(m_folder->path(), "slower.png") }, Preview);
    m_worker->decodeWhole(shown, own);
    QVERIFY(m_worker->request(other, Preview, std::chrono::seconds(60)));
    QVERIFY(m_worker->request(red, Preview, std::chrono::seconds(60)));
    m_worker->decodeWhole(red, { 1200, 900 });
    QTRY_VERIFY_WITH_TIMEOUT(!m_worker->busy(), 60000);
    QCoreApplication::processEvents();
    QVERIFY(!decoded.contains("whole of " + shown));
    QVERIFY(!decoded.contains("whole of " + red));
}

void TestDecodeWorker::aRegionAskedForWhileThePhotoIsDecodedWholeComesFirst()
{
    // Decoded whole and halved in a tenth of a second or more.
    const QSize own(6000, 4000);
    const QByteArray shown
        = Fixtures::writeFile(m_folder->path(), "shown.jpg", Fixtures::encodedImage(own, Qt::blue, "jpeg"));
    QList<QByteArray> decoded;
    std::optional<PictureLoader::DecodedRegion> region;
    connect(m_worker.get(), &DecodeWorker::regionDecoded, this,
            [&](const QByteArray &, const PreviewZoom::Region &, const PictureLoader::DecodedRegion &got) {
                decoded.append("region");
                region = got;
            });
    std::optional<PictureLoader::DecodedRegion> whole;
    connect(m_worker.get(), &DecodeWorker::wholeDecoded, this,
            [&](const QByteArray &, const PictureLoader::DecodedRegion &got, const QList<QImage> &) {
                decoded.append("whole");
                whole = got;
            });

    // As the window does once the photo is on screen, with nothing to decode ahead: the whole photo is under
    // way when the user looks closer.
    askForARegionWhileDecodedWhole(shown, own, { QRect(2400, 1600, 1200, 800), 0.25 });
    QTRY_VERIFY_WITH_TIMEOUT(!m_worker->busy(), 60000);
    QCoreApplication::processEvents();
    QCOMPARE(decoded, QList<QByteArray>({ "region", "whole" }));
    QCOMPARE(region->part, QRect(2400, 1600, 1200, 800));
    QCOMPARE(region->picture.image.size(), QSize(300, 200));
    QVERIFY(near(region->picture.image.pixelColor(150, 100), Qt::blue));
    QCOMPARE(whole->picture.image.size(), own);
    QVERIFY(near(whole->picture.image.pixelColor(3000, 2000), Qt::blue));

    // Put off once, the whole photo is not put off again for a region asked for while it is decoded again:
    // the user looks closer still, and it serves every look.
    decoded.clear();
    askForARegionWhileDecodedWhole(shown, own, { QRect(2400, 1600, 1200, 800), 0.25 });
    while (decoded.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_worker->decodeRegion(shown, { QRect(2800, 1800, 600, 400), 0.5 });
    QTRY_VERIFY_WITH_TIMEOUT(!m_worker->busy(), 60000);
    QCoreApplication::processEvents();
    QCOMPARE(decoded, QList<QByteArray>({ "region", "whole" }));
}

void TestDecodeWorker::aRegionTheOneBeforeCoversIsCutFromItWhileThePhotoIsDecodedWhole()
{
    // Decoded whole and halved in a tenth of a second or more; stripes, so that a region from the wrong place
    // shows.
    const QSize own(6000, 4000);
    QImage stripes(own, QImage::Format_RGB32);
    for (int y = 0; y < own.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(stripes.scanLine(y));
        for (int x = 0; x < own.width(); ++x)
            line[x] = (x / 16 + y / 24) % 2 ? qRgb(250, 240, 20) : qRgb(10, 30, 200);
    }
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(stripes.save(&buffer, "jpeg"));
    }
    const QByteArray shown = Fixtures::writeFile(m_folder->path(), "shown.jpg", bytes);
    QList<QByteArray> decoded;
    QList<PictureLoader::DecodedRegion> regions;
    connect(m_worker.get(), &DecodeWorker::regionDecoded, this,
            [&](const QByteArray &, const PreviewZoom::Region &, const PictureLoader::DecodedRegion &got) {
                decoded.append("region");
                regions.append(got);
            });
    connect(m_worker.get(), &DecodeWorker::wholeDecoded, this, [&] { decoded.append("whole"); });

    // The first look closer puts the whole photo off, once; it is on its way again when the user steps in.
    const PreviewZoom::Region first { QRect(1200, 800, 3600, 2400), 0.15 };
    askForARegionWhileDecodedWhole(shown, own, first);
    while (decoded.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCOMPARE(decoded, QList<QByteArray>({ "region" }));

    // A step in, read at the same quarter: cut from the region before at once, and the region the step after
    // it wants decoded ahead so too, without waiting for the whole photo.
    const PreviewZoom::Region second { QRect(1600, 1064, 2800, 1872), 0.21 };
    const PreviewZoom::Region ahead { QRect(2000, 1336, 2000, 1328), 0.24 };
    m_worker->decodeRegion(shown, second);
    m_worker->decodeRegionAhead(shown, ahead);
    QTRY_VERIFY_WITH_TIMEOUT(!m_worker->busy(), 60000);
    QCoreApplication::processEvents();
    QCOMPARE(decoded, QList<QByteArray>({ "region", "region", "region", "whole" }));
    const PictureLoader::PictureFile file(shown);
    for (const auto &[got, asked] : { std::pair(regions[1], second), std::pair(regions[2], ahead) }) {
        const PictureLoader::DecodedRegion again = file.decodeRegion(asked);
        QCOMPARE(got.part, again.part);
        QCOMPARE(got.picture.image, again.picture.image);
    }
}

void TestDecodeWorker::theNextStepInAtAFinerReductionIsDecodedAheadBeforeTheWholePhoto()
{
    // Decoded whole and halved in a tenth of a second or more.
    const QSize own(6000, 4000);
    const QByteArray shown
        = Fixtures::writeFile(m_folder->path(), "shown.jpg", Fixtures::encodedImage(own, Qt::blue, "jpeg"));
    QList<QByteArray> decoded;
    QList<PreviewZoom::Region> asked;
    connect(m_worker.get(), &DecodeWorker::regionDecoded, this,
            [&](const QByteArray &, const PreviewZoom::Region &region, const PictureLoader::DecodedRegion &) {
                decoded.append("region");
                asked.append(region);
            });
    std::optional<PictureLoader::DecodedRegion> whole;
    connect(m_worker.get(), &DecodeWorker::wholeDecoded, this,
            [&](const QByteArray &, const PictureLoader::DecodedRegion &got, const QList<QImage> &) {
                decoded.append("whole");
                whole = got;
            });

    // The first look closer puts the whole photo off; it is on its way again when the view, sharp, asks for
    // the region of the next step in, which libjpeg reads at a half where the region before was read at a
    // quarter: nothing can be cut for it.
    const PreviewZoom::Region first { QRect(1200, 800, 3600, 2400), 0.15 };
    const PreviewZoom::Region finer { QRect(2000, 1336, 2000, 1328), 0.3 };
    askForARegionWhileDecodedWhole(shown, own, first);
    while (decoded.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCOMPARE(decoded, QList<QByteArray>({ "region" }));
    m_worker->decodeRegionAhead(shown, finer);

    // It goes before the whole photo, which comes after it, once.
    QTRY_VERIFY_WITH_TIMEOUT(!m_worker->busy(), 60000);
    QCoreApplication::processEvents();
    QCOMPARE(decoded, QList<QByteArray>({ "region", "region", "whole" }));
    QCOMPARE(asked, QList<PreviewZoom::Region>({ first, finer }));
    QCOMPARE(whole->picture.image.size(), own);
}

void TestDecodeWorker::noRegionIsDecodedOnceTheWholePhotoIsDecoded()
{
    const QSize own(1200, 900);
    const QByteArray shown
        = Fixtures::writeFile(m_folder->path(), "shown.jpg", Fixtures::encodedImage(own, Qt::blue, "jpeg"));
    QList<QByteArray> decoded;
    connect(m_worker.get(), &DecodeWorker::regionDecoded, this, [&] { decoded.append("region"); });
    connect(m_worker.get(), &DecodeWorker::wholeDecoded, this, [&] { decoded.append("whole"); });
    pictureNow(shown, Preview);
    m_worker->decodeWhole(shown, own);
    // Decoded on the worker meanwhile, and not yet handed over: the window's thread has not come back to its
    // events.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    m_worker->decodeRegion(shown, { QRect(400, 304, 320, 240), 1 });
    QTRY_VERIFY_WITH_TIMEOUT(!m_worker->busy(), 60000);
    QCoreApplication::processEvents();
    QCOMPARE(decoded, QList<QByteArray>({ "whole" }));
}

void TestDecodeWorker::aRegionAheadGoesOnWhenTheViewAsksForItAndIsCalledOffByAnother()
{
    const QByteArray shown = largeJpeg("shown.jpg");
    const QByteArray png = photo("other.png", Qt::red);
    const auto settle = [&] {
        QTRY_VERIFY(!m_worker->busy());
        QCoreApplication::processEvents();
    };
    pictureNow(shown, Preview);
    const PreviewZoom::Region first { QRect(0, 0, 1600, 1200), 0.5 };
    const PreviewZoom::Region second { QRect(800, 600, 1600, 1200), 0.5 };
    const PreviewZoom::Region third { QRect(1600, 1200, 1600, 1200), 1 };

    // Asked for ahead, it comes, for the view to keep.
    m_worker->decodeRegionAhead(shown, first);
    settle();
    QCOMPARE(m_regionsDecoded, QList<PreviewZoom::Region>({ first }));
    // Asked for by the view while it is under way: decoded once.
    m_regionsDecoded.clear();
    m_worker->decodeRegionAhead(shown, second);
    m_worker->decodeRegion(shown, second);
    settle();
    QCOMPARE(m_regionsDecoded, QList<PreviewZoom::Region>({ second }));
    // Another region asked for by the view calls it off, and so does another asked for ahead.
    m_regionsDecoded.clear();
    m_worker->decodeRegionAhead(shown, first);
    m_worker->decodeRegion(shown, third);
    settle();
    QCOMPARE(m_regionsDecoded, QList<PreviewZoom::Region>({ third }));
    m_regionsDecoded.clear();
    m_worker->decodeRegionAhead(shown, first);
    m_worker->decodeRegionAhead(shown, second);
    settle();
    QCOMPARE(m_regionsDecoded, QList<PreviewZoom::Region>({ second }));
    // A region the one read before serves is cut alongside: the region read ahead for a step further in goes
    // on meanwhile, where a region that must be read calls it off.
    m_regionsDecoded.clear();
    const PreviewZoom::Region quarter { QRect(0, 0, 4000, 3000), 0.25 };
    m_worker->decodeRegion(shown, quarter);
    settle();
    m_regionsDecoded.clear();
    const PreviewZoom::Region half { QRect(800, 600, 2400, 1800), 0.5 };
    const PreviewZoom::Region cut { QRect(400, 296, 3200, 2400), 0.25 };
    m_worker->decodeRegionAhead(shown, half);
    m_worker->decodeRegion(shown, cut);
    settle();
    QCOMPARE(m_regionsDecoded.size(), 2);
    QVERIFY(m_regionsDecoded.contains(cut));
    QVERIFY(m_regionsDecoded.contains(half));
    // A PNG's first region is the whole picture, which serves every view: nothing is decoded ahead of it.
    m_regionsDecoded.clear();
    pictureNow(png, Preview);
    m_worker->decodeRegionAhead(png, first);
    settle();
    QVERIFY(m_regionsDecoded.isEmpty());
}

QTEST_GUILESS_MAIN(TestDecodeWorker)
#include "tst_decodeworker.moc"
