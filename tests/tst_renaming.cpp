/*
 * Drives the main window end to end through MainWindowFixture. Tests type and click into the name,
 * prefix, suffix and extension boxes, the buttons, the list and the actions. They then check the
 * files in the fixture's folder, the list's rows and selected row, the preview's colour, and the
 * name box's text, selection and focus. The fixture's fake desktop records message boxes instead
 * of showing them and hands dialogs and file answers to hooks, so whileMessageShown and
 * whileDialogShown let a test look at the window while a box is up. Each test starts from init's
 * three photos: a.png red, b.png blue and c.png green.
 */
#include "FileNames.h"
#include "MainWindowFixture.h"
#include "NamingSession.h"
#include "NewNameCaption.h"
#include "PhotoList.h"
#include "PhotoListView.h"
#include "PreviewWidget.h"
#include "platform/FileSystem.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using Paths = QList<QByteArray>;

class TestRenaming : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Destroys the window after each test so none carries over into the next init.
    void cleanup() { m_fixture.reset(); }
    void keysThatRename_data();
    void keysThatRename();
    void goRenamesAndTheNextPhotoIsReady();
    void lastPhotoOfSeveralGoesBackToTheFirst();
    void onlyPhotoEmptiesTheListAndSaysDone();
    void refusedRenameChangesNothing();
    void companionsThatWouldShareANameAreNamedInTheBox();
    void everyRowOfTheRenamedPhotoLeaves();
    void aFolderInTheListIsNotRenamed();
    void nextPhotoThatCannotBeShownIsShownAsAClickShowsIt();
    void nameThatIsNotUtf8IsKeptExactly();
    void nothingHappensWithoutAPhotoOrAName();
    void buttonsMoveThroughTheList_data();
    void buttonsMoveThroughTheList();
    void theNameBoxIsReadyWhenAPhotoIsPutInFront();
    void pageKeysMoveAndKeepTheNameBoxReady();
    void undoAndRedoFromTheNameBox();
    void renamedPhotosWindowUndoesTheChosen();
    void theCaptionShowsTheNameReturnGives();
    void theCaptionNamesTheCompanionsWhenTheyFit_data();
    void theCaptionNamesTheCompanionsWhenTheyFit();
    void theCaptionCountsTheCompanionsWhereTheirNamesDoNotFit();
    void theRenamedPhotosWindowShowsEachRenameOnceAfterAnUndo();
    void aNameThatWouldLeaveTheFolderIsSaidBeforeAndRefusedOnReturn_data();
    void aNameThatWouldLeaveTheFolderIsSaidBeforeAndRefusedOnReturn();
    void theCaptionWarnsOfALostOrChangedExtension_data();
    void theCaptionWarnsOfALostOrChangedExtension();
    void aNameTypedAndLeftComesBackWithItsPhoto();

private:
    // Ends in "/" so byte names can be appended to form full paths.
    QByteArray folder() const { return m_fixture->folder.bytes() + '/'; }
    void typeName(const QString &name);
    std::unique_ptr<MainWindowFixture> m_fixture;
    // Paths of a, b and c in list order; the preview colours red, blue and green follow the same
    // index.
    Paths m_photos;
};

void TestRenaming::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    m_photos = { m_fixture->photo("a.png", Qt::red), m_fixture->photo("b.png", Qt::blue),
                 m_fixture->photo("c.png", Qt::green) };
}

void TestRenaming::typeName(const QString &name)
{
    QLineEdit *nameBox = m_fixture->box("nameEdit");
    // Selecting everything first makes the keystrokes replace the box's text rather than add to
    // it.
    nameBox->selectAll();
    QTest::keyClicks(nameBox, name);
}

void TestRenaming::keysThatRename_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // Qt reports a keypad key with KeypadModifier, so the row sends it that way.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    // Holding Shift or Ctrl does not change what Return does.
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
}

void TestRenaming::keysThatRename()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    m_fixture->addImages(m_photos);
    typeName(u"beach"_qs);
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QVERIFY(FileSystem::entryExists(folder() + "beach.png"));
    QVERIFY(!FileSystem::entryExists(m_photos[0]));
    // The renamed photo leaves the list; b and c remain, with b now at row 0.
    QCOMPARE(m_fixture->items(), Paths({ m_photos[1], m_photos[2] }));
    // The next photo is shown, its name selected in the focused box, ready to be typed over.
    QCOMPARE(m_fixture->currentRow(), 0);
    // The point lies inside the preview, where the shown photo's colour appears.
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), QColor(Qt::blue));
    QLineEdit *nameBox = m_fixture->box("nameEdit");
    QCOMPARE(nameBox->text(), u"b"_qs);
    QCOMPARE(nameBox->selectedText(), u"b"_qs);
    // Polled, because focus may arrive only after queued events are processed.
    QTRY_VERIFY(nameBox->hasFocus());
    // A successful rename raises no box at all.
    QVERIFY(m_fixture->desktop.messages.isEmpty());
}

