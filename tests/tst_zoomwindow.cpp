#include "DecodeWorker.h"
#include "MainWindowFixture.h"
#include "PictureLoader.h"
#include "PreviewLoader.h"
#include "PreviewWidget.h"
#include "PreviewZoom.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

// Fine upright stripes, 4 pixels black and 4 white: far too fine for the fitted picture, which shows them
// as a grey, and clear at the photo's own size.
QImage stripes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = (x / 4) % 2 ? qRgb(240, 240, 240) : qRgb(15, 15, 15);
    }
    return image;
}

// How strongly pixels four apart differ along the middle row of the preview as painted: the stripes at
// their own size differ by nearly all of 255, a blur or a grey hardly at all.
double stripeContrast(QWidget *preview)
{
    const QImage shown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int y = shown.height() / 2;
    double sum = 0;
    for (int x = 0; x + 4 < shown.width(); ++x)
        sum += qAbs(qGray(shown.pixel(x, y)) - qGray(shown.pixel(x + 4, y)));
    return sum / (shown.width() - 4);
}

// The point of the picture drawn in the rectangle, in the picture's own pixels, that lies under the point.
QPointF pictureAt(const QRectF &drawn, QSize picture, QPointF point)
{
    return { (point.x() - drawn.x()) * picture.width() / drawn.width(),
             (point.y() - drawn.y()) * picture.height() / drawn.height() };
}

bool near(QPointF one, QPointF other)
{
    return qAbs(one.x() - other.x()) < 1e-3 && qAbs(one.y() - other.y()) < 1e-3;
}

} // namespace

// Looking closer at a photo in the window: the keys in the name box, the wheel, a double-click and a drag
// over the preview, while typing goes on; and the sharp region decoded for what is shown.
class TestZoomWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        // Each photo a photo too large to be held whole: decoded region by region as the user looks closer,
        // unless a test says otherwise.
        loader()->setWholePictureBytes(0);
    }
    void cleanup() { m_fixture.reset(); }
    void theKeysZoomAroundTheMiddleWhileTheNameBoxKeepsItsText_data();
    void theKeysZoomAroundTheMiddleWhileTheNameBoxKeepsItsText();
    void theMouseZoomsAndPansWithoutTakingTheFocus();
    void anotherPhotoComesFittedASharperDecodeOfTheSameKeepsTheZoom_data();
    void anotherPhotoComesFittedASharperDecodeOfTheSameKeepsTheZoom();
    void aJpegZoomedIsShownFromARegionDecodedAtTheScaleShown_data();
    void aJpegZoomedIsShownFromARegionDecodedAtTheScaleShown();
    void otherFormatsAreDecodedWholeOnceForEveryViewAfter();
    void aJpegOnScreenIsHeldWholeWhenItFitsAndEveryZoomIsDrawnFromIt_data();
    void aJpegOnScreenIsHeldWholeWhenItFitsAndEveryZoomIsDrawnFromIt();
    void aCloserLookWhileThePhotoIsDecodedWholeIsShownSharpFromARegionFirst();
    void theNextStepInIsDecodedAheadAndShownSharpAtOnce_data();
    void theNextStepInIsDecodedAheadAndShownSharpAtOnce();

private:
    PreviewWidget *preview() const { return m_fixture->child<PreviewWidget>("preview"); }
    PreviewLoader *loader() const { return m_fixture->window.findChild<PreviewLoader *>(); }
    DecodeWorker *worker() const { return m_fixture->window.findChild<DecodeWorker *>(); }
    QLineEdit *nameBox() const { return m_fixture->box("nameEdit"); }
    QByteArray writePhoto(const QByteArray &name, const QImage &image) const
    {
        return Fixtures::writeFile(m_fixture->folder.path(), name,
                                   Fixtures::encodedImage(image, name.endsWith(".jpg") ? "jpeg" : "png"));
    }
    QRectF fitted() const { return QRectF(QPointF(0, 0), QSizeF(preview()->drawnSize())); }

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestZoomWindow::theKeysZoomAroundTheMiddleWhileTheNameBoxKeepsItsText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Ctrl and +, with Shift") << int(Qt::Key_Plus) << (Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl and =") << int(Qt::Key_Equal) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Ctrl and the keypad's +")
        << int(Qt::Key_Plus) << (Qt::ControlModifier | Qt::KeypadModifier);
}

