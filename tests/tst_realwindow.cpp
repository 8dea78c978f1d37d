#include "CameraFormats.h"
#include "Fixtures.h"
#include "MainWindowLayout.h"
#include "XSession.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>

// The built program on a real X server, driven with real keyboard and mouse events.
class TestRealWindow : public QObject
{
    Q_OBJECT

private slots:
    void addImagesThroughTheFileDialogShowsThePhoto();
    void typingANameAndReturnRenamesAndShowsTheNext();
    void theNameStaysSelectedAfterAMenuOrABoxOpenedFromTheKeyboard();
    void aSavedListComesBackAfterClearing();
    void namingAFolderWithTheKeyboardAloneAndTakingTwoBack();
    void photosOnTheCommandLineAreReadyToName();
    void aLivePhotoGoesWholeUnderTheNameShownAndAClearedListComesBack();
    void namesTypedBeforeAreOfferedButNeverTakenUnchosen();
    void namesStartWithTheDateTakenOnceAskedTo();
    void photosFromAPhoneAndACameraAreShownAndRenamed();
    void aCamerasRawAndJpegOfOneShotAreOneRow();
    void formatLibrariesAreOpenedOnlyWhenAPhotoNeedsThem();
    void namesTypedFastAheadOfSlowPhotosLandOnTheirOwnPhotos();
    void zoomingInFromTheNameBoxShowsTheMiddleLargerAndTypingGoesOn();
    void aNameChosenFromTheOfferGoesToItsPhotoAndTheNextOpensWithItsOwn();
    void aChoiceMadeWhileThePhotoIsOnItsWayGoesToThatPhoto();
    void noNameLeavesTheFolderAndAPhotoThatCannotBeShownIsSaidAndReady();
    void ctrlDeleteSendsThePhotoToTheTrashAndCtrlZBringsItBack();

private:
    // Where things are on the screen, from the client area's top-left corner, as the window lays them out.
    static QPoint panel(const QRect &client) { return client.topLeft() + MainWindowLayout::PanelOrigin; }
    static QPoint inPanel(const QRect &client, const QRect &control)
    {
        return panel(client) + control.center();
    }
    static QPoint nameBox(const QRect &client) { return inPanel(client, MainWindowLayout::NameEdit); }
    static QPoint extensionBox(const QRect &client)
    {
        return inPanel(client, MainWindowLayout::ExtensionEdit);
    }
    static QPoint preview(const QRect &client, QPoint point) { return client.topLeft() + point; }
    static QPoint list(const QRect &client)
    {
        return client.topLeft()
            + QPoint(MainWindowLayout::ClientSize.width() - MainWindowLayout::ListWidth + 60, 8);
    }

    /// Starts the program with IMG_1.jpg (red) and IMG_2.jpg (blue) added through the dialog, the first
    /// shown.
    static bool startWithTwoPhotosAdded(XSession &session)
    {
        Fixtures::writeImage(session.folder(), "IMG_1.jpg", { 800, 600 }, Qt::red, "jpeg");
        Fixtures::writeImage(session.folder(), "IMG_2.jpg", { 800, 600 }, Qt::blue, "jpeg");
        return session.start() && addThroughTheDialog(session, u"\"IMG_1.jpg\" \"IMG_2.jpg\""_qs)
            && session.waitForColour(preview(session.clientArea(), { 300, 200 }), Qt::red);
    }

    /// "Add images...", then the names typed into the real dialog: the folder first, then the names.
    static bool addThroughTheDialog(XSession &session, const QString &names)
    {
        session.click(inPanel(session.clientArea(), MainWindowLayout::AddImagesButton));
        if (!session.waitForWindow(u"Open"_qs))
            return false;
        session.type(session.folder() + u'/');
        session.key(u"Return"_qs);
        session.type(names);
        session.key(u"Return"_qs);
        return true;
    }