void TestRenaming::goRenamesAndTheNextPhotoIsReady()
{
    m_fixture->addImages(m_photos);
    m_fixture->box("prefixEdit")->setText(u"2010 "_qs);
    m_fixture->box("suffixEdit")->setText(u" x"_qs);
    typeName(u"beach"_qs);
    m_fixture->click("goButton");
    // The new name is prefix + name + suffix + extension.
    QVERIFY(FileSystem::entryExists(folder() + "2010 beach x.png"));

    // The same name again: the counter goes before the extension; prefix and suffix stay.
    typeName(u"beach"_qs);
    m_fixture->click("goButton");
    QVERIFY(FileSystem::entryExists(folder() + "2010 beach x_1.png"));
    // Prefix and suffix keep their text from photo to photo; only the name box changes, to the
    // next photo's name.
    QCOMPARE(m_fixture->box("prefixEdit")->text(), u"2010 "_qs);
    QCOMPARE(m_fixture->box("suffixEdit")->text(), u" x"_qs);
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"c"_qs);
}

void TestRenaming::lastPhotoOfSeveralGoesBackToTheFirst()
{
    m_fixture->addImages(m_photos);
    m_fixture->clickRow(2);
    typeName(u"last"_qs);
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);

    // After renaming the last row, the selection wraps to the first.
    QCOMPARE(m_fixture->items(), Paths({ m_photos[0], m_photos[1] }));
    QCOMPARE(m_fixture->currentRow(), 0);
    QCOMPARE(m_fixture->box("nameEdit")->selectedText(), u"a"_qs);
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), QColor(Qt::red));
    // The naming session agrees with the view about which photo is current.
    QCOMPARE(m_fixture->window.naming().currentPhoto(), m_photos[0]);
}

void TestRenaming::onlyPhotoEmptiesTheListAndSaysDone()
{
    m_fixture->addImages({ m_photos[0] });
    m_fixture->box("prefixEdit")->setText(u"p"_qs);
    typeName(u"only"_qs);
    bool clearedBeforeNotice = false;
    // Runs while the "Done:)" box is up. The preview and the name and extension boxes must already
    // be empty then, so the clearing comes before the notice.
    m_fixture->desktop.whileMessageShown = [&](const FakeDesktop::Message &) {
        clearedBeforeNotice = m_fixture->child<PreviewWidget>("preview")->picture().isEmpty()
            && m_fixture->box("nameEdit")->text().isEmpty()
            && m_fixture->box("extensionEdit")->text().isEmpty();
    };
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);

    // The new name is prefix "p" + "only" + ".png".
    QVERIFY(FileSystem::entryExists(folder() + "ponly.png"));
    QCOMPARE(m_fixture->items().size(), 0);
    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages[0].text, u"Done:)"_qs);
    QCOMPARE(m_fixture->desktop.messages[0].caption, u"Olvo Photo Renamer"_qs);
    QCOMPARE(m_fixture->desktop.messages[0].icon, MessageIcon::None);
    QVERIFY(clearedBeforeNotice);
    QVERIFY(m_fixture->window.naming().currentPhoto().isEmpty());
    // The prefix survives the emptied list.
    QCOMPARE(m_fixture->box("prefixEdit")->text(), u"p"_qs);
}

void TestRenaming::refusedRenameChangesNothing()
{
    m_fixture->addImages(m_photos);
    m_fixture->clickRow(1);
    // A name leading into a folder that does not exist cannot be renamed to.
    typeName(u"nowhere/beach"_qs);
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);

    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages[0].text, RenameRefusedText);
    QCOMPARE(m_fixture->desktop.messages[0].caption, u"Erro"_qs);
    QCOMPARE(m_fixture->desktop.messages[0].icon, MessageIcon::Error);
    // After the refusal, the list, the selection, the typed name and the preview all stay, and the
    // photo is still at its path.
    QCOMPARE(m_fixture->items(), m_photos);
    QCOMPARE(m_fixture->currentRow(), 1);
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"nowhere/beach"_qs);
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), QColor(Qt::blue));
    QVERIFY(FileSystem::entryExists(m_photos[1]));

    // Corrected, the same photo is renamed.
    typeName(u"beach"_qs);
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);
    QVERIFY(FileSystem::entryExists(folder() + "beach.png"));
    // b was renamed, so the photo shown next is c.
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"c"_qs);
}

void TestRenaming::companionsThatWouldShareANameAreNamedInTheBox()
{
    const QByteArray photo = m_fixture->photo("IMG_1.jpg", Qt::red);
    // Two sidecars differing only in case both go with IMG_1.jpg and would both become beach.xmp.
    // The test expects a refusal before any file moves.
    Fixtures::writeFile(m_fixture->folder.path(), "img_1.xmp", "one sidecar");
    Fixtures::writeFile(m_fixture->folder.path(), "IMG_1.xmp", "another");
    m_fixture->addImages({ photo });
    typeName(u"beach"_qs);
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);

    // At once, the described box, with both files named in its details; nothing moved.
    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages[0].text, RenameRefusedText);
    const QString details = m_fixture->desktop.messages[0].details;
    QVERIFY2(details.contains(u"img_1.xmp"_qs) && details.contains(u"IMG_1.xmp"_qs), qPrintable(details));
    QVERIFY(FileSystem::entryExists(photo));
    QVERIFY(!FileSystem::entryExists(folder() + "beach.jpg"));
    QCOMPARE(m_fixture->items(), Paths({ photo }));
}

