/*
 * Tests the main window as a user meets it, through MainWindowFixture: designed geometry and tab
 * order, menus, what screen readers are told, adding and dropping photos, preview decoding and
 * scaling, and the cases where typing runs ahead of slow decoding. Each test function gets a fresh
 * fixture from init and destroys it in cleanup, so a test may leave work running when it ends.
 * Checks read the preview's pixel colours and the fixture's recorded messages and dialog requests,
 * and wait for work off the window's thread, such as folder listing, decoding and list reading,
 * with QTRY_ macros or qWaitFor, which process events while they poll.
 */
#include "DecodeWorker.h"
#include "Failure.h"
#include "FailureGuard.h"
#include "FileNames.h"
#include "MainWindowFixture.h"
#include "MainWindowLayout.h"
#include "NamingSession.h"
#include "PhotoList.h"
#include "PhotoListView.h"
#include "PreviewLoader.h"
#include "PreviewWidget.h"
#include "platform/FileSystem.h"

#include <QAccessible>
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTest>

using Paths = QList<QByteArray>;

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { m_fixture.reset(); }
    void startsWithItsDesignedLayout();
    void aStartGivenPhotosShowsTheQuickStartOnlyWhereNoneCame();
    void panelControlsKeepTheirPlaces_data();
    void panelControlsKeepTheirPlaces();
    void neverSmallerThanDesigned();
    void menusAreAsDesigned();
    void addImagesAppendsNewPathsAndShowsTheFirst();
    void addingListedPathsStillShowsTheFirstAgain();
    void cancelledDialogChangesNothing();
    void photoThatCannotBeShownStillFillsTheBoxes();
    void clearListBlanksPreviewAndBoxes();
    void everyDroppedFileIsAppended();
    void screenReadersHearWhatEachControlIs_data();
    void screenReadersHearWhatEachControlIs();
    void pathsAtStartAreTakenAsADropAndTheFirstShown();
    void failuresBecomeMessagesAndTheProgramGoesOn();
    void aPhotoDrawnLargerIsDecodedAgainWhenResizingSettles();
    void aWindowLargerThanTheScreensKeepsOnlyWhatTheyShow();
    void aSlowPictureDoesNotHoldTheWindowAndMovingOnCallsItOff();
    void returnOnAPictureOnItsWayRenamesOnceItIsShown();
    void namesTypedAheadOfSlowPhotosLandOnTheirOwnPhotos();
    void everyRefusalLeavesThePhotoOnScreenTheOneReturnRenames_data();
    void everyRefusalLeavesThePhotoOnScreenTheOneReturnRenames();
    void aPictureThatFailsLaterStillSaysSo();
    void aLongHandOverComesInSlicesInOrderEachFileOnce();
    void clearingWhilePathsComeInLeavesNoLateRows();
    void aLongListFileComesInSlicesAndItsLoadCanBeUndone();

private:
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestMainWindow::startsWithItsDesignedLayout()
{
    QCOMPARE(m_fixture->window.windowTitle(), u"Olvo Photo Renamer"_qs);
    // The central area's height is the preview's plus the panel's: 487 + 77 = 564.
    QCOMPARE(m_fixture->window.centralWidget()->size(), QSize(884, 564));
    QCOMPARE(m_fixture->child("preview")->size(), QSize(650, 487));
    QCOMPARE(m_fixture->child("photoList")->width(), 229);
    QCOMPARE(m_fixture->child("panel")->height(), 77);
    // The smallest window is the designed central area plus the menu bar.
    QCOMPARE(m_fixture->window.minimumSize(), QSize(884, 564 + m_fixture->window.menuBar()->height()));

    // The tab order runs through the bottom panel, then the list.
    QStringList order;
    QWidget *widget = m_fixture->box("nameEdit");
    // Nine focusable widgets are collected from nameEdit on, skipping those with no focus policy,
    // such as labels.
    for (int i = 0; i < 9; ++i, widget = widget->nextInFocusChain()) {
        while (widget->focusPolicy() == Qt::NoFocus)
            widget = widget->nextInFocusChain();
        order.append(widget->objectName());
    }
    QCOMPARE(order,
             QStringList({ u"nameEdit"_qs, u"extensionEdit"_qs, u"goButton"_qs, u"previousButton"_qs,
                           u"nextButton"_qs, u"prefixEdit"_qs, u"suffixEdit"_qs, u"addImagesButton"_qs,
                           u"photoList"_qs }));

    // Before any photo the quick-start picture fills the preview.
    QCOMPARE(m_fixture->child<PreviewWidget>("preview")->drawnSize(), QSize(650, 487));
    // The quick-start picture, 1680 by 1260, is drawn at 650 wide and 487 high: 650 × 1260 / 1680
    // = 487.5, so its proportions are kept.
    QCOMPARE(m_fixture->child<PreviewWidget>("preview")->picture().size, QSize(1680, 1260));
}