    /// Starts the program with IMG_1.jpg (red), IMG_2.jpg (green) and IMG_3.jpg (blue) on its command line
    /// after the arguments given, as "Open with" starts it, and waits for the red one.
    static bool startWithRedGreenAndBlue(XSession &session, const QStringList &before = {})
    {
        return session.start(before + redGreenAndBlue(session))
            && session.waitForColour(preview(session.clientArea(), { 300, 200 }), Qt::red);
    }

    /// IMG_1.jpg (red), IMG_2.jpg (green) and IMG_3.jpg (blue) in the session's folder; their paths.
    static QStringList redGreenAndBlue(const XSession &session)
    {
        const QColor colours[] = { Qt::red, Qt::green, Qt::blue };
        QStringList paths;
        for (int i = 0; i < 3; ++i) {
            Fixtures::writeImage(session.folder(), "IMG_" + QByteArray::number(i + 1) + ".jpg", { 800, 600 },
                                 colours[i], "jpeg");
            paths.append(session.folder() + u"/IMG_%1.jpg"_qs.arg(i + 1));
        }
        return paths;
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
    // Typed in the order the dialog lists them: it may hand them over in either.
    QVERIFY(addThroughTheDialog(session, u"\"Blue.PNG\" \"red.jpg\""_qs));

    // The first photo, a portrait, is fitted with the window background to its right; its name and
    // extension wait in the boxes.
    QVERIFY(session.waitForColour(preview(client, { 100, 300 }), Qt::blue));
    const QColor right = session.screenshot().pixelColor(preview(client, { 500, 300 }));
    QVERIFY2(!XSession::colourIsNear(right, Qt::blue), qPrintable(right.name()));
    QCOMPARE(session.textOfBoxAt(nameBox(client)), u"Blue"_qs);
    QCOMPARE(session.textOfBoxAt(extensionBox(client)), u".PNG"_qs);

    // A click on a row leaves the name box ready; Page Down there shows the landscape photo, filling the
    // preview.
    session.click(list(client));
    session.key(u"Next"_qs);
    QVERIFY(session.waitForColour(preview(client, { 600, 450 }), Qt::red));
    QCOMPARE(session.textOfBoxAt(nameBox(client)), u"red"_qs);
    QCOMPARE(session.textOfBoxAt(extensionBox(client)), u".jpg"_qs);
}

void TestRealWindow::typingANameAndReturnRenamesAndShowsTheNext()
{
    XSession session;
    QVERIFY(startWithTwoPhotosAdded(session));
    const QRect client = session.clientArea();

    session.click(nameBox(client));
    session.key(u"ctrl+a"_qs);
    session.type(u"beach"_qs);
    session.key(u"Return"_qs);

    // The photo has its new name, and the next one is on screen with its name in the box.
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::blue));
    QVERIFY(QFile::exists(session.folder() + u"/beach.jpg"_qs));
    QVERIFY(!QFile::exists(session.folder() + u"/IMG_1.jpg"_qs));
    QCOMPARE(session.textOfBoxAt(nameBox(client)), u"IMG_2"_qs);

    // Return on the last photo: renamed with the counter's help, and the list is done.
    session.key(u"ctrl+a"_qs);
    session.type(u"beach"_qs);
    session.key(u"Return"_qs);
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(session.folder() + u"/beach_1.jpg"_qs); }, 5000));
    // "Done:)" comes up captioned like the main window, and Return closes it.
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 2));
    session.key(u"Return"_qs);
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 1));
    QVERIFY(
        session.waitForColour(preview(client, { 300, 200 }), session.screenshot().pixelColor(panel(client))));
}