void TestRenaming::everyRowOfTheRenamedPhotoLeaves()
{
    // Rows put in as they are: no way in lists one file twice, but rows may come to name one file later.
    const_cast<PhotoList &>(m_fixture->window.naming().photos())
        .append({ m_photos[0], m_photos[1], m_photos[0], m_photos[2] });
    // Row 2 is the second row for a.
    m_fixture->clickRow(2);
    typeName(u"beach"_qs);
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);

    // Both rows of the photo leave, and the photo that followed the selected row is shown.
    QCOMPARE(m_fixture->items(), Paths({ m_photos[1], m_photos[2] }));
    QCOMPARE(m_fixture->currentRow(), 1);
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"c"_qs);
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), QColor(Qt::green));
}

void TestRenaming::aFolderInTheListIsNotRenamed()
{
    const QByteArray folderRow = folder() + "holiday.jpg";
    // A directory whose name ends like a photo's.
    QVERIFY(QDir().mkdir(QFile::decodeName(folderRow)));
    // A list file can name a folder.
    m_fixture->desktop.fileAnswers.append(
        { Fixtures::writeFile(m_fixture->folder.path(), "list.txt", folderRow + '\n' + m_photos[0] + '\n') });
    m_fixture->child<QAction>("loadListAction")
        ->trigger(); // "Unable to open file", and its name in the boxes
    typeName(u"beach"_qs);
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);

    // Two boxes: the first from loading the directory row, the second the refusal on Return.
    QCOMPARE(m_fixture->desktop.messages.size(), 2);
    QCOMPARE(m_fixture->desktop.messages[1].text,
             u"\"%1\" is not a file, so it cannot be renamed."_qs.arg(QFile::decodeName(folderRow)));
    QCOMPARE(m_fixture->desktop.messages[1].caption, u"Erro"_qs);
    QVERIFY(QFileInfo(QFile::decodeName(folderRow)).isDir());
    QVERIFY(!FileSystem::entryExists(folder() + "beach.jpg"));
    // The directory is still the current row, so nothing was renamed and both rows stay.
    QCOMPARE(m_fixture->items(), Paths({ folderRow, m_photos[0] }));
}

void TestRenaming::nextPhotoThatCannotBeShownIsShownAsAClickShowsIt()
{
    // Text under a .png name, so it cannot be decoded as an image.
    const QByteArray broken = Fixtures::writeFile(m_fixture->folder.path(), "broken.png", "not a picture");
    m_fixture->addImages({ m_photos[0], broken, m_photos[1] });
    typeName(u"beach"_qs);
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);
    // The next picture may finish loading later, so the test waits before checking the box and the
    // preview.
    m_fixture->waitForPicture();

    // The box a click on its row gives, and its name selected in the ready box: typing replaces it.
    QVERIFY(FileSystem::entryExists(folder() + "beach.png"));
    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages[0].caption, u"Ops..."_qs);
    QVERIFY(!m_fixture->desktop.messages[0].text.isEmpty());
    QCOMPARE(m_fixture->items(), Paths({ broken, m_photos[1] }));
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"broken"_qs);
    QCOMPARE(m_fixture->box("extensionEdit")->text(), u".png"_qs);
    QCOMPARE(m_fixture->box("nameEdit")->selectedText(), u"broken"_qs);
    QTRY_VERIFY(m_fixture->box("nameEdit")->hasFocus());
    // The renamed photo does not stay on screen under the next one's name.
    QVERIFY(m_fixture->child<PreviewWidget>("preview")->picture().isEmpty());
    // The preview shows only its background: the renamed photo is not left on screen.
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), m_fixture->background());
    // No selectAll here: the selected "broken" is replaced by the typing alone.
    QTest::keyClicks(m_fixture->box("nameEdit"), u"voiture"_qs);
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);
    QVERIFY(FileSystem::entryExists(folder() + "voiture.png"));

    // A click on a photo as broken gives the same box.
    const QString clicked = m_fixture->desktop.messages[0].text;
    m_fixture->desktop.messages.clear();
    // Another undecodable file, dropped after b.png, so row 1 below is that file.
    const QByteArray another = Fixtures::writeFile(m_fixture->folder.path(), "another.png", "not a picture");
    m_fixture->drop({ another });
    m_fixture->clickRow(1);
    m_fixture->waitForPicture();
    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    // A click gives the same text as the box raised when the file was reached by renaming.
    QCOMPARE(m_fixture->desktop.messages[0].text, clicked);
}

