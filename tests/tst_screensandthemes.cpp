/*
 * Qt Test cases that check the main window and its about box on a screen expected to be 960 x 540
 * logical pixels at a device pixel ratio of 2, and check colours under light and dark palettes.
 * init builds a fresh MainWindowFixture before every test and cleanup drops it afterwards, so
 * photos or palettes set in one test never reach the next. Tests find widgets by object name
 * through the fixture's child and box helpers, and reach the about box through the window. The
 * focus test is data-driven: four palette rows feed one check that grabs the panel and measures
 * contrast at the name box's edges.
 */
#include "AboutDialog.h"
#include "Contrast.h"
#include "MainWindowFixture.h"
#include "PreviewWidget.h"
#include "ScreenRoom.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>

// Runs on a 1920 x 1080 screen scaled to 200 %, as many laptops are: 960 x 540 for the windows.
class TestScreensAndThemes : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void theScreenIsScaledTo200Percent();
    void theWholeWindowFitsAndCanBeUsed();
    void thePreviewIsDecodedForEveryDevicePixel();
    void theAboutBoxFitsTheScreen();
    void theHomePageIsNavyOnLightAndTheThemesLinkColourOnDark();
    void theNameBoxsFocusStandsOutFromThePanel_data();
    void theNameBoxsFocusStandsOutFromThePanel();

private:
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestScreensAndThemes::theScreenIsScaledTo200Percent()
{
    // The other tests double logical sizes to get device pixels, which holds only at a ratio of
    // exactly 2.
    QCOMPARE(m_fixture->window.screen()->devicePixelRatio(), 2.0);
    // availableGeometry is in logical pixels, so 1920 x 1080 at a ratio of 2 reads as 960 x 540.
    QCOMPARE(m_fixture->window.screen()->availableGeometry().size(), QSize(960, 540));
}

void TestScreensAndThemes::theWholeWindowFitsAndCanBeUsed()
{
    MainWindow &window = m_fixture->window;
    const QRect available = window.screen()->availableGeometry();
    // The window and its frame on the screen, room for a title bar, and no minimum that would push it off.
    QVERIFY(available.contains(window.frameGeometry()));
    // The ScreenRoom allowance is added by hand so the window still fits once a title bar sits
    // above it.
    QVERIFY(window.height() + ScreenRoom::TitleBarAllowance <= available.height());
    QVERIFY(window.minimumHeight() + ScreenRoom::TitleBarAllowance <= available.height());
    QVERIFY(window.minimumWidth() <= available.width());

    // Every control is on the screen, whole; the photo still gets room.
    const QRect onScreen = window.rect();
    QVERIFY(window.menuBar()->isVisible());
    // mapTo with QPoint() gives the top-left corner in window coordinates, so the rectangle can be
    // compared with window.rect() however deeply the control is nested.
    QVERIFY(onScreen.contains(QRect(window.menuBar()->mapTo(&window, QPoint()), window.menuBar()->size())));
    for (const char *name : { "nameEdit", "extensionEdit", "goButton", "previousButton", "nextButton",
                              "prefixEdit", "suffixEdit", "addImagesButton", "photoList" }) {
        QWidget *control = m_fixture->child(name);
        const QRect place(control->mapTo(&window, QPoint()), control->size());
        // The object name is the failure message, so a failure names the control that spilled off.
        QVERIFY2(onScreen.contains(place), name);
    }
    // 300 logical pixels is 600 device pixels at this scale.
    QVERIFY(m_fixture->child("preview")->height() >= 300);

    // And it works there: a photo added is named with Return.
    m_fixture->addImages({ m_fixture->photo("red.jpg", Qt::red), m_fixture->photo("blue.jpg", Qt::blue) });
    QTest::keyClicks(m_fixture->box("nameEdit"), u"beach"_qs);
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);
    // QTRY polls until Return has taken effect: the box moves on to the second photo's name, blue,
    // and beach.jpg must exist in the fixture's folder.
    QTRY_COMPARE(m_fixture->box("nameEdit")->text(), u"blue"_qs);
    QVERIFY(QFile::exists(m_fixture->folder.path() + u"/beach.jpg"_qs));
}

void TestScreensAndThemes::thePreviewIsDecodedForEveryDevicePixel()
{
    auto *preview = m_fixture->child<PreviewWidget>("preview");
    // A 3000 x 2250 photo is wider than the whole 960-pixel screen, so matching device pixels
    // means decoding it below full size.
    m_fixture->addImages({ m_fixture->photo("big.jpg", Qt::red, { 3000, 2250 }) });
    // Twice the drawn size in each direction (give or take the rounding of half pixels): one decoded pixel
    // for each pixel of the screen.
    const QSize devicePixels = preview->drawnSize() * 2;
    // For example, a drawn size of 400 x 300 gives 800 x 600; 799 x 601 passes, 798 x 600 fails.
    const auto aboutTheSame = [devicePixels](QSize size) {
        return qAbs(size.width() - devicePixels.width()) <= 1
            && qAbs(size.height() - devicePixels.height()) <= 1;
    };
    // Decoding can finish after addImages returns, so this polls until the picture's image reaches
    // the expected size.
    QTRY_VERIFY(aboutTheSame(preview->picture().image.size()));
    // repaint paints at once, so paintedPixmapSize reflects the new picture before it is read.
    preview->repaint();
    QVERIFY(aboutTheSame(preview->paintedPixmapSize()));
}