void TestRealWindow::theNameStaysSelectedAfterAMenuOrABoxOpenedFromTheKeyboard()
{
    XSession session;
    QVERIFY(startWithTwoPhotosAdded(session));
    const QRect client = session.clientArea();

    // A menu opened and closed with one Escape from the keyboard: the keys are the name box's again, its name
    // selected, and the letters of a name open no menu ("H" would open Help).
    session.giveKeyboardToWindow();
    session.key(u"alt+s"_qs);
    session.key(u"Escape"_qs);
    session.type(u"Hochzeit"_qs);
    session.key(u"Return"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::blue));
    QVERIFY(QFile::exists(session.folder() + u"/Hochzeit.jpg"_qs));

    // The about box, opened from the Help menu with the keyboard and closed with Escape.
    session.key(u"alt+h"_qs);
    session.key(u"Return"_qs);
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 2));
    session.key(u"Escape"_qs);
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 1));
    session.giveKeyboardToWindow();
    session.type(u"Boat"_qs);
    session.key(u"Return"_qs);
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(session.folder() + u"/Boat.jpg"_qs); }, 5000));
}

void TestRealWindow::aSavedListComesBackAfterClearing()
{
    XSession session;
    QVERIFY(startWithTwoPhotosAdded(session));
    const QRect client = session.clientArea();
    const QColor background = session.screenshot().pixelColor(panel(client) + QPoint(5, 5));

    // List > Save list..., a name typed without its extension.
    session.chooseMenuEntry(0, 2);
    QVERIFY(session.waitForWindow(u"Save As"_qs));
    session.type(session.folder() + u"/mylist"_qs);
    session.key(u"Return"_qs);
    QFile saved(session.folder() + u"/mylist.txt"_qs);
    QVERIFY(QTest::qWaitFor([&] { return saved.exists(); }, 5000));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(),
             QFile::encodeName(session.folder()) + "/IMG_1.jpg\n" + QFile::encodeName(session.folder())
                 + "/IMG_2.jpg\n");

    // Settings > Clear list: the preview goes blank.
    session.chooseMenuEntry(45, 1);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), background));

    // List > Load list...: the first photo is back.
    session.chooseMenuEntry(0, 3);
    QVERIFY(session.waitForWindow(u"Open"_qs));
    session.type(session.folder() + u"/mylist.txt"_qs);
    session.key(u"Return"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::red));
    QCOMPARE(session.textOfBoxAt(nameBox(client)), u"IMG_1"_qs);
}

void TestRealWindow::namingAFolderWithTheKeyboardAloneAndTakingTwoBack()
{
    XSession session;
    const QColor colours[] = { Qt::red, Qt::green, Qt::blue };
    redGreenAndBlue(session);
    // The folder is handed over as a file manager hands it over: its pictures are added as from a drop.
    QVERIFY(session.start({ session.folder() }));
    const QRect client = session.clientArea();
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::red));

    // No click anywhere: the name box is ready after adding, and again after each Return.
    const QString names[] = { u"one"_qs, u"two"_qs, u"three"_qs };
    for (int i = 0; i < 3; ++i) {
        session.type(names[i]);
        session.key(u"Return"_qs);
        if (i < 2)
            QVERIFY(session.waitForColour(preview(client, { 300, 200 }), colours[i + 1]));
    }
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 2)); // "Done:)"
    session.key(u"Return"_qs);
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 1));
    session.giveKeyboardToWindow();
    for (const QString &name : names)
        QVERIFY(QFile::exists(session.folder() + u'/' + name + u".jpg"_qs));

    // Ctrl+Z twice: the last two renames are taken back, and the photo of the second is shown, ready.
    session.key(u"ctrl+z"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::blue));
    session.key(u"ctrl+z"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::green));
    QVERIFY(QFile::exists(session.folder() + u"/one.jpg"_qs));
    QVERIFY(QFile::exists(session.folder() + u"/IMG_2.jpg"_qs));
    QVERIFY(QFile::exists(session.folder() + u"/IMG_3.jpg"_qs));
    QVERIFY(!QFile::exists(session.folder() + u"/two.jpg"_qs));
    QVERIFY(!QFile::exists(session.folder() + u"/three.jpg"_qs));
    // The name typed for it is back in the box, to be mended.
    QCOMPARE(session.textOfBoxAt(nameBox(client)), u"two"_qs);
}