void TestRenaming::nameThatIsNotUtf8IsKeptExactly()
{
    // A Latin-1 name, not valid UTF-8, holding a real 8×8 red PNG.
    const QByteArray latin = Fixtures::writeFile(m_fixture->folder.path(), "caf\xe9.png",
                                                 Fixtures::encodedImage({ 8, 8 }, Qt::red, "png"));
    m_fixture->drop({ latin, m_photos[0] });
    m_fixture->clickRow(0);
    // Red shows the file was opened through its exact bytes.
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), QColor(Qt::red));
    // Return with the photo's own name still in the box: the name is taken by the photo itself, so
    // the counter gives "_1" and the rest of the bytes stay as they were.
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);
    QVERIFY(FileSystem::entryExists(folder() + "caf\xe9_1.png"));
    QVERIFY(!FileSystem::entryExists(latin));
}

void TestRenaming::nothingHappensWithoutAPhotoOrAName()
{
    // With an empty list, every button and Return does nothing and raises no box.
    for (const char *button : { "goButton", "previousButton", "nextButton" })
        m_fixture->click(button);
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);
    QVERIFY(m_fixture->desktop.messages.isEmpty());

    m_fixture->addImages(m_photos);
    // With an empty name box, Return neither renames nor complains.
    m_fixture->box("nameEdit")->clear();
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);
    QVERIFY(m_fixture->desktop.messages.isEmpty());
    QCOMPARE(m_fixture->items(), m_photos);
}

void TestRenaming::buttonsMoveThroughTheList_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start"); // -1: nothing selected
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("shown"); // the row shown afterwards, -1 when nothing is
    QTest::addColumn<int>("noticeAt"); // the row selected while "Done:)" is up, -2 when there is no notice

    // Trace of "last, next": from row 2, Next raises "Done:)" while row 2 is still selected
    // (noticeAt 2), then shows row 0. "first, previous" wraps the other way, to row 2, with no
    // notice.
    QTest::newRow("empty, next") << 0 << -1 << QByteArray("nextButton") << -1 << -2;
    QTest::newRow("empty, previous") << 0 << -1 << QByteArray("previousButton") << -1 << -2;
    QTest::newRow("none selected, next") << 3 << -1 << QByteArray("nextButton") << 0 << -2;
    QTest::newRow("none selected, previous") << 3 << -1 << QByteArray("previousButton") << -1 << -2;
    QTest::newRow("first, next") << 3 << 0 << QByteArray("nextButton") << 1 << -2;
    QTest::newRow("first, previous") << 3 << 0 << QByteArray("previousButton") << 2 << -2;
    QTest::newRow("middle, next") << 3 << 1 << QByteArray("nextButton") << 2 << -2;
    QTest::newRow("middle, previous") << 3 << 1 << QByteArray("previousButton") << 0 << -2;
    QTest::newRow("last, next") << 3 << 2 << QByteArray("nextButton") << 0 << 2;
    QTest::newRow("last, previous") << 3 << 2 << QByteArray("previousButton") << 1 << -2;
    // With a single photo, Next still says "Done:)" at row 0 and stays there; Previous says
    // nothing.
    QTest::newRow("only one, next") << 1 << 0 << QByteArray("nextButton") << 0 << 0;
    QTest::newRow("only one, previous") << 1 << 0 << QByteArray("previousButton") << 0 << -2;
}

void TestRenaming::buttonsMoveThroughTheList()
{
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(QByteArray, button);
    QFETCH(int, shown);
    QFETCH(int, noticeAt);

    // first(count) drops the first count photos, so row i keeps colour i.
    m_fixture->drop(m_photos.first(count));
    if (start >= 0)
        m_fixture->clickRow(start);
    // This text survives only when no photo gets shown, because showing one replaces it with the
    // photo's name.
    m_fixture->box("nameEdit")->setText(u"typed"_qs);
    QLineEdit *prefix = m_fixture->box("prefixEdit");
    // Focus starts in the prefix box so the test can check that the buttons do not take it.
    prefix->setFocus();
    // Stays -2 unless the hook runs, meaning no notice was shown.
    int selectedDuringNotice = -2;
    m_fixture->desktop.whileMessageShown = [&](const FakeDesktop::Message &message) {
        QCOMPARE(message.text, u"Done:)"_qs);
        selectedDuringNotice = m_fixture->currentRow();
    };
    m_fixture->click(button.constData());

    QCOMPARE(selectedDuringNotice, noticeAt);
    QCOMPARE(m_fixture->currentRow(), shown);
    const QColor colours[] = { Qt::red, Qt::blue, Qt::green };
    if (shown >= 0) {
        QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), colours[shown]);
        QCOMPARE(m_fixture->box("nameEdit")->text(),
                 QFile::decodeName(FileNames::baseNameOf(m_photos[shown])));
    } else {
        QCOMPARE(m_fixture->box("nameEdit")->text(), u"typed"_qs);
    }
    // The buttons leave the focus where it was; a photo shown has its name selected, as however it is
    // reached.
    QVERIFY(prefix->hasFocus());
    if (shown >= 0)
        QCOMPARE(m_fixture->box("nameEdit")->selectedText(), m_fixture->box("nameEdit")->text());
}