void TestZoomWindow::theKeysZoomAroundTheMiddleWhileTheNameBoxKeepsItsText()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    m_fixture->addImages({ m_fixture->photo("IMG_1.jpg", Qt::red, { 3000, 2250 }) });
    QLineEdit *name = nameBox();
    QTRY_VERIFY(name->hasFocus());
    QTest::keyClicks(name, u"beach"_qs);
    const QSize own(3000, 2250);
    const QPointF middle = fitted().center();
    const QPointF underMiddle = pictureAt(fitted(), own, middle);

    QTest::keyClick(name, Qt::Key(key), modifiers);
    QVERIFY(preview()->zoomed());
    QCOMPARE(preview()->pictureRect().width(), fitted().width() * PreviewZoom::Step);
    QVERIFY(near(pictureAt(preview()->pictureRect(), own, middle), underMiddle));
    QTest::keyClick(name, Qt::Key(key), modifiers);
    QCOMPARE(preview()->pictureRect().width(), fitted().width() * 2);
    QVERIFY(near(pictureAt(preview()->pictureRect(), own, middle), underMiddle));

    // Out a step, then fitted again.
    QTest::keyClick(name, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(preview()->pictureRect().width(), fitted().width() * PreviewZoom::Step);
    QTest::keyClick(name, Qt::Key_0, Qt::ControlModifier);
    QVERIFY(!preview()->zoomed());
    QCOMPARE(preview()->pictureRect(), fitted());

    // Nothing was typed by the keys, and typing goes on.
    QVERIFY(name->hasFocus());
    QCOMPARE(name->text(), u"beach"_qs);
    QTest::keyClick(name, Qt::Key_Return);
    QTRY_VERIFY(QFile::exists(m_fixture->folder.path() + u"/beach.jpg"_qs));
}

