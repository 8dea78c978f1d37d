#include "Fixtures.h"
#include "XSession.h"

#include <QTest>

// The built program on a real X server, driven with real keyboard and mouse events.
class TestRealWindow : public QObject
{
    Q_OBJECT

private slots:
    void addImagesThroughTheFileDialogShowsThePhoto();

private:
    static bool colourIsNear(QColor seen, QColor expected)
    {
        return qAbs(seen.red() - expected.red()) < 16 && qAbs(seen.green() - expected.green()) < 16
            && qAbs(seen.blue() - expected.blue()) < 16;
    }
    static bool waitForColour(const XSession &session, QPoint point, QColor expected)
    {
        return QTest::qWaitFor([&] { return colourIsNear(session.screenshot().pixelColor(point), expected); }, 10000);
    }
};

void TestRealWindow::addImagesThroughTheFileDialogShowsThePhoto()
{
    XSession session;
    Fixtures::writeImage(session.folder(), "red.jpg", { 800, 600 }, Qt::red, "jpeg");
    Fixtures::writeImage(session.folder(), "Blue.PNG", { 600, 800 }, Qt::blue, "png");
    QVERIFY(session.start());
    QCOMPARE(session.windowTitle(), u"Olvo Photo Renamer"_qs);
    const QRect client = session.clientArea();
    QCOMPARE(client.size(), QSize(884, 564));
    const QPoint panel = client.topLeft() + QPoint(0, 564 - 77);

    // "Add images...", then the paths typed into the dialog: the folder first, then both names.
    session.click(panel + QPoint(712 + 77, 43 + 11));
    QVERIFY(session.waitForWindow(u"Open"_qs));
    session.type(session.folder() + u'/');
    session.key(u"Return"_qs);
    session.type(u"\"red.jpg\" \"Blue.PNG\""_qs);
    session.key(u"Return"_qs);

    // The first photo fills the preview, and its name and extension wait in the boxes.
    QVERIFY(waitForColour(session, client.topLeft() + QPoint(600, 450), Qt::red));
    QCOMPARE(session.textOfBoxAt(panel + QPoint(13 + 200, 13 + 11)), u"red"_qs);
    QCOMPARE(session.textOfBoxAt(panel + QPoint(483 + 40, 13 + 11)), u".jpg"_qs);

    // Down in the list shows the portrait photo, with the window background to its right.
    session.click(client.topLeft() + QPoint(884 - 229 + 60, 8));
    session.key(u"Down"_qs);
    QVERIFY(waitForColour(session, client.topLeft() + QPoint(100, 300), Qt::blue));
    const QColor right = session.screenshot().pixelColor(client.topLeft() + QPoint(500, 300));
    QVERIFY2(!colourIsNear(right, Qt::blue), qPrintable(right.name()));
    QCOMPARE(session.textOfBoxAt(panel + QPoint(13 + 200, 13 + 11)), u"Blue"_qs);
}

QTEST_MAIN(TestRealWindow)
#include "tst_realwindow.moc"