void TestRenaming::theNameBoxIsReadyWhenAPhotoIsPutInFront()
{
    QLineEdit *nameBox = m_fixture->box("nameEdit");
    // Each check: focus in the name box (polled, since it may come later), the photo's name as its
    // text, and all of that text selected.
    const auto ready = [&](const QString &name) {
        QTRY_VERIFY(nameBox->hasFocus());
        QCOMPARE(nameBox->text(), name);
        QCOMPARE(nameBox->selectedText(), name);
    };
    // Focus is put elsewhere first, so adding photos must move it to the name box.
    m_fixture->box("prefixEdit")->setFocus();
    m_fixture->addImages(m_photos);
    ready(u"a"_qs);

    // A click on a row readies the box; moving through the list with the keys stays in the list.
    m_fixture->clickRow(2);
    ready(u"c"_qs);
    auto *list = m_fixture->child<PhotoListView>("photoList");
    // With focus in the list, arrow keys change the photo but keep focus there, and the name box
    // still follows: "b".
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(nameBox->text(), u"b"_qs);
    QVERIFY(list->hasFocus());

    // Loaded from a list file.
    m_fixture->desktop.fileAnswers.append({ Fixtures::writeFile(m_fixture->folder.path(), "list.txt",
                                                                m_photos[2] + '\n' + m_photos[0] + '\n') });
    m_fixture->child<QAction>("loadListAction")->trigger();
    ready(u"c"_qs);
}

void TestRenaming::pageKeysMoveAndKeepTheNameBoxReady()
{
    m_fixture->addImages(m_photos);
    QLineEdit *nameBox = m_fixture->box("nameEdit");
    // PageDown in the name box goes to the next row.
    QTest::keyClick(nameBox, Qt::Key_PageDown);
    QCOMPARE(m_fixture->currentRow(), 1);
    QCOMPARE(nameBox->selectedText(), u"b"_qs);
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), QColor(Qt::blue));
    // Two PageUps from row 1 go to row 0, then round to row 2.
    QTest::keyClick(nameBox, Qt::Key_PageUp);
    QTest::keyClick(nameBox, Qt::Key_PageUp);
    // Before the first comes the last, as with "<<".
    QCOMPARE(m_fixture->currentRow(), 2);
    QCOMPARE(nameBox->selectedText(), u"c"_qs);
    QVERIFY(nameBox->hasFocus());
    QVERIFY(m_fixture->desktop.messages.isEmpty());
}

void TestRenaming::undoAndRedoFromTheNameBox()
{
    m_fixture->addImages(m_photos);
    typeName(u"beach"_qs);
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);
    // remove(u'&') drops mnemonic markers; the action's text names the old and new names with an
    // arrow between.
    QCOMPARE(m_fixture->child<QAction>("undoAction")->text().remove(u'&'),
             u"Undo \"a.png\" \u2192 \"beach.png\""_qs);

    // Ctrl+Z in the name box takes the rename back, not the typing.
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Z, Qt::ControlModifier);
    // The file is back at its old name, and the photo is back in its row and selected.
    QVERIFY(FileSystem::entryExists(m_photos[0]));
    QVERIFY(!FileSystem::entryExists(folder() + "beach.png"));
    QCOMPARE(m_fixture->items(), m_photos);
    QCOMPARE(m_fixture->currentRow(), 0);
    // The name typed for it is back, selected, to be mended or typed over.
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"beach"_qs);
    QCOMPARE(m_fixture->box("nameEdit")->selectedText(), u"beach"_qs);
    QCOMPARE(m_fixture->box("extensionEdit")->text(), u".png"_qs);
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), QColor(Qt::red));
    // Only one rename was done, so nothing is left to undo.
    QVERIFY(!m_fixture->child<QAction>("undoAction")->isEnabled());

    // Ctrl+Shift+Z redoes it: beach.png is back and b is shown.
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(FileSystem::entryExists(folder() + "beach.png"));
    QCOMPARE(m_fixture->items(), Paths({ m_photos[1], m_photos[2] }));
    QCOMPARE(m_fixture->box("nameEdit")->selectedText(), u"b"_qs);

    // The old name taken meanwhile: said in a box, nothing moves.
    Fixtures::writeFile(m_fixture->folder.path(), "a.png", "theirs");
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages[0].caption, u"Erro"_qs);
    // a.png keeps their content: the undo did not overwrite it.
    QCOMPARE(Fixtures::readFile(m_photos[0]), QByteArray("theirs"));
    QVERIFY(FileSystem::entryExists(folder() + "beach.png"));
}