void TestMainWindow::aStartGivenPhotosShowsTheQuickStartOnlyWhereNoneCame()
{
    // The quick-start image a normal start shows, kept to compare against the start below where no
    // photo could be listed.
    const QImage inPlace = m_fixture->child<PreviewWidget>("preview")->picture().image;
    QVERIFY(!inPlace.isNull());

    // A start given photos leaves the preview blank for the first of them, and shows the quick-start
    // picture only where none of them could be listed.
    for (const bool photoGiven : { true, false }) {
        // The old window is destroyed before the layout is told to start blank, so only the window
        // built next sees it.
        m_fixture.reset();
        MainWindowLayout::startBlankForPhotos();
        m_fixture = std::make_unique<MainWindowFixture>();
        auto *preview = m_fixture->child<PreviewWidget>("preview");
        QVERIFY(preview->picture().isEmpty());
        const QByteArray given
            = photoGiven ? m_fixture->photo("red.jpg", Qt::red) : m_fixture->folder.bytes() + "/missing.jpg";
        m_fixture->window.openAtStart({ given });
        // openAtStart lists the given paths off the window's thread; the checks wait for that to
        // end.
        QTRY_VERIFY(!m_fixture->window.listingFolders());
        if (photoGiven) {
            // The given red photo is 80 by 60, the size these photos get when none is asked.
            QTRY_COMPARE(preview->picture().size, QSize(80, 60));
        } else {
            QCOMPARE(preview->picture().image, inPlace);
        }
    }
}

void TestMainWindow::panelControlsKeepTheirPlaces_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");

    // Each row holds the control's place in the panel and its caption, empty for the text boxes.
    QTest::newRow("nameEdit") << QByteArray("nameEdit") << QRect(13, 13, 459, 22) << QString();
    QTest::newRow("extensionEdit") << QByteArray("extensionEdit") << QRect(483, 13, 93, 22) << QString();
    QTest::newRow("goButton") << QByteArray("goButton") << QRect(592, 13, 128, 22) << u"Go!"_qs;
    QTest::newRow("previousButton") << QByteArray("previousButton") << QRect(736, 13, 59, 22) << u"<<"_qs;
    QTest::newRow("nextButton") << QByteArray("nextButton") << QRect(808, 13, 59, 22) << u">>"_qs;
    QTest::newRow("prefixEdit") << QByteArray("prefixEdit") << QRect(65, 45, 288, 22) << QString();
    QTest::newRow("suffixEdit") << QByteArray("suffixEdit") << QRect(408, 45, 288, 22) << QString();
    QTest::newRow("addImagesButton") << QByteArray("addImagesButton") << QRect(712, 43, 155, 22)
                                     << u"Add images..."_qs;
}

void TestMainWindow::panelControlsKeepTheirPlaces()
{
    QFETCH(QByteArray, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QWidget *control = m_fixture->child(name.constData());
    QCOMPARE(control->geometry(), place);
    // Buttons are compared by caption; every other control in the rows is a line edit, empty at
    // start.
    if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), caption);
    else
        QCOMPARE(qobject_cast<QLineEdit *>(control)->text(), caption);

    // Enlarged, the preview takes the extra room and the bottom row stays where it was.
    m_fixture->window.resize(m_fixture->window.width() + 200, m_fixture->window.height() + 100);
    QTRY_COMPARE(m_fixture->child("preview")->size(), QSize(850, 587));
    QCOMPARE(m_fixture->child("photoList")->width(), 229);
    QCOMPARE(control->geometry(), place);
    QCOMPARE(m_fixture->child<QLabel>("prefixLabel")->text(), u"Prefix:"_qs);
    QCOMPARE(m_fixture->child<QLabel>("suffixLabel")->text(), u"Suffix:"_qs);
}

void TestMainWindow::neverSmallerThanDesigned()
{
    const QSize designed = m_fixture->window.size();
    m_fixture->window.resize(500, designed.height() + 50);
    // Asked for a width of 500, the window keeps its designed width while taking the extra height.
    QTRY_COMPARE(m_fixture->window.size(), QSize(designed.width(), designed.height() + 50));
    m_fixture->window.resize(designed.width() + 40, 300);
    QTRY_COMPARE(m_fixture->window.size(), QSize(designed.width() + 40, designed.height()));

    // Dragging the splitter trades the list's width against the preview's.
    auto *splitter = m_fixture->child<QSplitter>("splitter");
    // The two sizes add up to the designed 879 (650 + 229), yet the window is 40 wider than
    // designed, so the list gets exactly 329 and the preview takes the 40 left over, 590 in all.
    splitter->setSizes({ 550, 329 });
    QCOMPARE(m_fixture->child("photoList")->width(), 329);
    QCOMPARE(m_fixture->child("preview")->width(), 550 + 40);
}