void TestRealWindow::photosOnTheCommandLineAreReadyToName()
{
    XSession session;
    // As a file manager's "Open with" starts it; an argument naming nothing is left out.
    QVERIFY(startWithRedGreenAndBlue(session, { u"--no-such-option"_qs }));
    const QRect client = session.clientArea();
    session.type(u"beach"_qs);
    session.key(u"Return"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::green));
    QVERIFY(QFile::exists(session.folder() + u"/beach.jpg"_qs));
}

void TestRealWindow::aLivePhotoGoesWholeUnderTheNameShownAndAClearedListComesBack()
{
    XSession session;
    Fixtures::writeImage(session.folder(), "IMG_0105.jpg", { 800, 600 }, Qt::red, "jpeg");
    Fixtures::writeFile(session.folder(), "IMG_0105.MOV", "the live photo's video");
    Fixtures::writeImage(session.folder(), "IMG_0106.jpg", { 800, 600 }, Qt::blue, "jpeg");
    Fixtures::writeFile(session.folder(), "Pool.jpg", "taken");
    QVERIFY(
        session.start({ session.folder() + u"/IMG_0105.jpg"_qs, session.folder() + u"/IMG_0106.jpg"_qs }));
    const QRect client = session.clientArea();
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::red));
    // The bottom edge of the preview shows the photo until a new name is typed; then the caption.
    const QPoint captionPoint = preview(client, { 300, MainWindowLayout::PanelOrigin.y() - 6 });
    QVERIFY(XSession::colourIsNear(session.screenshot().pixelColor(captionPoint), Qt::red));
    session.type(u"Pool"_qs);
    QVERIFY(QTest::qWaitFor(
        [&] { return !XSession::colourIsNear(session.screenshot().pixelColor(captionPoint), Qt::red); },
        5000));

    session.key(u"Return"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::blue));
    QVERIFY(QFile::exists(session.folder() + u"/Pool_1.jpg"_qs));
    QVERIFY(QFile::exists(session.folder() + u"/Pool_1.MOV"_qs));
    QVERIFY(!QFile::exists(session.folder() + u"/IMG_0105.MOV"_qs));

    // Settings > Clear list (its first entry) from the keyboard, then Ctrl+Z: the list and the photo are
    // back.
    session.key(u"alt+s"_qs);
    session.key(u"Return"_qs);
    const QColor empty = session.screenshot().pixelColor(panel(client));
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), empty));
    session.key(u"ctrl+z"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::blue));
    session.type(u"Sea"_qs);
    session.key(u"Return"_qs);
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(session.folder() + u"/Sea.jpg"_qs); }, 5000));
}

void TestRealWindow::namesTypedBeforeAreOfferedButNeverTakenUnchosen()
{
    XSession session;
    QVERIFY(startWithRedGreenAndBlue(session));
    const QRect client = session.clientArea();
    session.type(u"Poolside"_qs);
    session.key(u"Return"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::green));

    // "Poolside" is offered under the box; Return with nothing chosen renames to what was typed.
    session.type(u"Pool"_qs);
    session.key(u"Return"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::blue));
    QVERIFY(QFile::exists(session.folder() + u"/Pool.jpg"_qs));

    // Both are offered now, the latest first: Down, Down chooses the older one, and Return takes it.
    session.type(u"po"_qs);
    session.key(u"Down"_qs);
    session.key(u"Down"_qs);
    session.key(u"Return"_qs);
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(session.folder() + u"/Poolside_1.jpg"_qs); }, 5000));
}