void TestRenaming::renamedPhotosWindowUndoesTheChosen()
{
    m_fixture->addImages(m_photos);
    // Two renames: a becomes one.png and b becomes two.png, leaving c.
    for (const QString &name : { u"one"_qs, u"two"_qs }) {
        typeName(name);
        QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);
    }
    QStringList shown;
    m_fixture->desktop.whileDialogShown = [&](QDialog &dialog) {
        auto *table = dialog.findChild<QTreeWidget *>(u"renamesTable"_qs);
        QVERIFY(table);
        for (int row = 0; row < table->topLevelItemCount(); ++row)
            shown.append(table->topLevelItem(row)->text(0) + u" > "_qs + table->topLevelItem(row)->text(1));
        // Column 2 holds the folder, decoded.
        QCOMPARE(table->topLevelItem(0)->text(2), QFile::decodeName(folder()));
        // The older rename is chosen and undone.
        table->topLevelItem(1)->setSelected(true);
        QTest::mouseClick(dialog.findChild<QPushButton *>(u"undoRenamesButton"_qs), Qt::LeftButton);
        // The undone rename leaves the table.
        QCOMPARE(table->topLevelItemCount(), 1);
    };
    m_fixture->child<QAction>("renamedPhotosAction")->trigger();

    QCOMPARE(shown, QStringList({ u"b.png > two.png"_qs, u"a.png > one.png"_qs }));
    QVERIFY(FileSystem::entryExists(m_photos[0]));
    QVERIFY(FileSystem::entryExists(folder() + "two.png"));
    // a comes back ahead of c in the list.
    QCOMPARE(m_fixture->items(), Paths({ m_photos[0], m_photos[2] }));
    // a is shown again with the name typed for it, selected.
    QCOMPARE(m_fixture->box("nameEdit")->selectedText(), u"one"_qs);
}

void TestRenaming::theCaptionShowsTheNameReturnGives()
{
    // A taken Pool.png makes "Pool" need a counter. a.xmp goes with a.png; b.xmp and b.png.xmp go
    // with b.png.
    Fixtures::writeFile(m_fixture->folder.path(), "Pool.png", "taken");
    Fixtures::writeFile(m_fixture->folder.path(), "a.xmp", "sidecar");
    Fixtures::writeFile(m_fixture->folder.path(), "b.xmp", "sidecar");
    Fixtures::writeFile(m_fixture->folder.path(), "b.png.xmp", "sidecar");
    m_fixture->addImages(m_photos);
    auto *caption = m_fixture->child<QLabel>("newNameCaption");
    QLineEdit *nameBox = m_fixture->box("nameEdit");
    QVERIFY(!caption->isVisible()); // the photo's own name

    // Every keystroke: the counter the taken name needs, the prefix and suffix, the companion going along.
    typeName(u"Poo"_qs);
    // Poo.png is free, so there is no counter, and the companion takes the same new base.
    QCOMPARE(caption->text(), u"Poo.png + Poo.xmp"_qs);
    QTest::keyClicks(nameBox, u"l"_qs);
    QVERIFY(caption->isVisible());
    QCOMPARE(caption->text(), u"Pool_1.png + Pool_1.xmp"_qs);
    // The name box's accessible description is kept equal to the caption.
    QCOMPARE(nameBox->accessibleDescription(), caption->text());
    QTest::keyClicks(m_fixture->box("prefixEdit"), u"2024 "_qs);
    // With the prefix in front, the name is free again, so the counter goes away.
    QCOMPARE(caption->text(), u"2024 Pool.png + 2024 Pool.xmp"_qs);
    // Drawn over the photo along the preview's bottom edge; the photo itself is drawn as before.
    const QWidget *preview = m_fixture->child<QWidget>("preview");
    // The caption's bottom edge sits on the preview's and it is as wide as the preview, while the
    // centre still shows red.
    QCOMPARE(caption->geometry().bottom(), preview->rect().bottom());
    QCOMPARE(caption->width(), preview->width());
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), QColor(Qt::red));

    QTest::keyClick(nameBox, Qt::Key_Return);
    QVERIFY(FileSystem::entryExists(folder() + "2024 Pool.png"));
    QVERIFY(FileSystem::entryExists(folder() + "2024 Pool.xmp"));
    // The next photo's own name: nothing to say. Its two companions are counted once a name is typed. An
    // empty box: nothing either.
    QVERIFY(!caption->isVisible());
    typeName(u"Sea"_qs);
    // Companions follow "+" and are separated by commas: b.png.xmp keeps the photo's full name
    // inside its own, and b.xmp follows the base name.
    QCOMPARE(caption->text(), u"2024 Sea.png + 2024 Sea.png.xmp, 2024 Sea.xmp"_qs);
    nameBox->clear();
    // Clearing the box hides the caption and empties the description.
    QVERIFY(!caption->isVisible());
    QVERIFY(nameBox->accessibleDescription().isEmpty());
}