void TestMainWindow::menusAreAsDesigned()
{
    QStringList titles;
    for (QAction *entry : m_fixture->window.menuBar()->actions())
        titles.append(entry->text().remove(u'&'));
    QCOMPARE(titles, QStringList({ u"List"_qs, u"Settings"_qs, u"Help"_qs }));

    // Each entry as "caption", with "(hidden)" and "[x]" marks; separators as "-".
    const auto entries = [this](const char *menuName) {
        QStringList shown;
        for (QAction *entry : m_fixture->child<QMenu>(menuName)->actions()) {
            // The underlined letters aside, the captions are as they always were.
            QString text = entry->isSeparator() ? u"-"_qs : entry->text().remove(u'&');
            if (!entry->isVisible())
                text += u" (hidden)"_qs;
            if (entry->isChecked())
                text += u" [x]"_qs;
            if (!entry->shortcut().isEmpty())
                text += u" "_qs + entry->shortcut().toString();
            shown.append(text);
        }
        return shown;
    };
    // The described entries first, as they were; what came later stands after them.
    QCOMPARE(entries("listMenu"),
             QStringList({ u"Add images... Ctrl+O"_qs, u"Add folder... (hidden)"_qs, u"-"_qs,
                           u"Save list... Ctrl+S"_qs, u"Load list... Ctrl+L"_qs, u"-"_qs,
                           u"Undo rename Ctrl+Z"_qs, u"Redo rename Ctrl+Shift+Z"_qs, u"Renamed photos..."_qs,
                           u"-"_qs, u"Quit Ctrl+Q"_qs, u"-"_qs, u"Move to trash Ctrl+Del"_qs }));
    QCOMPARE(entries("settingsMenu"),
             QStringList({ u"Clear list"_qs, u"-"_qs, u"Maintain aspect ratio [x]"_qs,
                           u"Adjust image (to fit the entire screen) (hidden) [x]"_qs, u"-"_qs,
                           u"Delete from the list the ready images (hidden) [x]"_qs,
                           u"Replace space with underscore (_) [x]"_qs, u"-"_qs,
                           u"Rename companion files too [x]"_qs, u"Start names with the date taken"_qs }));
    QCOMPARE(entries("helpMenu"),
             QStringList({ u"About (hidden)"_qs, u"About Olvo Photo Renamer"_qs, u"-"_qs,
                           u"How to use... F1"_qs, u"-"_qs, u"Tarsin"_qs, u"Olvo on the web"_qs }));
    // Nothing to undo or redo yet.
    QVERIFY(!m_fixture->child<QAction>("undoAction")->isEnabled());
    QVERIFY(!m_fixture->child<QAction>("redoAction")->isEnabled());
    // AboutRole lets Qt move the entry into the application menu where the platform has one.
    QCOMPARE(m_fixture->child<QAction>("applicationAboutAction")->menuRole(), QAction::AboutRole);
}

void TestMainWindow::addImagesAppendsNewPathsAndShowsTheFirst()
{
    const QByteArray red = m_fixture->photo("red.jpg", Qt::red);
    // Blue is a portrait photo, 60 wide and 80 high.
    const QByteArray blue = m_fixture->photo("blue.png", Qt::blue, { 60, 80 });
    const QByteArray green = m_fixture->photo("green.png", Qt::green);
    m_fixture->addImages({ red, blue });
    // The two entries as they always were, then every picture the program shows, in either letter case.
    const QStringList entries = m_fixture->desktop.fileRequests.last().filter.split(u'|');
    QCOMPARE(entries.mid(0, 4).join(u'|'),
             u"Image files (JPEG, BMP ou PNG)|*.jpg;*.jpeg;*.bmp;*.png|All files (warning!)|*"_qs);
    QCOMPARE(entries.size(), 8);
    QCOMPARE(entries[4], u"All supported pictures"_qs);
    // Counting pairs from zero, the dialog opens on pair 2, "All supported pictures".
    QCOMPARE(m_fixture->desktop.fileRequests.last().shownEntry, 2);
    for (const char *pattern : { "*.jpg", "*.JPG", "*.heic", "*.HEIC", "*.avif", "*.webp", "*.jxl", "*.dng",
                                 "*.CR2", "*.nef", "*.ARW", "*.png", "*.gif", "*.tiff", "*.mp4", "*.MOV" })
        QVERIFY2(entries[5].split(u';').contains(QLatin1StringView(pattern)), pattern);
    // Then the videos, an entry of their own.
    QCOMPARE(entries[6], u"Videos"_qs);
    QCOMPARE(entries[7].split(u';'),
             QStringList({ u"*.mp4"_qs, u"*.MP4"_qs, u"*.mov"_qs, u"*.MOV"_qs, u"*.m4v"_qs, u"*.M4V"_qs,
                           u"*.3gp"_qs, u"*.3GP"_qs, u"*.mkv"_qs, u"*.MKV"_qs, u"*.webm"_qs, u"*.WEBM"_qs,
                           u"*.avi"_qs, u"*.AVI"_qs }));
    QCOMPARE(m_fixture->items(), Paths({ red, blue }));
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"red"_qs);
    QCOMPARE(m_fixture->box("extensionEdit")->text(), u".jpg"_qs);
    QCOMPARE(m_fixture->window.naming().currentPhoto(), red);
    // Only the red channel is compared, read well inside the photo.
    QCOMPARE(m_fixture->previewColourAt({ 600, 400 }).red(), 254);

    // A second round appends only what is new, in the dialog's order, and shows the list's first item.
    m_fixture->clickRow(1);
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"blue"_qs);
    // The portrait photo leaves the window background to its right.
    QCOMPARE(m_fixture->child<PreviewWidget>("preview")->drawnSize(), QSize(365, 487));
    QCOMPARE(m_fixture->previewColourAt({ 100, 100 }), QColor(Qt::blue));
    // At x 500, right of the 365 drawn pixels, the window background shows.
    QCOMPARE(m_fixture->previewColourAt({ 500, 100 }), m_fixture->background());

    QByteArray blueInCapitals = blue;
    blueInCapitals.replace("blue.png", "BLUE.PNG");
    // BLUE.PNG differs from the listed blue only in letter case and is not added; green given
    // twice is added once.
    m_fixture->addImages({ blueInCapitals, green, green });
    QCOMPARE(m_fixture->items(), Paths({ red, blue, green }));
    // Adding through the dialog shows the list's first row again, leaving row 1 the user had
    // picked.
    QCOMPARE(m_fixture->currentRow(), 0);
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"red"_qs);
    QVERIFY(m_fixture->desktop.messages.isEmpty());
}