void TestRealWindow::namesStartWithTheDateTakenOnceAskedTo()
{
    XSession session;
    // A red photo whose EXIF block records the day it was taken, and a blue one that records none.
    const QByteArray jpeg = Fixtures::encodedImage({ 800, 600 }, Qt::red, "jpeg");
    const QByteArray exif = QByteArray("Exif\0\0", 6) + CameraFormats::exifWithDate("2024:07:14 10:30:00");
    Fixtures::writeFile(session.folder(), "IMG_1.jpg",
                        jpeg.left(2) + "\xFF\xE1" + Fixtures::be16(quint16(exif.size() + 2)) + exif
                            + jpeg.mid(2));
    Fixtures::writeImage(session.folder(), "IMG_2.jpg", { 800, 600 }, Qt::blue, "jpeg");
    QVERIFY(session.start({ session.folder() + u"/IMG_1.jpg"_qs, session.folder() + u"/IMG_2.jpg"_qs }));
    const QRect client = session.clientArea();
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::red));

    // Settings > Start names with the date taken, from the keyboard; then a name and Return.
    session.key(u"alt+s"_qs);
    session.key(u"d"_qs);
    session.type(u"Pool"_qs);
    session.key(u"Return"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::blue));
    QVERIFY(QFile::exists(session.folder() + u"/2024-07-14_Pool.jpg"_qs));
    // A photo without a date keeps the name as typed.
    session.type(u"Sea"_qs);
    session.key(u"Return"_qs);
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(session.folder() + u"/Sea.jpg"_qs); }, 5000));
}

void TestRealWindow::photosFromAPhoneAndACameraAreShownAndRenamed()
{
    XSession session;
    QImage red(800, 600, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage green(800, 600, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QByteArray heic
        = Fixtures::writeFile(session.folder(), "IMG_0001.HEIC", CameraFormats::heif(red, false));
    // A camera's raw file with its own JPEG preview, as most cameras write them.
    const QByteArray dng
        = Fixtures::writeFile(session.folder(), "IMG_0002.DNG", CameraFormats::dng({ 800, 600 }, 1, green));
    QVERIFY(session.start({ QFile::decodeName(heic), QFile::decodeName(dng) }));
    const QRect client = session.clientArea();
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::red));
    session.type(u"phone"_qs);
    session.key(u"Return"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::green));
    session.type(u"camera"_qs);
    session.key(u"Return"_qs);
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 2)); // "Done:)"
    QVERIFY(QFile::exists(session.folder() + u"/phone.HEIC"_qs));
    QVERIFY(QFile::exists(session.folder() + u"/camera.DNG"_qs));
}

void TestRealWindow::aCamerasRawAndJpegOfOneShotAreOneRow()
{
    XSession session;
    QImage green(800, 600, QImage::Format_RGB32);
    green.fill(Qt::green);
    Fixtures::writeFile(session.folder(), "IMG_0042.DNG", CameraFormats::dng({ 800, 600 }, 1, green));
    Fixtures::writeImage(session.folder(), "IMG_0042.JPG", { 800, 600 }, Qt::red, "jpeg");
    Fixtures::writeImage(session.folder(), "IMG_0043.JPG", { 800, 600 }, Qt::blue, "jpeg");
    QVERIFY(session.start());
    const QRect client = session.clientArea();
    QVERIFY(addThroughTheDialog(session, u"\"IMG_0042.DNG\" \"IMG_0042.JPG\" \"IMG_0043.JPG\""_qs));

    // The shot is its JPEG: shown first, and the RAW goes along under the name typed.
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::red));
    session.giveKeyboardToWindow();
    session.type(u"Beach"_qs);
    session.key(u"Return"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::blue));
    QVERIFY(QFile::exists(session.folder() + u"/Beach.JPG"_qs));
    QVERIFY(QFile::exists(session.folder() + u"/Beach.DNG"_qs));

    // Ctrl+Z brings both back, and the shot's JPEG is shown again.
    session.key(u"ctrl+z"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::red));
    QVERIFY(QFile::exists(session.folder() + u"/IMG_0042.DNG"_qs));
    QVERIFY(QFile::exists(session.folder() + u"/IMG_0042.JPG"_qs));

    // The last shot, then the first again: no RAW of its own stands between them.
    session.type(u"Sea"_qs);
    session.key(u"Return"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::blue));
    session.type(u"Sky"_qs);
    session.key(u"Return"_qs);
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 2)); // "Done:)"
    QVERIFY(QFile::exists(session.folder() + u"/Sea.DNG"_qs));
}