void TestRenaming::theCaptionNamesTheCompanionsWhenTheyFit_data()
{
    QTest::addColumn<QByteArrayList>("companions"); // beside a.png
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("retyped"); // said once the extension is retyped as ".tif"

    // Appended whenever the extension box differs from the photo's .png.
    const QString changed = u" \u2014 the photo's extension is .png"_qs;
    QTest::newRow("one") << QByteArrayList { "a.CR2" } << u"Beach"_qs << u"Beach.png + Beach.CR2"_qs
                         << u"Beach.tif + Beach.CR2"_qs + changed;
    // a.png.xmp holds the photo's extension inside its name, so retyping the extension as .tif
    // makes it Beach.tif.xmp, while a.xmp stays Beach.xmp.
    QTest::newRow("two, one of them naming the photo's extension")
        << QByteArrayList { "a.xmp", "a.png.xmp" } << u"Beach"_qs
        << u"Beach.png + Beach.png.xmp, Beach.xmp"_qs << u"Beach.tif + Beach.tif.xmp, Beach.xmp"_qs + changed;
    const QString longName = u"Beach_in_May"_qs;
    // Nine companions under a longer name: the expected line counts them instead of naming them.
    QTest::newRow("many") << QByteArrayList { "a.CR2",     "a.DNG",     "a.aae",     "a.jpg", "a.mov",
                                              "a.png.dop", "a.png.pp3", "a.png.xmp", "a.xmp" }
                          << longName << longName + u".png + 9 companion files"_qs
                          << longName + u".tif + 9 companion files"_qs + changed;
}

void TestRenaming::theCaptionNamesTheCompanionsWhenTheyFit()
{
    QFETCH(QByteArrayList, companions);
    QFETCH(QString, name);
    QFETCH(QString, said);
    QFETCH(QString, retyped);
    for (const QByteArray &companion : companions)
        Fixtures::writeFile(m_fixture->folder.path(), companion, "companion");
    m_fixture->addImages(m_photos);
    typeName(name);
    auto *caption = m_fixture->child<QLabel>("newNameCaption");
    QCOMPARE(caption->text(), said);
    // The warnings follow the names as they follow the count.
    m_fixture->box("extensionEdit")->setText(u".tif"_qs);
    QCOMPARE(caption->text(), retyped);
}

void TestRenaming::theCaptionCountsTheCompanionsWhereTheirNamesDoNotFit()
{
    // A plain 600×400 parent; the caption lays itself out against this parent's width.
    QWidget preview;
    preview.resize(600, 400);
    NewNameCaption caption(&preview);
    preview.show();
    const QString named = u"Beach.JPG + Beach.CR2, Beach.xmp"_qs;
    // The third argument is the fuller line, shown when it fits; otherwise the second-argument
    // line is shown.
    caption.say(u"Beach.JPG + 2 companion files"_qs, NewNameCaption::Tone::Plain, named);
    QCOMPARE(caption.text(), named);

    // Narrower than the names, they are counted; wider again, named.
    preview.resize(caption.fontMetrics().horizontalAdvance(named) - 10, 400);
    QCOMPARE(caption.text(), u"Beach.JPG + 2 companion files"_qs);
    preview.resize(600, 400);
    QCOMPARE(caption.text(), named);
    // Nothing fuller to say: the line as it is.
    caption.say(u"Beach.JPG"_qs);
    // With no fuller line given, the caption shows the line it was given.
    QCOMPARE(caption.text(), u"Beach.JPG"_qs);
}

void TestRenaming::theRenamedPhotosWindowShowsEachRenameOnceAfterAnUndo()
{
    m_fixture->addImages(m_photos);
    // Three renames: a, b and c become one.png, two.png and three.png.
    for (const QString &name : { u"one"_qs, u"two"_qs, u"three"_qs }) {
        typeName(name);
        QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);
    }
    QStringList painted;
    m_fixture->desktop.whileDialogShown = [&](QDialog &dialog) {
        // Shown for real, so clicks land and item geometry is valid.
        dialog.show();
        auto *table = dialog.findChild<QTreeWidget *>(u"renamesTable"_qs);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The newest is chosen with a click, as a person does, and undone.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->topLevelItem(0)).center());
        QTest::mouseClick(dialog.findChild<QPushButton *>(u"undoRenamesButton"_qs), Qt::LeftButton);
        // Lets the removal and repaint settle before rows are hit-tested.
        QCoreApplication::processEvents();
        // What is drawn at each row is that row's rename, each once.
        for (int row = 0; row < table->topLevelItemCount(); ++row) {
            const QTreeWidgetItem *item = table->topLevelItem(row);
            // itemAt the centre of each row's rectangle returns what is at that spot. After
            // three.png is undone, the rows must read two.png then one.png, neither twice.
            const QTreeWidgetItem *drawn = table->itemAt(table->visualItemRect(item).center());
            QVERIFY(drawn);
            painted.append(drawn->text(1));
        }
    };
    m_fixture->child<QAction>("renamedPhotosAction")->trigger();
    QCOMPARE(painted, QStringList({ u"two.png"_qs, u"one.png"_qs }));
}

void TestRenaming::aNameThatWouldLeaveTheFolderIsSaidBeforeAndRefusedOnReturn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("up into the parent")
        << u"../esc"_qs
        << u"A file name cannot hold \"/\": \"../esc.png\" would move the photo out of its folder."_qs;
    QTest::newRow("into a folder that exists")
        << u"sub/x"_qs
        << u"A file name cannot hold \"/\": \"sub/x.png\" would move the photo out of its folder."_qs;
}