void TestZoomWindow::theMouseZoomsAndPansWithoutTakingTheFocus()
{
    m_fixture->addImages({ m_fixture->photo("IMG_1.jpg", Qt::red, { 3000, 2250 }) });
    QLineEdit *name = nameBox();
    QTRY_VERIFY(name->hasFocus());
    QTest::keyClicks(name, u"sea"_qs);
    PreviewWidget *shown = preview();
    QCOMPARE(shown->focusPolicy(), Qt::NoFocus);
    const QSize own(3000, 2250);

    // A notch of the wheel over a point: the point of the photo under the pointer stays under it.
    const QPointF pointer(200, 150);
    const QPointF underPointer = pictureAt(fitted(), own, pointer);
    QWheelEvent notch(pointer, shown->mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(shown, &notch);
    QVERIFY(shown->zoomed());
    QCOMPARE(shown->pictureRect().width(), fitted().width() * PreviewZoom::Step);
    QVERIFY(near(pictureAt(shown->pictureRect(), own, pointer), underPointer));

    // Dragged 60 to the left and 40 up: the photo follows the pointer.
    const QRectF before = shown->pictureRect();
    QTest::mousePress(shown, Qt::LeftButton, {}, QPoint(300, 200));
    QMouseEvent move(QEvent::MouseMove, QPointF(240, 160), shown->mapToGlobal(QPointF(240, 160)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown, &move);
    QTest::mouseRelease(shown, Qt::LeftButton, {}, QPoint(240, 160));
    QCOMPARE(shown->pictureRect(), before.translated(-60, -40));

    // A double-click on the zoomed photo fits it; another shows it at its own size around the point.
    QTest::mouseDClick(shown, Qt::LeftButton, {}, QPoint(120, 90));
    QVERIFY(!shown->zoomed());
    const QPointF underClick = pictureAt(fitted(), own, QPointF(120, 90));
    QTest::mouseDClick(shown, Qt::LeftButton, {}, QPoint(120, 90));
    QVERIFY(shown->zoomed());
    QCOMPARE(shown->pictureRect().size(), QSizeF(own) / shown->devicePixelRatioF());
    QVERIFY(near(pictureAt(shown->pictureRect(), own, QPointF(120, 90)), underClick));

    // The name box kept the keyboard and its text throughout.
    QVERIFY(name->hasFocus());
    QCOMPARE(QApplication::focusWidget(), name);
    QCOMPARE(name->text(), u"sea"_qs);
}

void TestZoomWindow::anotherPhotoComesFittedASharperDecodeOfTheSameKeepsTheZoom_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<QString>("next");
    QTest::newRow("Page Down") << u"Page Down"_qs << u"IMG_3"_qs;
    QTest::newRow("Page Up") << u"Page Up"_qs << u"IMG_1"_qs;
    QTest::newRow("<<") << u"<<"_qs << u"IMG_1"_qs;
    QTest::newRow(">>") << u">>"_qs << u"IMG_3"_qs;
    QTest::newRow("a click in the list") << u"click"_qs << u"IMG_1"_qs;
    QTest::newRow("Return") << u"Return"_qs << u"IMG_3"_qs;
}

void TestZoomWindow::anotherPhotoComesFittedASharperDecodeOfTheSameKeepsTheZoom()
{
    QFETCH(QString, move);
    QFETCH(QString, next);
    QList<QByteArray> photos;
    for (const char *name : { "IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg" })
        photos.append(m_fixture->photo(name, Qt::red, { 3000, 2250 }));
    m_fixture->addImages(photos);
    QLineEdit *name = nameBox();
    QTest::keyClick(name, Qt::Key_PageDown);
    m_fixture->waitForPicture();
    QCOMPARE(name->text(), u"IMG_2"_qs);
    QTest::keyClick(name, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(name, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    const QRectF zoomed = preview()->pictureRect();
    QVERIFY(preview()->zoomed());

    // The same photo decoded again, sharper, as after the window grew: the zoom stays.
    preview()->showPicture(PictureLoader::load(photos[1], { QSize(1300, 975), true, true }));
    QVERIFY(preview()->zoomed());
    QCOMPARE(preview()->pictureRect(), zoomed);

    if (move == u"Page Down")
        QTest::keyClick(name, Qt::Key_PageDown);
    else if (move == u"Page Up")
        QTest::keyClick(name, Qt::Key_PageUp);
    else if (move == u"<<")
        m_fixture->click("previousButton");
    else if (move == u">>")
        m_fixture->click("nextButton");
    else if (move == u"click")
        m_fixture->clickRow(0);
    else
        QTest::keyClick(name, Qt::Key_Return);
    m_fixture->waitForPicture();
    QCOMPARE(name->text(), next);
    QVERIFY(!preview()->zoomed());
    QCOMPARE(preview()->pictureRect(), fitted());
    QVERIFY(preview()->sharpRegion().picture.image.isNull());
}

void TestZoomWindow::aJpegZoomedIsShownFromARegionDecodedAtTheScaleShown_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("ownSize");
    // From fitted (0.1625 of its own size): three steps in, and six, the last stopping at its own size.
    QTest::newRow("three steps in") << 3 << false;
    QTest::newRow("to its own size") << 6 << true;
}

void TestZoomWindow::aJpegZoomedIsShownFromARegionDecodedAtTheScaleShown()
{
    QFETCH(int, steps);
    QFETCH(bool, ownSize);
    const QSize own(4000, 3000);
    m_fixture->addImages({ writePhoto("IMG_1.jpg", stripes(own)) });
    PreviewWidget *shown = preview();
    QCOMPARE(shown->picture().image.size(), (QSizeF(650, 487) * shown->devicePixelRatioF()).toSize());
    QVERIFY(stripeContrast(shown) < 60);

    QLineEdit *name = nameBox();
    for (int step = 0; step < steps; ++step)
        QTest::keyClick(name, Qt::Key_Equal, Qt::ControlModifier);
    const QRectF drawn = shown->pictureRect();
    const double scale = PreviewZoom::scaleOf(drawn, own, shown->devicePixelRatioF());
    if (ownSize)
        QCOMPARE(scale, 1.0);
    // Zooming never waits for the decode: the fitted picture is drawn enlarged meanwhile, its stripes a blur.
    QVERIFY(shown->sharpRegion().picture.image.isNull());
    QVERIFY(stripeContrast(shown) < 60);

    QTRY_VERIFY(!shown->sharpRegion().picture.image.isNull());
    const PictureLoader::DecodedRegion &region = shown->sharpRegion();
    // What is shown, and no more than a margin around it: not the whole photo.
    const QRectF visible = PreviewZoom::visiblePart(drawn, own, shown->rect());
    QVERIFY(region.part.contains(visible.toAlignedRect()));
    QVERIFY(qint64(region.part.width()) * region.part.height() < qint64(own.width()) * own.height() / 2);
    // Decoded at the scale shown.
    QCOMPARE(region.picture.image.size(), PreviewZoom::Region({ region.part, scale }).decodedSize());
    QCOMPARE(shown->pictureRect(), drawn);
    if (ownSize)
        QVERIFY2(stripeContrast(shown) > 150, qPrintable(QString::number(stripeContrast(shown))));
}

void TestZoomWindow::otherFormatsAreDecodedWholeOnceForEveryViewAfter()
{
    const QSize own(1600, 1200);
    m_fixture->addImages({ writePhoto("IMG_1.png", stripes(own)) });
    PreviewWidget *shown = preview();
    QSignalSpy wanted(shown, &PreviewWidget::sharpRegionWanted);
    QLineEdit *name = nameBox();
    QTest::keyClick(name, Qt::Key_Equal, Qt::ControlModifier);
    QTRY_VERIFY(!shown->sharpRegion().picture.image.isNull());
    QVERIFY(shown->sharpRegion().sharpest);
    QCOMPARE(shown->sharpRegion().part, QRect(QPoint(0, 0), own));
    QCOMPARE(shown->sharpRegion().picture.image.size(), own);
    QCOMPARE(wanted.count(), 1);

    // Closer, elsewhere, at its own size: no decode more.
    QTest::keyClick(name, Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Equal, Qt::ControlModifier);
    QTest::mousePress(shown, Qt::LeftButton, {}, QPoint(300, 200));
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 100), shown->mapToGlobal(QPointF(100, 100)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown, &move);
    QTest::mouseRelease(shown, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(wanted.count(), 1);
    QVERIFY(stripeContrast(shown) > 150);

    // Fitted again, the whole picture's memory is given back.
    QTest::keyClick(name, Qt::Key_0, Qt::ControlModifier);
    QVERIFY(shown->sharpRegion().picture.image.isNull());
}

void TestZoomWindow::aJpegOnScreenIsHeldWholeWhenItFitsAndEveryZoomIsDrawnFromIt_data()
{
    QTest::addColumn<qint64>("spare"); // the memory allowed beyond what the photo and its halves take
    QTest::addColumn<bool>("held");
    QTest::newRow("it fits") << qint64(0) << true;
    QTest::newRow("a byte short") << qint64(-1) << false;
}

void TestZoomWindow::aJpegOnScreenIsHeldWholeWhenItFitsAndEveryZoomIsDrawnFromIt()
{
    QFETCH(qint64, spare);
    QFETCH(bool, held);
    const QSize own(4000, 3000);
    loader()->setWholePictureBytes(qint64(own.width()) * own.height() * 4 * 4 / 3 + spare);
    m_fixture->addImages({ writePhoto("IMG_1.jpg", stripes(own)), writePhoto("IMG_2.png", stripes(own)) });
    PreviewWidget *shown = preview();
    QTRY_VERIFY(!worker()->busy());
    QCoreApplication::processEvents();
    const PictureLoader::DecodedRegion &whole = shown->sharpRegion();
    QCOMPARE(!whole.picture.image.isNull(), held);
    if (!held)
        return;
    // At its own size, before the user looks closer.
    QCOMPARE(whole.part, QRect(QPoint(0, 0), own));
    QCOMPARE(whole.picture.image.size(), own);
    QVERIFY(whole.sharpest);

    // Every step in is drawn sharp from it at once, without a decode.
    QSignalSpy wanted(shown, &PreviewWidget::sharpRegionWanted);
    QLineEdit *name = nameBox();
    for (int step = 0; step < 6; ++step)
        QTest::keyClick(name, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(PreviewZoom::scaleOf(shown->pictureRect(), own, shown->devicePixelRatioF()), 1.0);
    QVERIFY2(stripeContrast(shown) > 150, qPrintable(QString::number(stripeContrast(shown))));
    // Fitted and closer again: still held.
    QTest::keyClick(name, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(shown->sharpRegion().part, QRect(QPoint(0, 0), own));
    QTest::mouseDClick(shown, Qt::LeftButton, {}, QPoint(300, 200));
    QVERIFY2(stripeContrast(shown) > 150, qPrintable(QString::number(stripeContrast(shown))));
    QCOMPARE(wanted.count(), 0);

    // Another photo gives its memory back.
    QTest::keyClick(name, Qt::Key_PageDown);
    m_fixture->waitForPicture();
    QCOMPARE(name->text(), u"IMG_2"_qs);
    QVERIFY(shown->sharpRegion().picture.image.isNull());
}

void TestZoomWindow::aCloserLookWhileThePhotoIsDecodedWholeIsShownSharpFromARegionFirst()
{
    // Decoded whole and halved in a tenth of a second or more, and held.
    const QSize own(6000, 4000);
    loader()->setWholePictureBytes(PreviewLoader::WholePictureBytes);
    QList<QByteArray> came;
    connect(worker(), &DecodeWorker::regionDecoded, this, [&] { came.append("region"); });
    connect(worker(), &DecodeWorker::wholeDecoded, this, [&] { came.append("whole"); });
    m_fixture->addImages({ writePhoto("IMG_1.jpg", stripes(own)) });
    PreviewWidget *shown = preview();
    QVERIFY(!shown->picture().isEmpty());

    // As soon as the photo is on screen, its whole decode under way: the region shown comes first, sharp.
    QTest::mouseDClick(shown, Qt::LeftButton, {}, QPoint(300, 200));
    QCOMPARE(PreviewZoom::scaleOf(shown->pictureRect(), own, shown->devicePixelRatioF()), 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(!came.isEmpty(), 60000);
    QCOMPARE(came.first(), QByteArray("region"));
    QVERIFY(!shown->sharpRegion().sharpest);
    QVERIFY2(stripeContrast(shown) > 150, qPrintable(QString::number(stripeContrast(shown))));

    // The whole photo follows, and serves every view after.
    QTRY_VERIFY_WITH_TIMEOUT(shown->sharpRegion().sharpest, 60000);
    QCOMPARE(came, QList<QByteArray>({ "region", "whole" }));
    QVERIFY2(stripeContrast(shown) > 150, qPrintable(QString::number(stripeContrast(shown))));
}

void TestZoomWindow::theNextStepInIsDecodedAheadAndShownSharpAtOnce_data()
{
    QTest::addColumn<int>("steps"); // taken before, each waiting for its region
    QTest::addColumn<int>("quick"); // then taken one right after another
    // From fitted (0.1625 of its own size): the second step, and the last before its own size.
    QTest::newRow("after one step") << 1 << 1;
    QTest::newRow("after four steps") << 4 << 1;
    // Two steps in, to 0.325, read at half size: the next step, 0.46, is cut from those pixels, so the one
    // after it, 0.65, which needs the photo read at its own size, is the one read ahead.
    QTest::newRow("two quick steps after two") << 2 << 2;
}

void TestZoomWindow::theNextStepInIsDecodedAheadAndShownSharpAtOnce()
{
    QFETCH(int, steps);
    QFETCH(int, quick);
    const QSize own(4000, 3000);
    m_fixture->addImages({ writePhoto("IMG_1.jpg", stripes(own)) });
    PreviewWidget *shown = preview();
    QLineEdit *name = nameBox();
    for (int step = 0; step < steps; ++step) {
        QTest::keyClick(name, Qt::Key_Equal, Qt::ControlModifier);
        QTRY_VERIFY(!shown->sharpRegion().picture.image.isNull());
    }
    // The region a later step wants is decoded meanwhile, while the user looks.
    QTRY_VERIFY(!worker()->busy());
    QCoreApplication::processEvents();

    QSignalSpy wanted(shown, &PreviewWidget::sharpRegionWanted);
    for (int step = 0; step < quick; ++step)
        QTest::keyClick(name, Qt::Key_Equal, Qt::ControlModifier);
    // Shown sharp at once: the region held covers what is shown, at the scale drawn; no decode is asked for.
    const QRectF drawn = shown->pictureRect();
    const PictureLoader::DecodedRegion &region = shown->sharpRegion();
    QVERIFY(!region.picture.image.isNull());
    QVERIFY(region.part.contains(PreviewZoom::visiblePart(drawn, own, shown->rect()).toAlignedRect()));
    const double scale = std::min(1.0, PreviewZoom::scaleOf(drawn, own, shown->devicePixelRatioF()));
    QCOMPARE(region.picture.image.size(), PreviewZoom::Region({ region.part, scale }).decodedSize());
    QCOMPARE(wanted.count(), 0);
}

QTEST_MAIN(TestZoomWindow)
#include "tst_zoomwindow.moc"