void TestMainWindow::addingListedPathsStillShowsTheFirstAgain()
{
    const QByteArray red = m_fixture->photo("red.jpg", Qt::red);
    m_fixture->addImages({ red });
    m_fixture->box("nameEdit")->setText(u"typed but not applied"_qs);
    // Adding a path already listed adds no row, yet still refills the boxes, dropping the typed
    // name.
    m_fixture->addImages({ red });
    QCOMPARE(m_fixture->window.naming().photos().count(), 1);
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"red"_qs);
}

void TestMainWindow::cancelledDialogChangesNothing()
{
    // An empty answer is a cancelled dialog: no rows, and the quick-start picture stays.
    m_fixture->addImages({});
    QCOMPARE(m_fixture->window.naming().photos().count(), 0);
    QCOMPARE(m_fixture->child<PreviewWidget>("preview")->picture().size, QSize(1680, 1260));
    QVERIFY(m_fixture->box("nameEdit")->text().isEmpty());
}

void TestMainWindow::photoThatCannotBeShownStillFillsTheBoxes()
{
    const QByteArray red = m_fixture->photo("red.png", Qt::red);
    // This path names no file.
    const QByteArray gone = m_fixture->folder.bytes() + "/gone.png";
    m_fixture->addImages({ red, gone });
    m_fixture->clickRow(1);

    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages.first().text,
             u"Unable to open file \"%1\""_qs.arg(QFile::decodeName(gone)));
    QCOMPARE(m_fixture->desktop.messages.first().caption, u"Ops..."_qs);
    QCOMPARE(m_fixture->desktop.messages.first().icon, MessageIcon::Error);
    // The previous photo leaves the screen while the boxes name the missing one, which is now current, its
    // name selected.
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), m_fixture->background());
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"gone"_qs);
    QCOMPARE(m_fixture->box("nameEdit")->selectedText(), u"gone"_qs);
    QCOMPARE(m_fixture->box("extensionEdit")->text(), u".png"_qs);
    QCOMPARE(m_fixture->window.naming().currentPhoto(), gone);
}

// Clearing empties the list, the preview and the name and extension boxes, yet keeps prefix and
// suffix.
void TestMainWindow::clearListBlanksPreviewAndBoxes()
{
    m_fixture->addImages({ m_fixture->photo("red.png", Qt::red) });
    m_fixture->box("prefixEdit")->setText(u"2010 "_qs);
    m_fixture->box("suffixEdit")->setText(u" x"_qs);
    m_fixture->child<QAction>("clearListAction")->trigger();

    QCOMPARE(m_fixture->window.naming().photos().count(), 0);
    QVERIFY(m_fixture->child<PreviewWidget>("preview")->picture().isEmpty());
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), m_fixture->background());
    QVERIFY(m_fixture->box("nameEdit")->text().isEmpty());
    QVERIFY(m_fixture->box("extensionEdit")->text().isEmpty());
    QVERIFY(m_fixture->window.naming().currentPhoto().isEmpty());
    QCOMPARE(m_fixture->box("prefixEdit")->text(), u"2010 "_qs);
    QCOMPARE(m_fixture->box("suffixEdit")->text(), u" x"_qs);

    // Showing a photo again works; the quick-start picture does not come back.
    m_fixture->addImages({ m_fixture->photo("blue.png", Qt::blue) });
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), QColor(Qt::blue));
}

void TestMainWindow::everyDroppedFileIsAppended()
{
    const QByteArray red = m_fixture->photo("red.png", Qt::red);
    m_fixture->addImages({ red });
    m_fixture->box("nameEdit")->setText(u"typed"_qs);

    // Three files, one already listed (not listed again), one whose name is not valid UTF-8.
    m_fixture->drop({ "/photos/one.jpg", "/photos/caf\xe9.jpg", red });

    // Dropped files are appended in drop order, the already listed red skipped; unlike the dialog,
    // a drop leaves the current row and the typed name alone.
    QCOMPARE(m_fixture->items(), Paths({ red, "/photos/one.jpg", "/photos/caf\xe9.jpg" }));
    QCOMPARE(m_fixture->currentRow(), 0);
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"typed"_qs);
    QCOMPARE(m_fixture->window.naming().currentPhoto(), red);

    // A folder is listed off the window's thread: the drop returns at once, and its pictures come in the
    // order handed over, before a file dropped while it was being listed.
    const QString trip = m_fixture->folder.path() + u"/trip"_qs;
    QVERIFY(QDir().mkdir(trip));
    const QByteArray second = Fixtures::writeFile(trip, "IMG_2.jpg", "photo");
    const QByteArray tenth = Fixtures::writeFile(trip, "IMG_10.jpg", "photo");
    m_fixture->drop({ QFile::encodeName(trip) }, false);
    // Right after the drop the folder is still being listed and none of its pictures is in yet.
    QVERIFY(m_fixture->window.listingFolders());
    QCOMPARE(m_fixture->items().size(), 3);
    m_fixture->drop({ "/photos/after.jpg" });
    // IMG_2 comes before IMG_10 although byte order would put "IMG_10" first, and the file dropped
    // during the listing follows the folder's pictures.
    QCOMPARE(m_fixture->items(),
             Paths({ red, "/photos/one.jpg", "/photos/caf\xe9.jpg", second, tenth, "/photos/after.jpg" }));
    QCOMPARE(m_fixture->currentRow(), 0);
    QCOMPARE(m_fixture->window.naming().currentPhoto(), red);
}