void TestRenaming::aNameThatWouldLeaveTheFolderIsSaidBeforeAndRefusedOnReturn()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // Because sub exists, "sub/x" is a path the file system would accept.
    QVERIFY(QDir(m_fixture->folder.path()).mkdir(u"sub"_qs));
    m_fixture->addImages(m_photos);
    auto *caption = m_fixture->child<QLabel>("newNameCaption");
    typeName(name);
    // Said before Return, as a warning.
    QVERIFY(caption->isVisible());
    QCOMPARE(caption->text(), reason);
    // In the warning tone, the caption's ToolTipBase colour differs from the window's.
    QVERIFY(caption->palette().color(QPalette::ToolTipBase)
            != m_fixture->window.palette().color(QPalette::ToolTipBase));

    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);
    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages[0].caption, u"Erro"_qs);
    QCOMPARE(m_fixture->desktop.messages[0].text, RenameRefusedText);
    // The refusal box's details repeat the caption's reason.
    QCOMPARE(m_fixture->desktop.messages[0].details, reason);
    // Nothing moved, nothing left the list, the typed name waits to be mended.
    QVERIFY(FileSystem::entryExists(m_photos[0]));
    QCOMPARE(QDir(m_fixture->folder.path() + u"/sub"_qs).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
    QCOMPARE(m_fixture->items(), m_photos);
    QCOMPARE(m_fixture->box("nameEdit")->text(), name);
}

void TestRenaming::theCaptionWarnsOfALostOrChangedExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("warning");
    // Rows: no extension at all warns, even when the name is the photo's own base "a"; .jpg warns
    // that the extension changed; .PNG differs only in case and raises no warning.
    QTest::newRow("no extension") << u"Car"_qs << QString() << u"Car \u2014 no extension"_qs << true;
    QTest::newRow("the name kept, the extension gone")
        << u"a"_qs << QString() << u"a \u2014 no extension"_qs << true;
    QTest::newRow("another extension")
        << u"Car"_qs << u".jpg"_qs << u"Car.jpg \u2014 the photo's extension is .png"_qs << true;
    QTest::newRow("the same in capitals") << u"Car"_qs << u".PNG"_qs << u"Car.PNG"_qs << false;
    QTest::newRow("its own") << u"Car"_qs << u".png"_qs << u"Car.png"_qs << false;
}

void TestRenaming::theCaptionWarnsOfALostOrChangedExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, said);
    QFETCH(bool, warning);
    m_fixture->addImages(m_photos);
    auto *caption = m_fixture->child<QLabel>("newNameCaption");
    // The plain tone's colour, taken before any warning is shown.
    const QColor plain = caption->palette().color(QPalette::ToolTipBase);
    typeName(name);
    // Tab goes on to the extension box, selected: what is typed replaces it.
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Tab);
    QTRY_VERIFY(m_fixture->box("extensionEdit")->hasFocus());
    // The photo's extension arrives fully selected in the extension box.
    QCOMPARE(m_fixture->box("extensionEdit")->selectedText(), u".png"_qs);
    // Backspace removes the selection, leaving the box empty for the typed extension.
    QTest::keyClick(m_fixture->box("extensionEdit"), Qt::Key_Backspace);
    QTest::keyClicks(m_fixture->box("extensionEdit"), extension);

    QVERIFY(caption->isVisible());
    QCOMPARE(caption->text(), said);
    // Only a warning changes the caption's background colour.
    QCOMPARE(caption->palette().color(QPalette::ToolTipBase) != plain, warning);
}

void TestRenaming::aNameTypedAndLeftComesBackWithItsPhoto()
{
    m_fixture->addImages(m_photos);
    QLineEdit *nameBox = m_fixture->box("nameEdit");
    // No selectAll: "a" is already selected, so typing "Bride" replaces it.
    QTest::keyClicks(nameBox, u"Bride"_qs);
    // Moving away to b shows b's own name.
    QTest::keyClick(nameBox, Qt::Key_PageDown);
    QCOMPARE(nameBox->selectedText(), u"b"_qs);
    QTest::keyClick(nameBox, Qt::Key_PageUp);
    // Back, selected, and the caption says what Return gives.
    QCOMPARE(nameBox->text(), u"Bride"_qs);
    QCOMPARE(nameBox->selectedText(), u"Bride"_qs);
    // The caption reflects the name kept for a: "Bride.png".
    QCOMPARE(m_fixture->child<QLabel>("newNameCaption")->text(), u"Bride.png"_qs);
    // Whichever way the photo comes back: a click on its row, ">>" round the list.
    m_fixture->clickRow(2);
    m_fixture->clickRow(0);
    // Coming back by clicking rows restores the typed name too.
    QCOMPARE(nameBox->selectedText(), u"Bride"_qs);
    // Given, it is forgotten: the photo is no longer the one it was typed for.
    QTest::keyClick(nameBox, Qt::Key_Return);
    QVERIFY(FileSystem::entryExists(folder() + "Bride.png"));
    // Once used, the typed name is dropped, and b shows its own name.
    QCOMPARE(nameBox->selectedText(), u"b"_qs);
}

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestRenaming)
#include "tst_renaming.moc"