namespace {

// The files the process has mapped whose paths hold the text.
QStringList mappedFiles(qint64 process, const QString &text)
{
    QFile maps(u"/proc/%1/maps"_qs.arg(process));
    if (!maps.open(QIODevice::ReadOnly))
        return { u"(no maps)"_qs };
    QStringList found;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && path.contains(text) && !found.contains(path))
            found.append(path);
    }
    return found;
}

} // namespace

void TestRealWindow::formatLibrariesAreOpenedOnlyWhenAPhotoNeedsThem()
{
    // A start maps no format library and no image plugin: the first HEIC brings libheif, and only it.
#ifdef OLVO_FORMAT_LIBRARIES_AT_START
    QSKIP("This build maps the format libraries at start.");
#endif
    XSession session;
    QImage green(800, 600, QImage::Format_RGB32);
    green.fill(Qt::green);
    Fixtures::writeFile(session.folder(), "IMG_0001.HEIC", CameraFormats::heif(green, false));
    QVERIFY(session.start());
    for (const QString &library :
         { u"libheif"_qs, u"libraw"_qs, u"libjxl"_qs, u"libwebp"_qs, u"libavcodec"_qs, u"libavformat"_qs,
           u"libswscale"_qs, u"/imageformats/"_qs })
        QVERIFY2(mappedFiles(session.processId(), library).isEmpty(),
                 qPrintable(mappedFiles(session.processId(), library).join(u", ")));
    QVERIFY(addThroughTheDialog(session, u"\"IMG_0001.HEIC\""_qs));
    QVERIFY(session.waitForColour(preview(session.clientArea(), { 300, 200 }), Qt::green));
    QVERIFY(!mappedFiles(session.processId(), u"libheif"_qs).isEmpty());
    QVERIFY(!mappedFiles(session.processId(), u"olvo-heif"_qs).isEmpty());
    for (const QString &library : { u"libraw"_qs, u"libjxl"_qs, u"libavcodec"_qs, u"olvo-video"_qs })
        QVERIFY2(mappedFiles(session.processId(), library).isEmpty(),
                 qPrintable(mappedFiles(session.processId(), library).join(u", ")));
}

void TestRealWindow::namesTypedFastAheadOfSlowPhotosLandOnTheirOwnPhotos()
{
    XSession session;
    QStringList arguments;
    QList<QByteArray> contents;
    for (quint32 i = 1; i <= 3; ++i) {
        const QByteArray photo
            = Fixtures::writeSlowPicture(session.folder(), "p" + QByteArray::number(i) + ".png", i);
        arguments.append(QFile::decodeName(photo));
        contents.append(Fixtures::readFile(photo));
    }
    QVERIFY(session.start(arguments));

    // Three names and their Returns at 15 ms a key, far ahead of the decoder: each name lands on the
    // photo that was in front of the user when it was typed, none joined to another or lost.
    for (const QString &name : { u"sea"_qs, u"sky"_qs, u"sun"_qs }) {
        XSession::xdotool({ u"type"_qs, u"--delay"_qs, u"15"_qs, name });
        XSession::xdotool({ u"key"_qs, u"--delay"_qs, u"15"_qs, u"Return"_qs });
    }
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 2)); // "Done:)"
    const QByteArray folder = QFile::encodeName(session.folder()) + '/';
    QCOMPARE(Fixtures::readFile(folder + "sea.png"), contents[0]);
    QCOMPARE(Fixtures::readFile(folder + "sky.png"), contents[1]);
    QCOMPARE(Fixtures::readFile(folder + "sun.png"), contents[2]);
}