void TestMainWindow::screenReadersHearWhatEachControlIs_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::newRow("name") << QByteArray("nameEdit") << u"Name"_qs << int(QAccessible::EditableText);
    QTest::newRow("extension") << QByteArray("extensionEdit") << u"Extension"_qs
                               << int(QAccessible::EditableText);
    QTest::newRow("prefix") << QByteArray("prefixEdit") << u"Prefix"_qs << int(QAccessible::EditableText);
    QTest::newRow("suffix") << QByteArray("suffixEdit") << u"Suffix"_qs << int(QAccessible::EditableText);
    QTest::newRow("go") << QByteArray("goButton") << u"Rename"_qs << int(QAccessible::Button);
    QTest::newRow("previous") << QByteArray("previousButton") << u"Previous photo"_qs
                              << int(QAccessible::Button);
    QTest::newRow("next") << QByteArray("nextButton") << u"Next photo"_qs << int(QAccessible::Button);
    QTest::newRow("add images") << QByteArray("addImagesButton") << u"Add images..."_qs
                                << int(QAccessible::Button);
    QTest::newRow("list") << QByteArray("photoList") << u"Photos"_qs << int(QAccessible::List);
}

void TestMainWindow::screenReadersHearWhatEachControlIs()
{
    QFETCH(QByteArray, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QAccessibleInterface *spoken
        = QAccessible::queryAccessibleInterface(m_fixture->child(control.constData()));
    QVERIFY(spoken);
    QCOMPARE(spoken->text(QAccessible::Name), name);
    QCOMPARE(int(spoken->role()), role);
}

void TestMainWindow::pathsAtStartAreTakenAsADropAndTheFirstShown()
{
    const QByteArray red = m_fixture->photo("red.png", Qt::red);
    const QByteArray blue = m_fixture->photo("blue.png", Qt::blue);
    // An option, a path that names nothing and two photos; only the photos are listed, in the
    // order given.
    m_fixture->window.openAtStart({ "--platform", m_fixture->folder.bytes() + "/missing.png", red, blue });
    QCOMPARE(m_fixture->items(), Paths({ red, blue }));
    QCOMPARE(m_fixture->currentRow(), 0);
    QCOMPARE(m_fixture->box("nameEdit")->selectedText(), u"red"_qs);
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), QColor(Qt::red));
    // What names nothing is said, once, the path in the details; an option is not a path.
    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QVERIFY(m_fixture->desktop.messages.first().text.contains(u"missing.png"_qs));
    QCOMPARE(m_fixture->desktop.messages.first().details, m_fixture->folder.path() + u"/missing.png"_qs);
    m_fixture->desktop.messages.clear();

    // Nothing that names a file: as a start without arguments.
    m_fixture->child<QAction>("clearListAction")->trigger();
    // An option and an empty argument name no file: no rows and no message.
    m_fixture->window.openAtStart({ "-x", "" });
    QCOMPARE(m_fixture->items().size(), 0);
    QVERIFY(m_fixture->desktop.messages.isEmpty());
}

void TestMainWindow::failuresBecomeMessagesAndTheProgramGoesOn()
{
    QStringList reported;
    const FailureReporter report = [&](const QString &message) {
        reported.append(message);
    };
    // runGuarded turns each kind of exception into one message: a Failure's own text, a standard
    // exception's what(), "Out of memory" for bad_alloc and "Unknown error" for anything else.
    runGuarded(report, [] { throw Failure(QString()); });
    runGuarded(report, [] { throw std::runtime_error("plain"); });
    runGuarded(report, [] { throw std::bad_alloc(); });
    runGuarded(report, [] { throw 42; });
    QCOMPARE(reported, QStringList({ QString(), u"plain"_qs, u"Out of memory"_qs, u"Unknown error"_qs }));

    // The window's own handler: the message unchanged, captioned "Ops...", with the error icon.
    m_fixture->window.showFailure(QString());
    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages.first().text, QString());
    QCOMPARE(m_fixture->desktop.messages.first().caption, u"Ops..."_qs);
    // After the failures the window still works.
    m_fixture->addImages({ m_fixture->photo("red.png", Qt::red) });
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"red"_qs);
}

void TestMainWindow::aPhotoDrawnLargerIsDecodedAgainWhenResizingSettles()
{
    auto *preview = m_fixture->child<PreviewWidget>("preview");
    m_fixture->addImages({ m_fixture->photo("big.jpg", Qt::red, { 3000, 2250 }) });
    // Decoded at the size it is drawn, while the drawing rule still works with the photo's own size.
    QCOMPARE(preview->picture().size, QSize(3000, 2250));
    const qreal ratio = preview->devicePixelRatioF();
    // The decoded image is the drawn size times the device pixel ratio, 1300 by 974 at a ratio of
    // 2.
    QCOMPARE(preview->picture().image.size(), (QSizeF(650, 487) * ratio).toSize());

    m_fixture->window.resize(m_fixture->window.width() + 400, m_fixture->window.height() + 300);
    // 400 wider and 300 higher: the preview becomes 1050 by 787 and the photo is decoded again at
    // that size.
    QTRY_COMPARE(preview->drawnSize(), QSize(1050, 787));
    QTRY_COMPARE(preview->picture().image.size(), (QSizeF(1050, 787) * ratio).toSize());
    QCOMPARE(preview->picture().size, QSize(3000, 2250));
    // The preview paints what a screen shows: the window is moved until that point is on one.
    const QPoint far = m_fixture->child("preview")->mapToGlobal(QPoint(1000, 700));
    // Shifting the window by the screen's centre minus the point's global position puts that point
    // at the centre of a screen.
    m_fixture->window.move(m_fixture->window.pos() - far + preview->screen()->geometry().center());
    QTRY_VERIFY(preview->screen()->geometry().contains(preview->mapToGlobal(QPoint(1000, 700))));
    QCOMPARE(m_fixture->previewColourAt({ 1000, 700 }).red(), 254);
}