void TestScreensAndThemes::theAboutBoxFitsTheScreen()
{
    auto *about = &m_fixture->window.aboutDialog();
    // 540 is the available height checked in the first test, written here as a literal.
    QVERIFY(about->height() + ScreenRoom::TitleBarAllowance <= 540);
    // The lines under the picture stay inside the box, below the picture.
    const QRect box = about->rect();
    const QRect picture = about->findChild<QLabel *>(u"pictureLabel"_qs)->geometry();
    QVERIFY(box.contains(picture));
    for (const char *name : { "nameAndVersionLabel", "makerLabel", "homePageLabel", "madeInLabel" }) {
        const QRect line = about->findChild<QLabel *>(QLatin1StringView(name))->geometry();
        QVERIFY2(box.contains(line), name);
        // QRect::bottom is the last row inside, so a picture at y 0 with height 100 has bottom 99
        // and a line starting at 100 passes.
        QVERIFY2(line.top() > picture.bottom(), name);
    }
}

void TestScreensAndThemes::theHomePageIsNavyOnLightAndTheThemesLinkColourOnDark()
{
    auto *about = &m_fixture->window.aboutDialog();
    const auto homePageColour = [about] {
        return about->findChild<QLabel *>(u"homePageLabel"_qs)->palette().color(QPalette::WindowText);
    };
    // Only Window and Link change, so the label's text colour must be derived from them: navy on
    // the light panel even though Link is blue, and the Link colour on the dark panel.
    QPalette light = about->palette();
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    light.setColor(QPalette::Link, QColor(0, 120, 215));
    about->setPalette(light);
    QCOMPARE(homePageColour(), QColor(0, 0, 128));

    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::Link, QColor(138, 180, 248));
    about->setPalette(dark);
    QCOMPARE(homePageColour(), QColor(138, 180, 248));

    // Returning to light checks that the colour is worked out again on every palette change, not
    // kept from the dark one.
    about->setPalette(light);
    QCOMPARE(homePageColour(), QColor(0, 0, 128));
}

void TestScreensAndThemes::theNameBoxsFocusStandsOutFromThePanel_data()
{
    // Per row: the panel background, the line edit's base, the highlight and the text colour.
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << QColor(239, 239, 239) << QColor(Qt::white) << QColor(48, 140, 198)
                           << QColor(Qt::black);
    QTest::newRow("dark") << QColor(53, 53, 53) << QColor(35, 35, 35) << QColor(42, 130, 218)
                          << QColor(Qt::white);
    // These two rows put the highlight close to the panel colour.
    QTest::newRow("dark, a dim highlight")
        << QColor(53, 53, 53) << QColor(25, 25, 25) << QColor(60, 60, 90) << QColor(Qt::white);
    QTest::newRow("light, a pale highlight")
        << QColor(239, 239, 239) << QColor(Qt::white) << QColor(200, 220, 240) << QColor(Qt::black);
}

void TestScreensAndThemes::theNameBoxsFocusStandsOutFromThePanel()
{
    QFETCH(QColor, window);
    QFETCH(QColor, base);
    QFETCH(QColor, highlight);
    QFETCH(QColor, text);
    // The sampled frame pixels depend on how the style draws focus, so the test insists on Fusion.
    QCOMPARE(QApplication::style()->name(), u"fusion"_qs);
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    m_fixture->window.setPalette(palette);
    QLineEdit *nameBox = m_fixture->box("nameEdit");
    nameBox->setFocus();
    // Focus arrives through the event loop, so it is polled for.
    QTRY_VERIFY(nameBox->hasFocus());

    // The panel as drawn on the screen, at two device pixels to a pixel.
    QWidget *panel = m_fixture->child("panel");
    // The grab carries the screen's ratio, so drawn holds two device pixels per logical pixel.
    const QImage drawn = panel->grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    const auto colourAt = [&](QPoint point) {
        // For example, logical point (4, 4) at ratio 2 reads device pixel (8, 8).
        return drawn.pixelColor((QPointF(point) * ratio).toPoint());
    };
    const QColor around = colourAt({ 4, 4 });
    // Checking the bare panel first confirms the palette took effect before any contrast is
    // measured.
    QCOMPARE(around, window);
    // The box's edge, in the middle of each side: the focus shows there at 3 : 1 or more.
    const QRect box = nameBox->geometry();
    for (const QPoint edge :
         { QPoint(box.center().x(), box.top()), QPoint(box.center().x(), box.bottom()),
           QPoint(box.left(), box.center().y()), QPoint(box.right(), box.center().y()) }) {
        const QColor frame = colourAt(edge);
        // The message prints both colours by name and the measured ratio.
        QVERIFY2(Contrast::ratio(frame, around) >= 3.0,
                 qPrintable(u"%1 against %2: %3"_qs.arg(frame.name(), around.name())
                                .arg(Contrast::ratio(frame, around))));
    }
}

// QTEST_MAIN makes the QApplication that widgets need and runs each slot between init and cleanup.
QTEST_MAIN(TestScreensAndThemes)
#include "tst_screensandthemes.moc"