void TestRealWindow::zoomingInFromTheNameBoxShowsTheMiddleLargerAndTypingGoesOn()
{
    XSession session;
    // Red, with a blue middle a third as wide and high as the photo.
    QImage photo(3200, 2400, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QPainter(&photo).fillRect(QRect(1067, 800, 1066, 800), Qt::blue);
    const QByteArray path
        = Fixtures::writeFile(session.folder(), "IMG_1.jpg", Fixtures::encodedImage(photo, "jpeg"));
    QVERIFY(session.start({ QFile::decodeName(path) }));
    const QRect client = session.clientArea();
    const QPoint nearCorner = preview(client, { 100, 100 });
    const QPoint farCorner = preview(client, { 600, 450 });
    QVERIFY(session.waitForColour(nearCorner, Qt::red));
    QVERIFY(XSession::colourIsNear(session.screenshot().pixelColor(farCorner), Qt::red));

    // Four steps in from the name box, with + and with = (+ without Shift): the blue middle fills the
    // preview.
    session.key(u"ctrl+plus"_qs);
    session.key(u"ctrl+plus"_qs);
    session.key(u"ctrl+equal"_qs);
    session.key(u"ctrl+equal"_qs);
    QVERIFY(session.waitForColour(nearCorner, Qt::blue));
    QVERIFY(XSession::colourIsNear(session.screenshot().pixelColor(farCorner), Qt::blue));

    // The name box still has the keyboard and the photo's name, selected: typing replaces it, Return renames.
    session.type(u"closer"_qs);
    session.key(u"Return"_qs);
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(session.folder() + u"/closer.jpg"_qs); }, 5000));
    QVERIFY(!QFile::exists(QFile::decodeName(path)));
}

void TestRealWindow::aNameChosenFromTheOfferGoesToItsPhotoAndTheNextOpensWithItsOwn()
{
    XSession session;
    QVERIFY(startWithRedGreenAndBlue(session));
    const QRect client = session.clientArea();
    session.type(u"cat"_qs);
    session.key(u"Return"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::green));

    // "ca", Down chooses "cat", Return renames the green photo to it, with no click anywhere.
    session.type(u"ca"_qs);
    session.key(u"Down"_qs);
    session.key(u"Return"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::blue));
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(session.folder() + u"/cat_1.jpg"_qs); }, 5000));
    // The next photo opens with its own name, selected: what is typed replaces it whole.
    QCOMPARE(session.textOfBoxAt(nameBox(client)), u"IMG_3"_qs);
    session.key(u"ctrl+a"_qs);
    session.giveKeyboardToWindow();
    session.type(u"dog"_qs);
    session.key(u"Return"_qs);
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(session.folder() + u"/dog.jpg"_qs); }, 5000));
}

void TestRealWindow::aChoiceMadeWhileThePhotoIsOnItsWayGoesToThatPhoto()
{
    XSession session;
    QStringList arguments;
    QList<QByteArray> contents;
    for (quint32 i = 1; i <= 3; ++i) {
        const QByteArray photo
            = Fixtures::writeSlowPicture(session.folder(), "p" + QByteArray::number(i) + ".png", i);
        arguments.append(QFile::decodeName(photo));
        contents.append(Fixtures::readFile(photo));
    }
    QVERIFY(session.start(arguments));

    // Typed as the photos appear, far ahead of the decoder: "cat", Return; "ca", Down, Return; "dog", Return.
    XSession::xdotool({ u"type"_qs, u"--delay"_qs, u"15"_qs, u"cat"_qs });
    XSession::xdotool({ u"key"_qs, u"--delay"_qs, u"15"_qs, u"Return"_qs });
    XSession::xdotool({ u"type"_qs, u"--delay"_qs, u"15"_qs, u"ca"_qs });
    XSession::xdotool({ u"key"_qs, u"--delay"_qs, u"15"_qs, u"Down"_qs, u"Return"_qs });
    XSession::xdotool({ u"type"_qs, u"--delay"_qs, u"15"_qs, u"dog"_qs });
    XSession::xdotool({ u"key"_qs, u"--delay"_qs, u"15"_qs, u"Return"_qs });
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 2)); // "Done:)"
    const QByteArray folder = QFile::encodeName(session.folder()) + '/';
    QCOMPARE(Fixtures::readFile(folder + "cat.png"), contents[0]);
    QCOMPARE(Fixtures::readFile(folder + "cat_1.png"), contents[1]);
    QCOMPARE(Fixtures::readFile(folder + "dog.png"), contents[2]);
}