void TestMainWindow::aWindowLargerThanTheScreensKeepsOnlyWhatTheyShow()
{
    auto *preview = m_fixture->child<PreviewWidget>("preview");
    m_fixture->addImages({ m_fixture->photo("big.png", Qt::red, { 3000, 2250 }) });
    const QRect desktop = preview->screen()->virtualGeometry();
    // The window itself stays within the screens, whatever it is asked.
    m_fixture->window.resize(desktop.width() * 4, desktop.height() * 4);
    // Asked for four times the desktop, the window is held to the desktop's size.
    QTRY_COMPARE(m_fixture->window.size(), desktop.size());
    // Paints at the new size now, so the painted pixmap size below is current.
    preview->repaint();

    // However large the window, the scaled copy is no larger than the screens.
    const QSize limit = (QSizeF(desktop.size()) * preview->devicePixelRatioF()).toSize();
    QVERIFY(!preview->paintedPixmapSize().isEmpty());
    QVERIFY2(preview->paintedPixmapSize().width() <= limit.width()
                 && preview->paintedPixmapSize().height() <= limit.height(),
             qPrintable(u"%1 x %2"_qs.arg(preview->paintedPixmapSize().width())
                            .arg(preview->paintedPixmapSize().height())));
    // What the screen shows is the photo.
    const QPoint seen = preview->mapFromGlobal(desktop.center());
    QCOMPARE(preview->grab(QRect(seen, QSize(1, 1))).toImage().pixelColor(0, 0), QColor(Qt::red));
}

void TestMainWindow::aSlowPictureDoesNotHoldTheWindowAndMovingOnCallsItOff()
{
    const QByteArray slow = Fixtures::writeSlowPicture(m_fixture->folder.path(), "slow.png");
    const QByteArray red = m_fixture->photo("red.png", Qt::red);
    const QByteArray blue = m_fixture->photo("blue.png", Qt::blue);
    auto *loader = m_fixture->window.findChild<PreviewLoader *>();
    auto *worker = m_fixture->window.findChild<DecodeWorker *>();
    m_fixture->desktop.fileAnswers.append({ slow, red, blue });
    m_fixture->click("addImagesButton");
    // If the slow picture was already decoded, there is nothing slow left to test.
    if (!loader->waiting())
        QSKIP("this machine decoded the slow picture at once");

    // The window went on without the picture: its name is ready, the preview busy with what it showed.
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"slow"_qs);
    // The preview keeps what it showed and shows a busy cursor while the picture is on its way.
    QCOMPARE(m_fixture->child("preview")->cursor().shape(), Qt::BusyCursor);

    // ">>": the next photo, and the decode no longer wanted stops: only red and blue (decoded ahead) are
    // ever decoded.
    m_fixture->click("nextButton");
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"red"_qs);
    m_fixture->waitForPicture();
    QVERIFY(m_fixture->previewColourAt({ 300, 200 }).red() > 250);
    QCOMPARE(m_fixture->child("preview")->cursor().shape(), Qt::ArrowCursor);
    QTRY_VERIFY(!worker->busy());
    // Two pictures decoded, red and blue; the slow one, called off, is not among them.
    QCOMPARE(worker->cache().count(), 2);
    QVERIFY(m_fixture->desktop.messages.isEmpty());

    // Back to it; the window then closes while it decodes.
    m_fixture->click("previousButton");
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"slow"_qs);
}

void TestMainWindow::returnOnAPictureOnItsWayRenamesOnceItIsShown()
{
    const QByteArray slow = Fixtures::writeSlowPicture(m_fixture->folder.path(), "slow.png");
    const QByteArray red = m_fixture->photo("red.png", Qt::red);
    auto *loader = m_fixture->window.findChild<PreviewLoader *>();
    m_fixture->desktop.fileAnswers.append({ slow, red });
    m_fixture->click("addImagesButton");
    if (!loader->waiting())
        QSKIP("this machine decoded the slow picture at once");

    QLineEdit *name = m_fixture->box("nameEdit");
    // The name is selected, so the typed text replaces it and the rename below gives noise.png.
    QTest::keyClicks(name, u"noise"_qs);
    QTest::keyClick(name, Qt::Key_Return);
    // Not yet: the photo has not been seen.
    QVERIFY(QFile::exists(QFile::decodeName(slow)));
    QCOMPARE(m_fixture->items().size(), 2);

    // Once it is shown, the rename goes ahead and the next photo follows.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_fixture->folder.path() + u"/noise.png"_qs), 20000);
    QVERIFY(!QFile::exists(QFile::decodeName(slow)));
    QTRY_COMPARE(name->text(), u"red"_qs);
    // The renamed photo leaves the list and red alone is left.
    QCOMPARE(m_fixture->items(), Paths({ red }));
}

void TestMainWindow::namesTypedAheadOfSlowPhotosLandOnTheirOwnPhotos()
{
    QList<QByteArray> photos;
    QList<QByteArray> contents;
    for (quint32 i = 1; i <= 3; ++i) {
        photos.append(
            Fixtures::writeSlowPicture(m_fixture->folder.path(), "p" + QByteArray::number(i) + ".png", i));
        // Each photo's bytes are kept to check which file ended up under which name.
        contents.append(Fixtures::readFile(photos.last()));
    }
    m_fixture->desktop.fileAnswers.append(photos);
    m_fixture->click("addImagesButton");

    // Three names typed at once, far ahead of the decoder: each belongs to the photo after the one before.
    QLineEdit *name = m_fixture->box("nameEdit");
    for (const QString &typed : { u"sea"_qs, u"sky"_qs, u"sun"_qs }) {
        QTest::keyClicks(name, typed);
        // Each Return moves on to the next photo, so each typed name is meant for the photo at
        // that step, whatever is on screen.
        QTest::keyClick(name, Qt::Key_Return);
    }
    // Up to 60 seconds for all three slow photos to be shown and renamed, emptying the list.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->items().isEmpty(), 60000);
    const QByteArray folder = m_fixture->folder.bytes() + '/';
    QCOMPARE(Fixtures::readFile(folder + "sea.png"), contents[0]);
    QCOMPARE(Fixtures::readFile(folder + "sky.png"), contents[1]);
    QCOMPARE(Fixtures::readFile(folder + "sun.png"), contents[2]);
    // One message after the last rename, none for each step.
    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages.first().text, u"Done:)"_qs);
}

void TestMainWindow::everyRefusalLeavesThePhotoOnScreenTheOneReturnRenames_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::newRow("rename refused") << u"rename"_qs;
    QTest::newRow("another file under the name shown") << u"changed"_qs;
    QTest::newRow("undo refused") << u"undo"_qs;
    QTest::newRow("redo refused") << u"redo"_qs;
}

void TestMainWindow::everyRefusalLeavesThePhotoOnScreenTheOneReturnRenames()
{
    QFETCH(QString, refusal);
    MainWindowFixture &f = *m_fixture;
    const QByteArray folder = f.folder.bytes() + '/';
    const QByteArray a = f.photo("A.png", Qt::red);
    const QByteArray b = f.photo("B.png", Qt::blue);
    // In the redo case A has a sidecar, which goes along with A when it is renamed and back when
    // that is undone.
    if (refusal == u"redo")
        Fixtures::writeFile(f.folder.path(), "A.xmp", "sidecar");
    f.addImages({ a, b });
    QLineEdit *name = f.box("nameEdit");
    const auto typeAndReturn = [&](const QString &typed) {
        // The whole name is selected so the typed text replaces it.
        name->selectAll();
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
        f.waitForPicture();
    };
    if (refusal == u"rename") {
        // A name with a slash points into a folder that does not exist, so the system refuses the
        // rename.
        typeAndReturn(u"nowhere/x"_qs);
    } else if (refusal == u"changed") {
        // A is moved away and a new, green A.png takes its name, so the file under the name shown
        // is another one.
        QVERIFY(QFile::rename(QFile::decodeName(a), QFile::decodeName(folder + "elsewhere.png")));
        f.photo("A.png", Qt::green);
        typeAndReturn(u"beach"_qs);
    } else if (refusal == u"undo") {
        typeAndReturn(u"one"_qs);
        f.photo("A.png", Qt::green); // takes the old name
        f.child<QAction>("undoAction")->trigger();
    } else {
        typeAndReturn(u"one"_qs);
        f.child<QAction>("undoAction")->trigger();
        // The redo is asked for while the next photo is shown.
        f.click("nextButton");
        f.waitForPicture();
        // The sidecar is back under its old name after the undo; removing it makes the redo
        // refused.
        QVERIFY(QFile::remove(QFile::decodeName(folder + "A.xmp")));
        f.child<QAction>("redoAction")->trigger();
    }
    QCOMPARE(f.desktop.messages.size(), 1);
    // Refusals are captioned "Erro", unlike the "Ops..." of failures.
    QCOMPARE(f.desktop.messages.first().caption, u"Erro"_qs);
    if (refusal == u"rename")
        QVERIFY(!f.desktop.messages.first().details.isEmpty()); // the system's words
    f.desktop.messages.clear();
    f.waitForPicture();

    // The row selected, the photo Return renames and the picture on screen are one.
    const QByteArray current = f.window.naming().currentPhoto();
    QCOMPARE(f.items().value(f.currentRow()), current);
    const QColor shown = f.previewColourAt({ 300, 200 });
    QCOMPARE(QImage(QFile::decodeName(current)).pixelColor(0, 0), shown);
    const QByteArrayList before = FileSystem::filesInFolder(f.folder.bytes());
    typeAndReturn(u"final"_qs);
    QCOMPARE(QImage(QFile::decodeName(folder + "final.png")).pixelColor(0, 0), shown);
    QVERIFY(!FileSystem::entryExists(current));
    QByteArrayList after = FileSystem::filesInFolder(f.folder.bytes());
    // Taking away final.png and adding the current photo's old name must give back the folder's
    // names from before, so that photo alone was renamed.
    after.removeOne("final.png");
    after.append(FileNames::nameOf(current));
    std::sort(after.begin(), after.end());
    QByteArrayList expected = before;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(after, expected); // that photo alone moved
}