void TestRealWindow::noNameLeavesTheFolderAndAPhotoThatCannotBeShownIsSaidAndReady()
{
    XSession session;
    Fixtures::writeImage(session.folder(), "IMG_1.jpg", { 800, 600 }, Qt::red, "jpeg");
    Fixtures::writeImage(session.folder(), "IMG_2.jpg", { 800, 600 }, Qt::blue, "jpeg");
    Fixtures::writeFile(session.folder(), "IMG_3.jpg", "not a picture");
    QVERIFY(QDir(session.folder()).mkdir(u"sub"_qs));
    QVERIFY(session.start({ session.folder() + u"/IMG_1.jpg"_qs, session.folder() + u"/IMG_2.jpg"_qs,
                            session.folder() + u"/IMG_3.jpg"_qs }));
    const QRect client = session.clientArea();
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::red));

    // A name into the sub-folder: the box says no, nothing moves, and the name waits to be mended.
    session.type(u"sub/x"_qs);
    session.key(u"Return"_qs);
    QVERIFY(session.waitForWindow(u"Erro"_qs));
    session.key(u"Return"_qs);
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 1));
    session.giveKeyboardToWindow();
    QVERIFY(QFile::exists(session.folder() + u"/IMG_1.jpg"_qs));
    QVERIFY(QDir(session.folder() + u"/sub"_qs).isEmpty());
    QCOMPARE(session.textOfBoxAt(nameBox(client)), u"sub/x"_qs);

    // A name typed and left with Page Down comes back with Page Up.
    session.key(u"ctrl+a"_qs);
    session.type(u"Bride"_qs);
    session.key(u"Next"_qs);
    session.key(u"Prior"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::red));
    session.key(u"Return"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::blue));
    QVERIFY(QFile::exists(session.folder() + u"/Bride.jpg"_qs));
    session.type(u"bleu"_qs);
    session.key(u"Return"_qs);

    // The next photo cannot be shown: reached by Return, it is said in a box, the preview is empty, and its
    // name waits selected, so that the name typed replaces it.
    QVERIFY(session.waitForWindow(u"Ops..."_qs));
    session.key(u"Return"_qs);
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 1));
    session.giveKeyboardToWindow();
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }),
                                  session.screenshot().pixelColor(panel(client) + QPoint(5, 5))));
    session.type(u"voiture"_qs);
    session.key(u"Return"_qs);
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 2)); // "Done:)"
    QVERIFY(QFile::exists(session.folder() + u"/voiture.jpg"_qs));
    QVERIFY(QFile::exists(session.folder() + u"/bleu.jpg"_qs));
}

void TestRealWindow::ctrlDeleteSendsThePhotoToTheTrashAndCtrlZBringsItBack()
{
    XSession session;
    QVERIFY(startWithRedGreenAndBlue(session));
    const QRect client = session.clientArea();
    const QString photo = session.folder() + u"/IMG_1.jpg"_qs;
    const QString trashed = session.folder() + u"/../data/Trash/files/IMG_1.jpg"_qs;

    // Typed into the name box, Ctrl+Delete sends the photo away, not the word after the cursor.
    session.type(u"blurred"_qs);
    session.key(u"Home"_qs);
    session.key(u"ctrl+Delete"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::green));
    QVERIFY(!QFile::exists(photo));
    QVERIFY(QFile::exists(trashed));
    QVERIFY(QFile::exists(session.folder() + u"/../data/Trash/info/IMG_1.jpg.trashinfo"_qs));
    QCOMPARE(session.textOfBoxAt(nameBox(client)), u"IMG_2"_qs);

    session.key(u"ctrl+z"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::red));
    QVERIFY(QFile::exists(photo));
    QVERIFY(!QFile::exists(trashed));
    session.key(u"ctrl+shift+z"_qs);
    QVERIFY(session.waitForColour(preview(client, { 300, 200 }), Qt::green));
    QVERIFY(!QFile::exists(photo));
    QVERIFY(QFile::exists(trashed));
}

QTEST_MAIN(TestRealWindow)
#include "tst_realwindow.moc"