void TestMainWindow::aPictureThatFailsLaterStillSaysSo()
{
    // Broken far into its data: the failure comes when the decode gets there, quickly or not.
    QByteArray broken
        = Fixtures::readFile(Fixtures::writeSlowPicture(m_fixture->folder.path(), "broken.png"));
    // 4096 bytes from the middle on are overwritten, so the picture decodes fine up to there and
    // then fails.
    for (qsizetype i = broken.size() / 2; i < broken.size() / 2 + 4096; ++i)
        broken[i] = char(0xA5);
    const QByteArray path = Fixtures::writeFile(m_fixture->folder.path(), "broken.png", broken);
    m_fixture->addImages({ path });
    // The failure may come only once decoding reaches the broken part, so the check waits for it.
    QTRY_COMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages[0].caption, u"Ops..."_qs);
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"broken"_qs);
}

namespace {

// Paths that name nothing, too many to come in at once: "/nowhere/p_0.jpg", "/nowhere/p_1.jpg", ...
Paths nowhere(int count)
{
    Paths paths;
    for (int i = 0; i < count; ++i)
        paths.append("/nowhere/p_" + QByteArray::number(i) + ".jpg");
    return paths;
}

} // namespace

void TestMainWindow::aLongHandOverComesInSlicesInOrderEachFileOnce()
{
    QVERIFY(QDir(m_fixture->folder.path()).mkdir(u"s"_qs));
    const QByteArray red = m_fixture->photo("s/red.png", Qt::red);
    const QByteArray blue = m_fixture->photo("s/blue.png", Qt::blue);
    // Blue is listed before the handover, so its new spelling must not add a row.
    m_fixture->addImages({ blue });
    Paths empties;
    // 3000 empty files make the handover long enough to come in slices.
    for (int i = 0; i < 3000; ++i)
        empties.append(
            Fixtures::writeFile(m_fixture->folder.path(), "e_" + QByteArray::number(i) + ".png", {}));
    const QByteArray at = m_fixture->folder.bytes() + '/';

    // A later start hands over a photo in four spellings, one listed already in another, and many more.
    m_fixture->window.openFromAnotherStart(
        Paths { at + "s//red.png", at + "s/./red.png", at + "s/../s/red.png", red, at + "s/./blue.png" }
        + empties);
    QVERIFY(m_fixture->window.listingFolders());
    QVERIFY(QTest::qWaitFor([this] { return !m_fixture->window.listingFolders(); }, 20000));

    QCOMPARE(m_fixture->items(), Paths({ blue, red }) + empties);
    // Once all are in, the first of them is shown, its name ready.
    QCOMPARE(m_fixture->currentRow(), 1);
    QCOMPARE(m_fixture->window.naming().currentPhoto(), red);
    QCOMPARE(m_fixture->box("nameEdit")->selectedText(), u"red"_qs);
    m_fixture->waitForPicture();
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), QColor(Qt::red));
}

void TestMainWindow::clearingWhilePathsComeInLeavesNoLateRows()
{
    m_fixture->addImages({ m_fixture->photo("red.png", Qt::red) });

    // The first slice in, the list is cleared before the next.
    bool acted = false;
    const QMetaObject::Connection once
        = connect(&m_fixture->window.naming().photos(), &QAbstractItemModel::rowsInserted, this, [&] {
              // std::exchange sets acted and returns its old value, so the list is cleared only on
              // the first slice.
              if (!std::exchange(acted, true))
                  m_fixture->child<QAction>("clearListAction")->trigger();
          });
    // 20000 paths, far more than one slice.
    m_fixture->drop(nowhere(20000));
    disconnect(once);
    QVERIFY(acted);
    // Clearing also stopped the listing that was bringing the rest in.
    QVERIFY(!m_fixture->window.listingFolders());
    // Lets any slice still queued arrive; none may add a row.
    QApplication::processEvents();
    QCOMPARE(m_fixture->items(), Paths());

    // What is handed over afterwards comes in as ever.
    m_fixture->drop({ "/nowhere/after.jpg" });
    QCOMPARE(m_fixture->items().last(), QByteArray("/nowhere/after.jpg"));
}

void TestMainWindow::aLongListFileComesInSlicesAndItsLoadCanBeUndone()
{
    const QByteArray red = m_fixture->photo("red.png", Qt::red);
    const QByteArray blue = m_fixture->photo("blue.png", Qt::blue);
    m_fixture->addImages({ red });
    // Blue, two more spellings of it, 20000 paths of nothing and red: each file comes in once, in
    // the file's order.
    const Paths lines = Paths { blue, m_fixture->folder.bytes() + "//blue.png" } + nowhere(20000)
        + Paths { m_fixture->folder.bytes() + "/./blue.png", red };
    const QByteArray list = Fixtures::writeFile(m_fixture->folder.path(), "list.txt", lines.join('\n'));
    m_fixture->desktop.fileAnswers.append({ list });
    m_fixture->child<QAction>("loadListAction")->trigger();
    QVERIFY(m_fixture->window.listingFolders());
    QVERIFY(QTest::qWaitFor([this] { return !m_fixture->window.listingFolders(); }, 20000));

    // In the file's order, each file once; the first shown, its name ready.
    QCOMPARE(m_fixture->items(), Paths { blue } + nowhere(20000) + Paths { red });
    QCOMPARE(m_fixture->currentRow(), 0);
    QCOMPARE(m_fixture->box("nameEdit")->selectedText(), u"blue"_qs);

    m_fixture->child<QAction>("undoAction")->trigger();
    // Undo brings back the list from before the load, red alone, and shows it.
    QCOMPARE(m_fixture->items(), Paths({ red }));
    QCOMPARE(m_fixture->window.naming().currentPhoto(), red);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
