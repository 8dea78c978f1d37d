/*
 * Checks NamingSession, which holds the photo list and its selection, renames the photo shown
 * together with its companion files, moves photos to the trash, keeps one undo log of renames and
 * list changes, and loads and saves list files; it also checks ShotPairs folding and Renamer moves
 * directly. Before each function, init gives a fresh temporary folder and a fresh session, and
 * listPhotos fills both with small files. Each check then reads the files on disk, the rows, the
 * current photo and the outcome returned. Data-driven slots build a table in their _data twin, one
 * row per case. Several cases change files between the session's steps to show that a rename, undo
 * or redo that cannot be done moves nothing and replaces nothing.
 */
#include "Companions.h"
#include "FileNames.h"
#include "Fixtures.h"
#include "FolderScan.h"
#include "NamingSession.h"
#include "PhotoList.h"
#include "ShotPairs.h"
#include "SystemFaults.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <clocale>

using Paths = QList<QByteArray>;
using Rows = QList<int>;

// Registers AfterRename as a metatype so it can be a QTest column type and be read back with
// QFETCH, as renameOutcomes_data and renameOutcomes do.
Q_DECLARE_METATYPE(NamingSession::AfterRename)

class TestNamingSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void theSelectionFollowsTheList();
    void stepsWrapAroundTheList_data();
    void stepsWrapAroundTheList();
    void decodesAheadTheNeighboursOfEachPhotoShown();
    void renameOutcomes_data();
    void renameOutcomes();
    void theRowsNamingTheRenamedFileLeave_data();
    void theRowsNamingTheRenamedFileLeave();
    void aCaseInsensitiveFileSystemsRowsLeaveTogether();
    void onlyFilesAreRenamed();
    void undoAndRedoWalkBackAndForth();
    void undoAndRedoNeverReplace_data();
    void undoAndRedoNeverReplace();
    void undoPutsBackTheRowsWhereverTheyStood_data();
    void undoPutsBackTheRowsWhereverTheyStood();
    void oneLogTakesBackRenamesAndListChangesNewestFirst();
    void companionsGoWithThePhoto_data();
    void companionsGoWithThePhoto();
    void companionsInTheListLeaveAndComeBackTogether();
    void aBatchFoldsWhereARawMeetsItsJpeg_data();
    void aBatchFoldsWhereARawMeetsItsJpeg();
    void aShotsRawAndJpegAreOneRowByEveryWayIn_data();
    void aShotsRawAndJpegAreOneRowByEveryWayIn();
    void aRawThatWentAlongIsRenamedAndComesBackWithItsJpeg();
    void aLongListKnowsItsFilesAfterItsPairsFold();
    void aLongListsPathsKeepTheirPlaces();
    void aJpegTakesTheRowOfItsRawInPlaceButNotOnScreen();
    void aGroupIsRenamedAllOrNothing();
    void aGroupThatFailsLateMovesEveryMemberBack_data();
    void aGroupThatFailsLateMovesEveryMemberBack();
    void theNewNameForeseenIsTheNameReturnGives_data();
    void theNewNameForeseenIsTheNameReturnGives();
    void companionsThatWouldShareANameRefuseTheGroup_data();
    void companionsThatWouldShareANameRefuseTheGroup();
    void aRefusedRedoLeavesThePhotoShownSelected();
    void undoAndRedoMoveOnlyTheFilesTheyMoved_data();
    void undoAndRedoMoveOnlyTheFilesTheyMoved();
    void returnRenamesOnlyTheFileThatWasShown();
    void theTrashTakesThePhotoWithItsCompanionsAndUndoBringsThemBack();
    void aTrashStepThatCannotBeDoneMovesNothing_data();
    void aTrashStepThatCannotBeDoneMovesNothing();
    void aDroppedFolderAddsItsPicturesInNaturalOrder();
    void addingSelectsTheFirstAndDroppingKeepsTheSelection();
    void loadingRetriesTheNameInTheLocalesEncoding();
    void loadThatFailsLeavesTheListAsItWas();
    void typedSpacesFollowTheOption();
    void theDateTakenStartsTheNameOnceThePhotoIsOnScreen_data();
    void theDateTakenStartsTheNameOnceThePhotoIsOnScreen();

private:
    // Ends in a slash so a bare file name can be appended, as in folder() + "beach.png", giving
    // the absolute path the session reports.
    QByteArray folder() const { return m_folder->bytes() + '/'; }
    /// Photos named a.png, b.png, ... in the folder, that many, listed and none selected.
    Paths listPhotos(int count);
    // Gives each path's first row in the list, or -1 for a path not listed, in the order the paths
    // are given.
    Rows rowsOf(const Paths &paths) const;

    // Replaced by init before every test function, so no function sees another's files.
    std::unique_ptr<Fixtures::TemporaryFolder> m_folder;
    // The session under checks; replaced in init, and remade in theRowsNamingTheRenamedFileLeave
    // after the locale changes.
    std::unique_ptr<NamingSession> m_queue;
};

// Qt Test runs init before every test function, so each starts with an empty folder and a session
// with default options, an empty list and an empty undo log.
void TestNamingSession::init()
{
    // Made first because the trash location set below is a folder inside it.
    m_folder = std::make_unique<Fixtures::TemporaryFolder>();
    // The desktop's trash of these tests, in their own folder.
    qputenv("XDG_DATA_HOME", m_folder->bytes() + "/.data");
    // Created only after XDG_DATA_HOME points into the temporary folder, so the session exists
    // only in that environment.
    m_queue = std::make_unique<NamingSession>();
}

Paths TestNamingSession::listPhotos(int count)
{
    Paths photos;
    // Names run from 'a' upwards, so count must stay within the alphabet; callers use at most
    // four. Every file holds "photo", which later reads use to tell the moved photo from files
    // written as "theirs" or "another".
    for (int i = 0; i < count; ++i)
        photos.append(Fixtures::writeFile(m_folder->path(), QByteArray(1, char('a' + i)) + ".png", "photo"));
    // Dropping, unlike choosing, leaves the selection as it was, so the list starts with nothing
    // selected.
    m_queue->appendDropped(photos);
    return photos;
}

Rows TestNamingSession::rowsOf(const Paths &paths) const
{
    Rows rows;
    for (const QByteArray &path : paths)
        rows.append(int(m_queue->photos().items().indexOf(path)));
    return rows;
}

// Walks one selection through list changes: with a, b, c and row 2 selected, removing row 0 moves
// c to row 1; putting a back at the front and dropping a fourth path moves it back to row 2.
void TestNamingSession::theSelectionFollowsTheList()
{
    // The list view shares this selection: rows added or taken out before it leave it on its photo.
    const Paths photos = listPhotos(3);
    // Listing photos by a drop selects nothing, so the current row starts at -1.
    QCOMPARE(m_queue->currentRow(), -1);
    m_queue->selectRow(2);
    QCOMPARE(m_queue->selection().currentIndex().row(), 2);
    // Editing photos() directly, not through the session, still moves the selection with its
    // photo, since the selection model tracks the list's rows.
    m_queue->photos().removeAt(0);
    QCOMPARE(m_queue->currentRow(), 1);
    m_queue->photos().insert(0, photos[0]);
    // The dropped path names no file; a drop adds it all the same, making four rows.
    m_queue->appendDropped({ folder() + "new.png" });
    QCOMPARE(m_queue->currentRow(), 2);
    QCOMPARE(m_queue->selection().selectedRows(), QModelIndexList({ m_queue->photos().index(2) }));
    // Row 5 is past the four rows, so the selection is cleared, yet the photo shown stays c: the
    // shown photo is kept apart from the selection.
    m_queue->selectRow(5);
    QVERIFY(!m_queue->hasSelection());
    QCOMPARE(m_queue->currentPhoto(), photos[2]); // still on screen
    m_queue->selectRow(0);
    // Clearing drops both the selection and the photo shown.
    m_queue->clear();
    QVERIFY(!m_queue->hasSelection());
    QVERIFY(m_queue->currentPhoto().isEmpty());
}

// Each row gives a list size, a start row, a step and the expected Step. Stepping past the last
// row wraps to row 0 with passesEnd set; stepping back from row 0 wraps to the last row without
// it. With nothing selected, +1 reaches row 0 and -1 or 0 give a Step whose row is -1. An empty
// list gives no Step at all.
void TestNamingSession::stepsWrapAroundTheList_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start"); // -1: nothing selected
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("row"); // -2: no step at all
    QTest::addColumn<bool>("passesEnd");

    QTest::newRow("empty list") << 0 << -1 << 1 << -2 << false;
    QTest::newRow("none selected, next") << 3 << -1 << 1 << 0 << false;
    QTest::newRow("none selected, previous") << 3 << -1 << -1 << -1 << false;
    QTest::newRow("none selected, stay") << 3 << -1 << 0 << -1 << false;
    QTest::newRow("first, next") << 3 << 0 << 1 << 1 << false;
    QTest::newRow("first, previous wraps to the last") << 3 << 0 << -1 << 2 << false;
    QTest::newRow("middle, stay") << 3 << 1 << 0 << 1 << false;
    QTest::newRow("last, next passes the end") << 3 << 2 << 1 << 0 << true;
    QTest::newRow("last, previous") << 3 << 2 << -1 << 1 << false;
    QTest::newRow("only one, next passes the end") << 1 << 0 << 1 << 0 << true;
    QTest::newRow("only one, previous") << 1 << 0 << -1 << 0 << false;
}

// stepBy only reports where a step would land; the check at the end shows the selection has not
// moved.
void TestNamingSession::stepsWrapAroundTheList()
{
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(int, step);
    QFETCH(int, row);
    QFETCH(bool, passesEnd);
    listPhotos(count);
    m_queue->selectRow(start);
    const std::optional<NamingSession::Step> next = m_queue->stepBy(step);
    // Row -2 in the table stands for an empty optional from stepBy.
    if (row == -2) {
        QVERIFY(!next);
        return;
    }
    QVERIFY(next);
    QCOMPARE(next->row, row);
    QCOMPARE(next->passesEnd, passesEnd);
    // Asking does not move.
    QCOMPARE(m_queue->currentRow(), start);
}

// Traces with four photos which rows are decoded ahead: after a forward step only the follower;
// after a backward step the follower and the previous row, wrapping at both ends.
void TestNamingSession::decodesAheadTheNeighboursOfEachPhotoShown()
{
    const Paths photos = listPhotos(4);
    QVERIFY(m_queue->photosToDecodeAhead().isEmpty()); // nothing shown yet

    // Each step: the row it reaches, then the rows decoded ahead: the one Return and ">>" show; the one
    // "<<" shows only after moving backwards, as renamed photos leave the list.
    const auto stepAndExpect = [&](int step, int row, const Rows &ahead) {
        // The list holds four rows here, so stepBy gives a Step and the dereference has a value;
        // selecting its row is what moves.
        m_queue->selectRow(m_queue->stepBy(step)->row);
        QCOMPARE(m_queue->currentRow(), row);
        QCOMPARE(rowsOf(m_queue->photosToDecodeAhead()), ahead);
    };
    // From nothing selected, +1 reaches row 0 and row 1 is decoded ahead.
    stepAndExpect(1, 0, { 1 });
    stepAndExpect(1, 1, { 2 });
    // Back from row 1 to row 0: row 1 follows and row 3, by wrapping, would be shown by a further
    // step back.
    stepAndExpect(-1, 0, { 1, 3 });
    // Back from row 0 wraps to row 3; its follower wraps to row 0 and row 2 precedes it.
    stepAndExpect(-1, 3, { 0, 2 });
    // Forwards again from row 3 to row 0: only the follower, row 1.
    stepAndExpect(1, 0, { 1 });

    // After a rename the photo leaves and the one after its follower is decoded ahead.
    m_queue->selectRow(1);
    // Renaming b removes it from a, b, c, d; c takes row 1 and is shown, and d alone is decoded
    // ahead.
    QCOMPARE(m_queue->renameCurrent({ {}, {}, "beach", {}, ".png" }).next,
             NamingSession::AfterRename::ShowSelected);
    QCOMPARE(m_queue->currentPhoto(), photos[2]);
    QCOMPARE(m_queue->photosToDecodeAhead(), Paths({ photos[3] }));
    // Also after moving backwards and renaming: renaming goes forwards.
    m_queue->stepBy(-1);
    // The preceding stepBy(-1) only asks, so c is still selected and is renamed; a and d remain, d
    // is shown, and a, its follower by wrapping, is decoded ahead.
    m_queue->renameCurrent({ {}, {}, "beach", {}, ".png" });
    QCOMPARE(m_queue->photosToDecodeAhead(), Paths({ photos[0] }));

    // Renamed photos that stay in the list: both neighbours, the next first.
    m_queue->options().removeRenamedFromList = false;
    // With two rows a is both the follower and the previous row of d, so it is listed twice; the
    // result is not made unique.
    QCOMPARE(m_queue->photosToDecodeAhead(), Paths({ photos[0], photos[0] }));
    // One left: nothing to decode ahead.
    m_queue->options().removeRenamedFromList = true;
    // Renames d, leaving a as the only row.
    m_queue->renameCurrent({ {}, {}, "beach", {}, ".png" });
    QCOMPARE(m_queue->photos().count(), 1);
    // A lone row has no neighbour to decode.
    QVERIFY(m_queue->photosToDecodeAhead().isEmpty());
}

// Each row sets the list size, the selection, whether renamed photos leave, the typed name and
// names already taken, then the outcome expected, the new file name, the photos still listed (by
// their original index) and the row selected afterwards.
void TestNamingSession::renameOutcomes_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("removeRenamed");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArrayList>("taken");
    QTest::addColumn<NamingSession::AfterRename>("next");
    QTest::addColumn<QByteArray>("newName"); // empty: nothing renamed
    QTest::addColumn<Rows>("left"); // the photos still listed, by their first rows
    QTest::addColumn<int>("row"); // selected afterwards

    using After = NamingSession::AfterRename;
    // Row 1 of three leaves; c moves up to row 1 and stays selected.
    QTest::newRow("middle leaves, its follower is selected")
        << 3 << 1 << true << QByteArray("beach") << QByteArrayList() << After::ShowSelected
        << QByteArray("beach.png") << Rows { 0, 2 } << 1;
    // The last row leaves, so the selection wraps to row 0.
    QTest::newRow("last leaves, the first is selected")
        << 3 << 2 << true << QByteArray("beach") << QByteArrayList() << After::ShowSelected
        << QByteArray("beach.png") << Rows { 0, 1 } << 0;
    // beach.png and beach_1.png exist, so the counter is raised until it reaches a free name, here
    // beach_2.png; row 0 leaves and b is left at row 0.
    QTest::newRow("name taken, counter added")
        << 2 << 0 << true << QByteArray("beach") << QByteArrayList { "beach.png", "beach_1.png" }
        << After::ShowSelected << QByteArray("beach_2.png") << Rows { 1 } << 0;
    // The only row leaves, so nothing is selected and ListEmptied tells the caller there is
    // nothing more to show.
    QTest::newRow("only photo, list emptied")
        << 1 << 0 << true << QByteArray("beach") << QByteArrayList() << After::ListEmptied
        << QByteArray("beach.png") << Rows {} << -1;
    // Kept in the list, the photo stays at row 1 and GoToNext leaves the step to the caller.
    QTest::newRow("kept in the list, step on")
        << 3 << 1 << false << QByteArray("beach") << QByteArrayList() << After::GoToNext
        << QByteArray("beach.png") << Rows { 0, 1, 2 } << 1;
    // A name with a slash is refused: no file moves, every row stays, and the reason is non-empty.
    QTest::newRow("refused") << 3 << 1 << true << QByteArray("nowhere/beach") << QByteArrayList()
                             << After::Refused << QByteArray() << Rows { 0, 1, 2 } << 1;
    // An empty name renames nothing and gives no reason.
    QTest::newRow("no name") << 3 << 1 << true << QByteArray() << QByteArrayList() << After::NothingToRename
                             << QByteArray() << Rows { 0, 1, 2 } << 1;
    // With no row selected there is no photo to rename.
    QTest::newRow("nothing selected") << 3 << -1 << true << QByteArray("beach") << QByteArrayList()
                                      << After::NothingToRename << QByteArray() << Rows { 0, 1, 2 } << -1;
}

void TestNamingSession::renameOutcomes()
{
    QFETCH(int, count);
    QFETCH(int, selected);
    QFETCH(bool, removeRenamed);
    QFETCH(QByteArray, name);
    QFETCH(QByteArrayList, taken);
    QFETCH(NamingSession::AfterRename, next);
    QFETCH(QByteArray, newName);
    QFETCH(Rows, left);
    QFETCH(int, row);

    const Paths photos = listPhotos(count);
    // Names already taken hold "theirs", so reading them back afterwards shows a rename never
    // overwrote one.
    for (const QByteArray &takenName : taken)
        Fixtures::writeFile(m_folder->path(), takenName, "theirs");
    m_queue->options().removeRenamedFromList = removeRenamed;
    m_queue->selectRow(selected);

    // The folder of the typed parts is not used: the photo stays in its own.
    const NamingSession::RenameOutcome outcome
        = m_queue->renameCurrent({ "/elsewhere/", {}, name, {}, ".png" });
    // The outcome's next step, new path and reason are checked before the list, so a wrong outcome
    // is reported first.
    QCOMPARE(outcome.next, next);
    QCOMPARE(outcome.newPath, newName.isEmpty() ? QByteArray() : folder() + newName);
    // In these rows a reason is given exactly when the rename is refused; NothingToRename carries
    // none.
    QCOMPARE(outcome.reason.isEmpty(), next != NamingSession::AfterRename::Refused);
    if (!newName.isEmpty()) {
        // The new file holds "photo" and the old path is gone, so the file itself moved; nothing
        // was copied and left behind.
        QCOMPARE(Fixtures::readFile(outcome.newPath), QByteArray("photo"));
        QVERIFY(!FileSystem::entryExists(photos[selected]));
    }
    for (const QByteArray &takenName : taken)
        QCOMPARE(Fixtures::readFile(folder() + takenName), QByteArray("theirs"));

    // The expected list is rebuilt from the original paths, so row indexes in the table name
    // photos by where they first stood.
    Paths expected;
    for (const int listed : left)
        expected.append(photos[listed]);
    QCOMPARE(m_queue->photos().items(), expected);
    QCOMPARE(m_queue->currentRow(), row);
    // The photo shown is the one at the selected row, or empty when nothing is selected.
    QCOMPARE(m_queue->currentPhoto(), row >= 0 ? m_queue->photos().at(row) : QByteArray());
}

// Checks that a rename removes every row naming the renamed file, matched by the file and not by
// the path's letters. Two paths differing only in letter case are separate files here unless one
// is a hard link to the other. The same path may stand in several rows, since rows are put
// straight into photos(). The Latin-1 row checks that byte names which a UTF-8 locale would
// collate alike are still kept apart.
void TestNamingSession::theRowsNamingTheRenamedFileLeave_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArrayList>("files"); // "x.jpg", or "x.jpg=y.jpg" for a hard link to y.jpg
    QTest::addColumn<QByteArrayList>("rows");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QByteArrayList>("left");
    QTest::addColumn<QByteArray>("shown"); // empty: the list is empty

    const QByteArrayList abc { "a.jpg", "b.jpg", "c.jpg" };
    // A.jpg and a.jpg are two files; renaming a.jpg at row 1 leaves A.jpg, and b.jpg, which
    // followed, is shown.
    QTest::newRow("another file in other letter case stays")
        << QByteArray("C.UTF-8") << QByteArrayList { "A.jpg", "a.jpg", "b.jpg" }
        << QByteArrayList { "A.jpg", "a.jpg", "b.jpg" } << 1 << QByteArrayList { "A.jpg", "b.jpg" }
        << QByteArray("b.jpg");
    QTest::newRow("Latin-1 names that collate alike stay apart")
        << QByteArray("en_US.UTF-8") << QByteArrayList { "f\xeate.jpg", "f\xe9te.jpg" }
        << QByteArrayList { "f\xeate.jpg", "f\xe9te.jpg" } << 1 << QByteArrayList { "f\xeate.jpg" }
        << QByteArray("f\xeate.jpg");
    // a.jpg stands in rows 0 and 2; renaming it from row 2 removes both, leaving b and c, and c,
    // the follower of row 2, is shown.
    QTest::newRow("every row of the path leaves")
        << QByteArray() << abc << QByteArrayList { "a.jpg", "b.jpg", "a.jpg", "c.jpg" } << 2
        << QByteArrayList { "b.jpg", "c.jpg" } << QByteArray("c.jpg");
    QTest::newRow("its first row selected")
        << QByteArray() << abc << QByteArrayList { "a.jpg", "b.jpg", "a.jpg", "c.jpg" } << 0
        << QByteArrayList { "b.jpg", "c.jpg" } << QByteArray("b.jpg");
    // Both a.jpg rows leave, including the last row that was selected, so the selection wraps to
    // b.jpg.
    QTest::newRow("last row, back to the first")
        << QByteArray() << abc << QByteArrayList { "a.jpg", "b.jpg", "a.jpg" } << 2
        << QByteArrayList { "b.jpg" } << QByteArray("b.jpg");
    // a.jpg is a hard link to A.jpg, so its rows and A.jpg's name one file and both leave.
    QTest::newRow("the same file under other letter case leaves")
        << QByteArray("C.UTF-8") << QByteArrayList { "A.jpg", "a.jpg=A.jpg", "b.jpg" }
        << QByteArrayList { "a.jpg", "A.jpg", "b.jpg" } << 1 << QByteArrayList { "b.jpg" }
        << QByteArray("b.jpg");
    // Every row named the renamed file, so the list is emptied and nothing is shown.
    QTest::newRow("all rows were the file") << QByteArray() << abc << QByteArrayList { "a.jpg", "a.jpg" } << 1
                                            << QByteArrayList {} << QByteArray();
}

void TestNamingSession::theRowsNamingTheRenamedFileLeave()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArrayList, files);
    QFETCH(QByteArrayList, rows);
    QFETCH(int, selected);
    QFETCH(QByteArrayList, left);
    QFETCH(QByteArray, shown);
    // The process locale is saved so the scope guard below can put it back even when a check fails
    // and returns early.
    const QByteArray previousLocale = std::setlocale(LC_ALL, nullptr);
    // An empty locale in the table keeps the current one; a locale the machine cannot set skips
    // the row.
    if (!locale.isEmpty() && !std::setlocale(LC_ALL, locale.constData()))
        QSKIP("this machine lacks the locale");
    const auto restore = qScopeGuard([&] { std::setlocale(LC_ALL, previousLocale.constData()); });

    // An entry with '=' makes a hard link named by its first part to the file named by its second;
    // any other entry is written with its own name as its content.
    for (const QByteArray &file : files) {
        const QByteArrayList parts = file.split('=');
        if (parts.size() == 2)
            QCOMPARE(::link((folder() + parts[1]).constData(), (folder() + parts[0]).constData()), 0);
        else
            Fixtures::writeFile(m_folder->path(), file, file);
    }
    const auto inFolder = [&](const QByteArrayList &names) {
        Paths paths;
        for (const QByteArray &name : names)
            paths.append(folder() + name);
        return paths;
    };
    m_queue = std::make_unique<NamingSession>(); // its lookup follows the locale set above
    // Rows put in as they are: no way in lists one file twice, but rows may come to name one file later.
    m_queue->photos().append(inFolder(rows));
    m_queue->selectRow(selected);

    const NamingSession::RenameOutcome outcome = m_queue->renameCurrent({ {}, {}, "renamed", {}, ".jpg" });
    // The folder holds no renamed.jpg beforehand, so no counter is added.
    QCOMPARE(outcome.newPath, folder() + "renamed.jpg");
    QCOMPARE(m_queue->photos().items(), inFolder(left));
    QCOMPARE(m_queue->currentPhoto(), shown.isEmpty() ? QByteArray() : folder() + shown);
    QCOMPARE(outcome.next,
             shown.isEmpty() ? NamingSession::AfterRename::ListEmptied
                             : NamingSession::AfterRename::ShowSelected);
    // The files that stay in the list are where they were, untouched.
    for (const QByteArray &path : m_queue->photos().items())
        QVERIFY(FileSystem::entryExists(path));
}

// On a case-insensitive file system IMG_1.JPG and img_1.jpg name one file, so renaming it through
// either row removes both rows.
void TestNamingSession::aCaseInsensitiveFileSystemsRowsLeaveTogether()
{
    const QByteArray mount = folder() + "nocase";
    // A non-empty string is the reason the scratch mount could not be made, and the function is
    // skipped with it.
    const QString refused = SystemFaults::mountCaseInsensitive(mount);
    if (!refused.isEmpty())
        QSKIP(qPrintable(refused));
    // Unmounts on every exit, including a failing check.
    const auto unmount = qScopeGuard([&] { SystemFaults::unmountScratch(mount); });
    Fixtures::writeFile(QFile::decodeName(mount), "IMG_1.JPG", "photo");
    Fixtures::writeFile(QFile::decodeName(mount), "other.jpg", "other");
    m_queue->photos().append({ mount + "/IMG_1.JPG", mount + "/img_1.jpg", mount + "/other.jpg" });
    // Selects the lower-case row; the file is found under the upper-case name it was written with.
    m_queue->selectRow(1);
    QCOMPARE(m_queue->renameCurrent({ {}, {}, "beach", {}, ".jpg" }).next,
             NamingSession::AfterRename::ShowSelected);
    QCOMPARE(m_queue->photos().items(), Paths({ mount + "/other.jpg" }));
    // The content written under IMG_1.JPG arrives at beach.jpg, so one file was moved once.
    QCOMPARE(Fixtures::readFile(mount + "/beach.jpg"), QByteArray("photo"));
}

// A folder, a named pipe and a symbolic link, all with picture extensions, are added next to
// a.png. The folder and the pipe are refused with NotAFile and a message naming them, and stay
// where they were. The link is renamed as an entry of its own, while its target a.png keeps its
// name and content.
void TestNamingSession::onlyFilesAreRenamed()
{
    const Paths photos = listPhotos(1);
    QVERIFY(QDir(m_folder->path()).mkdir(u"folder.jpg"_qs));
    // mkfifo makes a named pipe with owner read and write permissions; 0 means it was made.
    QCOMPARE(::mkfifo((folder() + "pipe.jpg").constData(), 0600), 0);
    // The link holds the relative target "a.png", so it resolves inside the same folder.
    QCOMPARE(::symlink("a.png", (folder() + "link.png").constData()), 0);
    // Chosen in a dialog, or read from a list file, a folder is a row like any other.
    m_queue->addChosen({ folder() + "folder.jpg", folder() + "pipe.jpg", folder() + "link.png" });

    // Rows 1 and 2 are the folder and the pipe; row 0 is a.png.
    for (const int row : { 1, 2 }) {
        m_queue->selectRow(row);
        const NamingSession::RenameOutcome outcome = m_queue->renameCurrent({ {}, {}, "beach", {}, ".jpg" });
        QCOMPARE(outcome.next, NamingSession::AfterRename::NotAFile);
        QCOMPARE(outcome.reason,
                 u"\"%1\" is not a file, so it cannot be renamed."_qs.arg(
                     QFile::decodeName(m_queue->currentPhoto())));
        QVERIFY(FileSystem::entryExists(m_queue->currentPhoto()));
        QVERIFY(!FileSystem::entryExists(folder() + "beach.jpg"));
        // Four rows stay, so a refused entry does not leave the list.
        QCOMPARE(m_queue->photos().count(), 4);
    }
    // A link to a photo shows the photo, and is renamed like one.
    m_queue->selectRow(3);
    // The link at row 3 is renamed to beach.png and, since a.png below still holds "photo", the
    // link moved and not its target.
    QCOMPARE(m_queue->renameCurrent({ {}, {}, "beach", {}, ".png" }).next,
             NamingSession::AfterRename::ShowSelected);
    QVERIFY(FileSystem::entryExists(folder() + "beach.png"));
    QCOMPARE(Fixtures::readFile(photos[0]), QByteArray("photo"));
}

// Renames a to one and b to two, undoes both, redoes one, renames b to three, then undoes the
// oldest entry. Undo moves the file back, reinserts its row where it stood and selects it. Redo
// repeats the same move. A new rename drops whatever could be redone. undo(0) takes back the first
// entry of the log, not the newest.
void TestNamingSession::undoAndRedoWalkBackAndForth()
{
    const Paths photos = listPhotos(3);
    const auto rename = [&](const QByteArray &name) {
        return m_queue->renameCurrent({ {}, {}, name, {}, ".png" });
    };
    m_queue->selectRow(0);
    rename("one");
    rename("two");
    QCOMPARE(m_queue->photos().items(), Paths({ photos[2] }));
    // One log entry per rename; c is the only row left.
    QCOMPARE(m_queue->undoLog().size(), 2);

    // Each undo puts a file back under its name, and its row back where it was, selected.
    QVERIFY(m_queue->undo().undone);
    QCOMPARE(Fixtures::readFile(photos[1]), QByteArray("photo"));
    QVERIFY(!FileSystem::entryExists(folder() + "two.png"));
    QCOMPARE(m_queue->photos().items(), Paths({ photos[1], photos[2] }));
    QCOMPARE(m_queue->currentPhoto(), photos[1]);
    QVERIFY(m_queue->undo().undone);
    QCOMPARE(m_queue->photos().items(), photos);
    QCOMPARE(m_queue->currentPhoto(), photos[0]);
    // With the log empty, undo reports nothing undone; canRedo shows the two undone renames are
    // still there to redo.
    QVERIFY(!m_queue->undo().undone); // nothing left to undo, nothing said
    QVERIFY(m_queue->canRedo());

    // Redo renames to the same names again and moves on as the rename did.
    QCOMPARE(m_queue->redo().next, NamingSession::AfterRename::ShowSelected);
    QCOMPARE(Fixtures::readFile(folder() + "one.png"), QByteArray("photo"));
    // Redoing a to one removes a's row again and shows b, as the rename did.
    QCOMPARE(m_queue->photos().items(), Paths({ photos[1], photos[2] }));
    QCOMPARE(m_queue->currentPhoto(), photos[1]);
    // A new rename forgets what could be redone.
    rename("three");
    QVERIFY(!m_queue->canRedo());
    // The log holds the redone rename and the new one: the rename of b to three replaced the redo
    // that was left.
    QCOMPARE(m_queue->undoLog().size(), 2);
    // A Move pairs the old path with the new one; a rename without companions logs one.
    QCOMPARE(m_queue->undoLog().last()->moves(), QList<Move>({ { photos[1], folder() + "three.png" } }));

    // Any rename of the run can be undone, not only the last.
    QVERIFY(m_queue->undo(0).undone);
    QCOMPARE(Fixtures::readFile(photos[0]), QByteArray("photo"));
    QCOMPARE(m_queue->undoLog().size(), 1);
    QCOMPARE(m_queue->photos().items(), Paths({ photos[0], photos[2] }));
}

// In one row the photo's old name is taken before an undo; in the other the new name is taken
// before a redo that follows an undo.
void TestNamingSession::undoAndRedoNeverReplace_data()
{
    QTest::addColumn<bool>("redoing"); // the race is on the redo, after an undo
    QTest::newRow("old name taken before the undo") << false;
    QTest::newRow("new name taken before the redo") << true;
}

// Someone else's file takes the name the next step would move into. The undo or redo is refused
// with a message naming that path, both files keep their contents, and the rows do not change.
void TestNamingSession::undoAndRedoNeverReplace()
{
    QFETCH(bool, redoing);
    const Paths photos = listPhotos(2);
    m_queue->selectRow(0);
    m_queue->renameCurrent({ {}, {}, "beach", {}, ".png" });
    if (redoing)
        QVERIFY(m_queue->undo().undone);
    // Someone else's file takes the name meanwhile.
    const QByteArray theirs = redoing ? folder() + "beach.png" : photos[0];
    // nameOf gives the file name, so the blocking file is written into the same folder.
    Fixtures::writeFile(m_folder->path(), FileNames::nameOf(theirs), "theirs");
    // The rows are read after the setup, so the check at the end shows the refused step changed
    // none of them.
    const Paths listed = m_queue->photos().items();

    QString reason;
    if (redoing) {
        const NamingSession::RenameOutcome outcome = m_queue->redo();
        QCOMPARE(outcome.next, NamingSession::AfterRename::Refused);
        reason = outcome.reason;
        QCOMPARE(reason,
                 u"The rename cannot be done again: \"%1\" has been taken by another file since."_qs.arg(
                     QFile::decodeName(theirs)));
        // After the undo a.png holds the photo again; the refused redo leaves it there.
        QCOMPARE(Fixtures::readFile(photos[0]), QByteArray("photo"));
    } else {
        const NamingSession::UndoOutcome outcome = m_queue->undo();
        QVERIFY(!outcome.undone);
        QCOMPARE(outcome.reason,
                 u"The rename cannot be undone: \"%1\" has been taken by another file since."_qs.arg(
                     QFile::decodeName(theirs)));
        // The photo stays under its new name, because the refused undo moved nothing.
        QCOMPARE(Fixtures::readFile(folder() + "beach.png"), QByteArray("photo"));
    }
    QCOMPARE(Fixtures::readFile(theirs), QByteArray("theirs"));
    QCOMPARE(m_queue->photos().items(), listed);
}

void TestNamingSession::undoPutsBackTheRowsWhereverTheyStood_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("the first row") << 0;
    QTest::newRow("a row in the middle") << 1;
    QTest::newRow("the last row") << 2;
}

// Renames the photo at the given row, undoes, and expects the row back at that index, selected. A
// list file saved beforehand is then loaded after a second rename, so the renamed path is listed
// again; undoing must then not add it a second time.
void TestNamingSession::undoPutsBackTheRowsWhereverTheyStood()
{
    QFETCH(int, row);
    const Paths photos = listPhotos(3);
    m_queue->selectRow(row);
    // With three rows and the renamed one leaving, ShowSelected follows in each case, including
    // the last row, which wraps.
    QCOMPARE(m_queue->renameCurrent({ {}, {}, "beach", {}, ".png" }).next,
             NamingSession::AfterRename::ShowSelected);
    QCOMPARE(m_queue->photos().count(), 2);

    QVERIFY(m_queue->undo().undone);
    QCOMPARE(m_queue->photos().items(), photos);
    QCOMPARE(m_queue->currentRow(), row);
    QCOMPARE(m_queue->currentPhoto(), photos[row]);

    // A row that came back meanwhile, from a list file saved before the rename, is not listed twice.
    const QByteArray list = folder() + "list.txt";
    // Saved while all three rows are listed, after the undo.
    m_queue->saveList(list);
    m_queue->renameCurrent({ {}, {}, "beach", {}, ".png" });
    // Reloading lists the renamed path again, though its file has moved.
    m_queue->loadList(list);
    // Undoing the oldest entry restores the file; since its path is already listed, its row is not
    // added again and the list equals the original three.
    QVERIFY(m_queue->undo(0).undone);
    QCOMPARE(m_queue->photos().items(), photos);
    QCOMPARE(m_queue->currentPhoto(), photos[row]);
}

// Renames a to beach, then clears the list; both enter one log, and undo takes them back newest
// first. Undoing the clear restores the list as it stood, which already lacked a; undoing the
// rename then restores a's file and row. A later change to the list after a clear drops the clear
// from the log but keeps the renames.
void TestNamingSession::oneLogTakesBackRenamesAndListChangesNewestFirst()
{
    const Paths photos = listPhotos(2);
    m_queue->selectRow(0);
    m_queue->renameCurrent({ {}, {}, "beach", {}, ".png" });
    m_queue->clear();
    // The rename and the clear are two entries in the same log.
    QCOMPARE(m_queue->undoLog().size(), 2);
    QCOMPARE(m_queue->undoableListChange(), NamingSession::ListChange::Cleared);
    QCOMPARE(m_queue->undoLog().last()->undoText(), u"&Undo clear list"_qs);

    // The clear first: the list as it stood, the rename's photo still out of it.
    QVERIFY(m_queue->undo().undone);
    QCOMPARE(m_queue->photos().items(), Paths({ photos[1] }));
    // The rename's undo text names the old and new file names.
    QCOMPARE(m_queue->undoLog().last()->undoText(), u"&Undo \"a.png\" \u2192 \"beach.png\""_qs);
    QVERIFY(!m_queue->canRedo()); // a list put back is not cleared again
    // Then the rename.
    QVERIFY(m_queue->undo().undone);
    QCOMPARE(m_queue->photos().items(), photos);
    QCOMPARE(Fixtures::readFile(photos[0]), QByteArray("photo"));
    QCOMPARE(m_queue->undoLog().size(), 0);
    // The log is empty and the rename waits to be redone; the cleared list was never offered for
    // redo.
    QCOMPARE(m_queue->undoLog().nextRedo()->redoText(), u"&Redo rename"_qs);

    // A list changed in another way after a clear forgets the clear, and keeps the renames.
    m_queue->renameCurrent({ {}, {}, "beach", {}, ".png" });
    m_queue->clear();
    // Dropping b into the cleared list is a change of another kind, so the clear can no longer be
    // undone and only the rename stays in the log.
    m_queue->appendDropped({ photos[1] });
    QCOMPARE(m_queue->undoableListChange(), NamingSession::ListChange::None);
    QCOMPARE(m_queue->undoLog().size(), 1);
    QVERIFY(m_queue->undo().undone);
    QCOMPARE(Fixtures::readFile(photos[0]), QByteArray("photo"));
}

// Each row writes files whose first is the photo renamed to beach, and gives the folder's files
// afterwards. Companions share the photo's base name, letter case ignored, or add a sidecar
// extension to its full name; names that only begin like the photo's, or add more after a sidecar
// extension, are not companions. A companion keeps its own extension's letter case; a sidecar that
// repeats the photo's extension takes the new extension. A counter is chosen that is free for the
// whole group.
void TestNamingSession::companionsGoWithThePhoto_data()
{
    QTest::addColumn<QByteArrayList>("files"); // the first is the photo renamed
    QTest::addColumn<bool>("companionsToo");
    QTest::addColumn<QByteArrayList>("taken");
    QTest::addColumn<QByteArrayList>("after"); // the folder's files afterwards, "taken" ones aside
    QTest::addColumn<QByteArray>("typedExtension"); // none: the photo's own

    // IMG_0042's JPEG, its base-name sidecar and its extension sidecar all follow the RAW;
    // IMG_0043 stays.
    QTest::newRow("RAW with its JPEG and sidecars")
        << QByteArrayList { "IMG_0042.CR2", "IMG_0042.JPG", "IMG_0042.xmp", "IMG_0042.CR2.xmp",
                            "IMG_0043.JPG" }
        << true << QByteArrayList {}
        << QByteArrayList { "IMG_0043.JPG", "beach.CR2", "beach.CR2.xmp", "beach.JPG", "beach.xmp" }
        << QByteArray();
    // img_1.XMP keeps its upper-case extension; Img_1.JPG.xmp takes the photo's own extension text
    // and becomes beach.jpg.xmp.
    QTest::newRow("letter case mixed")
        << QByteArrayList { "IMG_1.jpg", "img_1.XMP", "Img_1.JPG.xmp", "IMG_1.png" } << true
        << QByteArrayList {} << QByteArrayList { "beach.XMP", "beach.jpg", "beach.jpg.xmp", "beach.png" }
        << QByteArray();
    // beach.xmp is taken, so beach_1 is used for the photo and its sidecar alike, not beach for
    // one and beach_1 for the other.
    QTest::newRow("a counter free for all of them")
        << QByteArrayList { "IMG_1.jpg", "IMG_1.xmp" } << true << QByteArrayList { "beach.xmp" }
        << QByteArrayList { "beach_1.jpg", "beach_1.xmp" } << QByteArray();
    QTest::newRow("not companions") << QByteArrayList { "IMG_1.jpg", "IMG_10.jpg", "IMG_1.txt",
                                                        "IMG_1.jpg.bak", "IMG_1.jpg.xmp.old" }
                                    << true << QByteArrayList {}
                                    << QByteArrayList { "IMG_1.jpg.bak", "IMG_1.jpg.xmp.old", "IMG_1.txt",
                                                        "IMG_10.jpg", "beach.jpg" }
                                    << QByteArray();
    // With the option off the sidecar stays under its old name.
    QTest::newRow("the setting off") << QByteArrayList { "IMG_1.jpg", "IMG_1.xmp" } << false
                                     << QByteArrayList {} << QByteArrayList { "IMG_1.xmp", "beach.jpg" }
                                     << QByteArray();
    // The video, the edit file with a lower-case base name and both sidecars of the full name go
    // with the HEIC photo; IMG_0106.MP4 is another shot.
    QTest::newRow("a live photo whole, with its edits")
        << QByteArrayList { "IMG_0105.HEIC",     "IMG_0105.MOV",      "img_0105.aae",
                            "IMG_0105.HEIC.pp3", "IMG_0105.heic.dop", "IMG_0106.MP4" }
        << true << QByteArrayList {} << QByteArrayList { "IMG_0106.MP4",   "beach.HEIC", "beach.HEIC.dop",
                                                         "beach.HEIC.pp3", "beach.MOV",  "beach.aae" }
        << QByteArray();
    // Renaming the video alone takes neither the edit file nor the other video with the same base
    // name.
    QTest::newRow("a video alone takes no edit file")
        << QByteArrayList { "IMG_1.MOV", "IMG_1.aae", "IMG_1.mp4" } << true << QByteArrayList {}
        << QByteArrayList { "IMG_1.aae", "IMG_1.mp4", "beach.MOV" } << QByteArray();
    // The typed extension .jpg replaces .jpeg in the photo and in both sidecars that repeat it,
    // whatever their case; the plain sidecar just takes the new base name.
    QTest::newRow("the extension retyped")
        << QByteArrayList { "IMG_1.jpeg", "IMG_1.jpeg.xmp", "IMG_1.JPEG.pp3", "IMG_1.xmp" } << true
        << QByteArrayList {} << QByteArrayList { "beach.jpg", "beach.jpg.pp3", "beach.jpg.xmp", "beach.xmp" }
        << QByteArray(".jpg");
}

// Writes the files, renames the first to beach with the extension typed or its own, checks the
// folder's names afterwards, then undoes and checks that every original name is back.
void TestNamingSession::companionsGoWithThePhoto()
{
    QFETCH(QByteArrayList, files);
    QFETCH(bool, companionsToo);
    QFETCH(QByteArrayList, taken);
    QFETCH(QByteArrayList, after);
    QFETCH(QByteArray, typedExtension);
    // Each file holds its own name, so content read back shows which file landed where.
    for (const QByteArray &file : files)
        Fixtures::writeFile(m_folder->path(), file, file);
    for (const QByteArray &file : taken)
        Fixtures::writeFile(m_folder->path(), file, "theirs");
    m_queue->options().renameCompanions = companionsToo;
    // Choosing one path makes it the only row and selects it, so the rename that follows empties
    // the list.
    m_queue->addChosen({ folder() + files.first() });
    const QByteArray extension
        = typedExtension.isEmpty() ? FileNames::extensionOf(files.first()) : typedExtension;
    QCOMPARE(m_queue->renameCurrent({ {}, {}, "beach", {}, extension }).next,
             NamingSession::AfterRename::ListEmptied);

    QByteArrayList present = FileSystem::filesInFolder(m_folder->bytes());
    for (const QByteArray &file : taken) {
        QCOMPARE(Fixtures::readFile(folder() + file), QByteArray("theirs"));
        // Files that were already taken are checked and then left out of the comparison.
        present.removeOne(file);
    }
    // Sorted because filesInFolder gives no order the table could match.
    std::sort(present.begin(), present.end());
    QCOMPARE(present, after);
    // Each file kept its content: the photo is the photo, each companion itself.
    QCOMPARE(Fixtures::readFile(m_queue->undoLog().last()->moves().first().to), files.first());

    // Undo takes the whole group back.
    QVERIFY(m_queue->undo().undone);
    // After the undo the folder holds exactly the original names, taken files aside.
    QByteArrayList restored = FileSystem::filesInFolder(m_folder->bytes());
    for (const QByteArray &file : taken)
        restored.removeOne(file);
    std::sort(restored.begin(), restored.end());
    QByteArrayList original = files;
    std::sort(original.begin(), original.end());
    QCOMPARE(restored, original);
}

// A RAW and its JPEG listed as two rows, with another photo between them, leave together when the
// RAW is renamed with companions on, and both come back to their rows on undo. The JPEG's row
// leaves because its file moved with the RAW.
void TestNamingSession::companionsInTheListLeaveAndComeBackTogether()
{
    const QByteArray raw = Fixtures::writeFile(m_folder->path(), "IMG_1.CR2", "raw");
    const QByteArray jpeg = Fixtures::writeFile(m_folder->path(), "IMG_1.JPG", "jpeg");
    const QByteArray other = Fixtures::writeFile(m_folder->path(), "IMG_2.JPG", "other");
    // Listed as two rows while companions were not renamed.
    m_queue->options().renameCompanions = false;
    // With companions off nothing is folded, so the three rows stand as given and the first, the
    // RAW, is selected.
    m_queue->addChosen({ raw, other, jpeg });
    m_queue->options().renameCompanions = true;
    QCOMPARE(m_queue->renameCurrent({ {}, {}, "beach", {}, ".CR2" }).next,
             NamingSession::AfterRename::ShowSelected);
    QCOMPARE(m_queue->photos().items(), Paths({ other }));
    // The JPEG kept its upper-case extension and moved with the RAW.
    QCOMPARE(Fixtures::readFile(folder() + "beach.JPG"), QByteArray("jpeg"));

    QVERIFY(m_queue->undo().undone);
    // Undo puts back both rows in their old places, not only the row that was renamed.
    QCOMPARE(m_queue->photos().items(), Paths({ raw, other, jpeg }));
    QCOMPARE(m_queue->currentPhoto(), raw);
    QCOMPARE(Fixtures::readFile(jpeg), QByteArray("jpeg"));
}

// Calls ShotPairs::fold on a batch, against rows already listed and the row on screen. goingAlong
// gives the batch indexes that go along with a partner instead of taking a row; takingRows gives
// pairs of a listed row and the batch index of the path that takes it over. A RAW pairs with a
// JPEG or HEIF of the same folder and exactly the same base name, letter case ignored, and only
// when both name files.
void TestNamingSession::aBatchFoldsWhereARawMeetsItsJpeg_data()
{
    QTest::addColumn<QByteArrayList>("listed"); // every listed path names a file
    QTest::addColumn<int>("onScreen");
    QTest::addColumn<QByteArrayList>("batch"); // a path ending in "?" names nothing
    QTest::addColumn<Rows>("goingAlong");
    QTest::addColumn<Rows>("takingRows"); // row, then the place in the batch of the path that takes it

    // A.CR2 at index 0 goes along with a.jpg; B.CR2 has no partner.
    QTest::newRow("in one batch") << QByteArrayList {} << -1
                                  << QByteArrayList { "/p/A.CR2", "/p/B.CR2", "/p/a.jpg" } << Rows { 0 }
                                  << Rows {};
    // The RAW at index 1 goes along with the HEIF that came before it.
    QTest::newRow("HEIF, JPEG first")
        << QByteArrayList {} << -1 << QByteArrayList { "/p/A.hif", "/p/A.ORF" } << Rows { 1 } << Rows {};
    QTest::newRow("another folder") << QByteArrayList {} << -1 << QByteArrayList { "/p/A.CR2", "/q/A.JPG" }
                                    << Rows {} << Rows {};
    QTest::newRow("a longer name") << QByteArrayList {} << -1 << QByteArrayList { "/p/A.CR2", "/p/A.1.JPG" }
                                   << Rows {} << Rows {};
    QTest::newRow("not a JPEG or HEIF")
        << QByteArrayList {} << -1 << QByteArrayList { "/p/A.CR2", "/p/A.png", "/p/A.tif" } << Rows {}
        << Rows {};
    // Extensions that only begin or end like RAW or JPEG extensions make no pair.
    QTest::newRow("extensions that only begin or end like theirs")
        << QByteArrayList {} << -1 << QByteArrayList { "/p/A.CR2x", "/p/A.jp", "/p/A.xjpg", "/p/A.JPG" }
        << Rows {} << Rows {};
    QTest::newRow("extensions in mixed letter case")
        << QByteArrayList {} << -1 << QByteArrayList { "/p/A.cR2", "/p/A.JpEg" } << Rows { 0 } << Rows {};
    QTest::newRow("the RAW names nothing")
        << QByteArrayList {} << -1 << QByteArrayList { "/p/A.CR2?", "/p/A.JPG" } << Rows {} << Rows {};
    QTest::newRow("the JPEG names nothing")
        << QByteArrayList {} << -1 << QByteArrayList { "/p/A.CR2", "/p/A.JPG?" } << Rows {} << Rows {};
    // The JPEG is already listed, so the batch's RAW goes along with it.
    QTest::newRow("the JPEG listed") << QByteArrayList { "/p/x.png", "/p/A.JPEG" } << -1
                                     << QByteArrayList { "/p/a.nef" } << Rows { 0 } << Rows {};
    // The RAW at row 1 is listed and not on screen, so the first HEIF of the batch, at index 1,
    // takes its row; x.png is already listed and pairs with nothing.
    QTest::newRow("the RAW listed") << QByteArrayList { "/p/x.png", "/p/a.nef" } << -1
                                    << QByteArrayList { "/p/x.png", "/p/A.HEIC", "/p/A.heic" } << Rows {}
                                    << Rows { 1, 1 };
    // The RAW on screen keeps its row, so the HEIF goes along with it instead.
    QTest::newRow("the RAW listed on screen") << QByteArrayList { "/p/x.png", "/p/a.nef" } << 1
                                              << QByteArrayList { "/p/A.HEIC" } << Rows { 0 } << Rows {};
    // Both are listed already; the JPEG in the batch changes nothing.
    QTest::newRow("both listed") << QByteArrayList { "/p/A.CR2", "/p/A.JPG" } << -1
                                 << QByteArrayList { "/p/A.JPG" } << Rows {} << Rows {};
}

void TestNamingSession::aBatchFoldsWhereARawMeetsItsJpeg()
{
    QFETCH(QByteArrayList, listed);
    QFETCH(int, onScreen);
    QFETCH(QByteArrayList, batch);
    QFETCH(Rows, goingAlong);
    QFETCH(Rows, takingRows);
    // A path ending in '?' is given only its path, without the '?'; any other gets 1 and a running
    // number starting at 1, so each path in one list gets a different value.
    const auto taken = [](const QByteArrayList &paths) {
        QList<FolderScan::TakenPath> files;
        for (const QByteArray &path : paths) {
            if (path.endsWith('?'))
                files.append({ path.chopped(1) });
            else
                files.append({ path, 1, quint64(files.size() + 1) });
        }
        return files;
    };
    ShotPairs pairs;
    // The listed paths are taken into ShotPairs unfolded, as rows that already stand.
    pairs.takeInUnfolded(taken(listed));
    ShotPairs::Listed list;
    // Stands in for the list: every row whose path matches, letter case ignored, since fold looks
    // rows up that way.
    list.rowsHolding = [&](const QByteArray &path) {
        Rows rows;
        for (int row = 0; row < int(listed.size()); ++row) {
            if (listed.at(row).compare(path, Qt::CaseInsensitive) == 0)
                rows.append(row);
        }
        return rows;
    };
    list.at = [&](int row) {
        return listed.at(row);
    };

    // onScreen is -1 in most rows, meaning no row is on screen.
    const ShotPairs::Fold fold = pairs.fold(taken(batch), list, onScreen);
    QCOMPARE(Rows(fold.goingAlong.cbegin(), fold.goingAlong.cend()), goingAlong);
    Rows taking;
    // Flattens each row and batch index into one list, so a table row of two numbers can compare
    // it.
    for (const auto &[row, index] : fold.takingRows)
        taking << row << int(index);
    QCOMPARE(taking, takingRows);
}

// Crosses six ways of adding files with six shots, giving one row per pair. The dialog and a first
// start select the first row; a later start selects the photo given for the shot; a drop, a
// dropped folder and a list file select nothing. The expected rows stay the same whichever way the
// files come in.
void TestNamingSession::aShotsRawAndJpegAreOneRowByEveryWayIn_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QList<QByteArrayList>>("batches"); // the files written and handed over, batch by batch
    QTest::addColumn<bool>("companionsToo");
    QTest::addColumn<QByteArrayList>("rows");
    QTest::addColumn<QByteArray>("shown"); // none: nothing selected

    struct Case
    {
        const char *name;
        QList<QByteArrayList> batches;
        bool companionsToo;
        QByteArrayList rows;
        QByteArray laterStartShows; // the first of its photos, or the row that stands for it
    };
    // Each case lists the batches written and handed over, whether companions are renamed, the
    // rows that result and what a later start shows.
    const Case cases[] = {
        { "RAW first",
          { { "IMG_0042.CR2", "IMG_0042.JPG", "IMG_0043.JPG" } },
          true,
          { "IMG_0042.JPG", "IMG_0043.JPG" },
          "IMG_0042.JPG" },
        { "the JPEG later, in another letter case, in the RAW's row",
          { { "IMG_0041.JPG", "img_0042.cr2" }, { "IMG_0042.JPG" } },
          true,
          { "IMG_0041.JPG", "IMG_0042.JPG" },
          "IMG_0042.JPG" },
        { "the RAW later",
          { { "IMG_0042.jpg" }, { "IMG_0042.NEF" } },
          true,
          { "IMG_0042.jpg" },
          "IMG_0042.jpg" },
        { "HEIF", { { "IMG_1.dng", "IMG_1.HEIC" } }, true, { "IMG_1.HEIC" }, "IMG_1.HEIC" },
        { "a RAW alone stays",
          { { "IMG_0044.NEF", "IMG_0045.JPG" } },
          true,
          { "IMG_0044.NEF", "IMG_0045.JPG" },
          "IMG_0044.NEF" },
        { "companions not renamed",
          { { "IMG_0042.CR2", "IMG_0042.JPG" } },
          false,
          { "IMG_0042.CR2", "IMG_0042.JPG" },
          "IMG_0042.CR2" },
    };
    // Every way runs every case; each batch is written to disk before it is handed over.
    for (const char *way : { "dialog", "drop", "folder", "start", "later start", "list file" }) {
        for (const Case &shot : cases) {
            QByteArray shown;
            if (qstrcmp(way, "dialog") == 0 || qstrcmp(way, "start") == 0)
                shown = shot.rows.first();
            else if (qstrcmp(way, "later start") == 0)
                shown = shot.laterStartShows;
            QTest::addRow("%s: %s", way, shot.name)
                << QString::fromLatin1(way) << shot.batches << shot.companionsToo << shot.rows << shown;
        }
    }
}

// Writes each batch, hands it over by the row's way and compares the rows and the selection with
// the table. The folder way drops the whole temporary folder again for each batch, so files
// already listed must not be listed a second time.
void TestNamingSession::aShotsRawAndJpegAreOneRowByEveryWayIn()
{
    QFETCH(QString, way);
    QFETCH(QList<QByteArrayList>, batches);
    QFETCH(bool, companionsToo);
    QFETCH(QByteArrayList, rows);
    QFETCH(QByteArray, shown);
    m_queue->options().renameCompanions = companionsToo;
    const auto handOver = [&](const Paths &paths, NamingSession::HandOver how) {
        // The same listing is used for both calls, so the rows added and the row selected come
        // from one scan.
        const FolderScan::Listed listed = FolderScan::list(paths, true);
        m_queue->appendHandedOver(listed, how);
        m_queue->selectAfterHandOver(listed, how);
    };
    Paths listed; // in the list file
    for (const QByteArrayList &batch : batches) {
        Paths paths;
        for (const QByteArray &name : batch)
            paths.append(Fixtures::writeFile(m_folder->path(), name, name));
        if (way == u"dialog")
            m_queue->addChosen(paths);
        else if (way == u"drop")
            m_queue->appendDropped(paths);
        else if (way == u"folder")
            m_queue->appendDropped({ m_folder->bytes() });
        else if (way == u"start")
            handOver(paths, NamingSession::HandOver::AtStart);
        else if (way == u"later start")
            handOver(paths, NamingSession::HandOver::ByAnotherStart);
        else if (way == u"list file")
            listed += paths;
    }
    // All batches go in one list file, read, prepared and taken in one step, so the later batch's
    // JPEG meets the earlier RAW within one load.
    if (way == u"list file") {
        // One list file holding every batch, taken in one step as a long one is.
        const QList<FolderScan::TakenPath> taken
            = NamingSession::readList(Fixtures::writeFile(m_folder->path(), "list.txt", listed.join('\n')));
        m_queue->takeLoadedList(NamingSession::prepareLoadedList(taken, m_queue->options().renameCompanions));
    }

    Paths expected;
    for (const QByteArray &name : rows)
        expected.append(folder() + name);
    QCOMPARE(m_queue->photos().items(), expected);
    // A selection exists exactly when the table names a photo to show.
    QCOMPARE(m_queue->hasSelection(), !shown.isEmpty());
    if (m_queue->hasSelection())
        QCOMPARE(m_queue->photos().at(m_queue->currentRow()), folder() + shown);
}

// Writes 20 RAW and JPEG pairs, 25000 empty JPEG files and 80000 paths in a folder that does not
// exist. The 20 RAWs go along with their JPEGs, so 105040 paths give 105020 rows, and row 14 holds
// IMG_14.JPG. Hard links to listed files, dropped afterwards, are recognised as files already
// listed; only new.jpg is added, at the end.
void TestNamingSession::aLongListKnowsItsFilesAfterItsPairsFold()
{
    // A list file long enough that its lookup is worked out on other threads, from the files its paths
    // named as they were read: a RAW's row that goes along with its JPEG takes its file out of the lookup
    // too, and every row keeps its own file.
    Paths listed;
    for (int shot = 0; shot < 20; ++shot) {
        const QByteArray name = "IMG_" + QByteArray::number(shot);
        listed.append(Fixtures::writeFile(m_folder->path(), name + ".CR2", name));
        listed.append(Fixtures::writeFile(m_folder->path(), name + ".JPG", name));
    }
    for (int photo = 0; photo < 25000; ++photo) {
        const QByteArray name = "photo_" + QByteArray::number(photo) + ".jpg";
        listed.append(folder() + name);
        // Opening for writing creates an empty file; it is closed when file goes out of scope at
        // the end of the loop body.
        QFile file(QFile::decodeName(listed.last()));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Long enough that its pairs are worked out alongside the copy of its paths: paths of files gone since.
    for (int gone = 0; gone < 80000; ++gone)
        listed.append(folder() + "gone/IMG_" + QByteArray::number(gone) + ".JPG");
    const QList<FolderScan::TakenPath> taken
        = NamingSession::readList(Fixtures::writeFile(m_folder->path(), "list.txt", listed.join('\n')));
    m_queue->takeLoadedList(NamingSession::prepareLoadedList(taken, m_queue->options().renameCompanions));
    QCOMPARE(m_queue->photos().count(), 105020);
    QVERIFY(!m_queue->photos().items().contains(folder() + "IMG_7.CR2"));
    // With each pair folded to one row, the first twenty rows are the JPEGs in order.
    QCOMPARE(m_queue->photos().at(14), folder() + "IMG_14.JPG");

    // Other names of listed files (hard links) stay out, wherever their row stands; a file the list does
    // not hold goes in.
    Paths handed;
    for (const QByteArray name : { "photo_0.jpg", "photo_12345.jpg", "photo_24999.jpg", "IMG_19.JPG" }) {
        handed.append(folder() + "again_" + name);
        // Each hard link is a new name for a file already listed, one of them the JPEG of the last
        // pair.
        QCOMPARE(::link((folder() + name).constData(), handed.last().constData()), 0);
    }
    handed.append(Fixtures::writeFile(m_folder->path(), "new.jpg", "new"));
    // Dropped as a hand-over: of the five paths only new.jpg is added.
    m_queue->appendHandedOver(FolderScan::list(handed, true), NamingSession::HandOver::Dropped);
    const Paths rows = m_queue->photos().items();
    QCOMPARE(rows.size(), 105021);
    QCOMPARE(rows.last(), folder() + "new.jpg");
}

// Lists of several sizes, empty included, go through prepareLoadedList with companions on and off.
// Every path keeps its place and each gets a file key, here made of zeros.
void TestNamingSession::aLongListsPathsKeepTheirPlaces()
{
    // Copied while a long list's pairs are worked out alongside, short and odd lengths alike, whether
    // companions are renamed along or not.
    for (const bool renameCompanions : { false, true }) {
        for (const qsizetype count : { 0, 1, 99999, 100000, 250001 }) {
            QList<FolderScan::TakenPath> taken;
            Paths expected;
            QList<PhotoLookup::FileKey> files;
            // The paths are under /p and name nothing on disk, so none can pair; the taken files
            // and the keys are all zeros.
            for (qsizetype at = 0; at < count; ++at) {
                expected.append("/p/IMG_" + QByteArray::number(at) + ".JPG");
                taken.append({ expected.last(), 0, 0 });
                files.append({ 0, 0 });
            }
            const NamingSession::LoadedList loaded
                = NamingSession::prepareLoadedList(taken, renameCompanions);
            QCOMPARE(loaded.paths, expected);
            QCOMPARE(loaded.files, files);
        }
    }
}

// The RAW goes along with its JPEG, so one row stands for both. The name foreseen lists the RAW
// and the sidecar under the new name; once Beach.xmp is taken the counter moves to 1 for all. The
// rename moves all three, and undo brings back the JPEG's single row and both pictures.
void TestNamingSession::aRawThatWentAlongIsRenamedAndComesBackWithItsJpeg()
{
    const QByteArray raw = Fixtures::writeFile(m_folder->path(), "IMG_0042.CR2", "raw");
    const QByteArray jpeg = Fixtures::writeFile(m_folder->path(), "IMG_0042.JPG", "jpeg");
    Fixtures::writeFile(m_folder->path(), "IMG_0042.xmp", "sidecar");
    m_queue->addChosen({ raw, jpeg });
    // Choosing both paths folds the RAW into the JPEG's row.
    QCOMPARE(m_queue->photos().items(), Paths({ jpeg }));

    // The name foreseen names every file going along by its new name.
    const NameParts typed { {}, {}, "Beach", {}, ".JPG" };
    const NamingSession::NewName foreseen = m_queue->newNameFor(typed);
    QCOMPARE(foreseen.path, folder() + "Beach.JPG");
    // The companions are the RAW and then the sidecar, both renamed with the typed base name.
    QCOMPARE(foreseen.companionPaths, Paths({ folder() + "Beach.CR2", folder() + "Beach.xmp" }));
    Fixtures::writeFile(m_folder->path(), "Beach.xmp", "taken");
    // Beach.xmp is taken, so the whole group moves to the counter 1, the RAW included.
    QCOMPARE(m_queue->newNameFor(typed).companionPaths,
             Paths({ folder() + "Beach_1.CR2", folder() + "Beach_1.xmp" }));

    QCOMPARE(m_queue->renameCurrent(typed).next, NamingSession::AfterRename::ListEmptied);
    QCOMPARE(Fixtures::readFile(folder() + "Beach_1.CR2"), QByteArray("raw"));
    QVERIFY(m_queue->undo().undone);
    // After undo only the JPEG is listed and shown; the RAW is back on disk without a row of its
    // own.
    QCOMPARE(m_queue->photos().items(), Paths({ jpeg }));
    QCOMPARE(m_queue->currentPhoto(), jpeg);
    QCOMPARE(Fixtures::readFile(raw), QByteArray("raw"));
    QCOMPARE(Fixtures::readFile(jpeg), QByteArray("jpeg"));
}

// Two RAWs are listed, the second on screen, each with a typed name kept. The first RAW's JPEG,
// dropped later, takes over its row and its typed name. The JPEG of the RAW on screen goes along
// with it instead, so the row and the name being typed stay.
void TestNamingSession::aJpegTakesTheRowOfItsRawInPlaceButNotOnScreen()
{
    const QByteArray raw = Fixtures::writeFile(m_folder->path(), "IMG_1.ARW", "raw");
    const QByteArray other = Fixtures::writeFile(m_folder->path(), "IMG_2.ARW", "raw");
    const QByteArray jpeg = Fixtures::writeFile(m_folder->path(), "IMG_1.JPG", "jpeg");
    const QByteArray otherJpeg = Fixtures::writeFile(m_folder->path(), "IMG_2.JPG", "jpeg");
    m_queue->appendDropped({ raw, other });
    // Row 1 holds IMG_2.ARW, the RAW on screen in the second half.
    m_queue->selectRow(1);
    m_queue->keepTypedName(raw, "Beach");
    m_queue->keepTypedName(other, "Sea");

    // The RAW not on screen: its row is the JPEG's now, with the name typed for it; the selection stays.
    m_queue->appendDropped({ jpeg });
    QCOMPARE(m_queue->photos().items(), Paths({ jpeg, other }));
    QCOMPARE(m_queue->currentRow(), 1);
    QCOMPARE(m_queue->currentPhoto(), other);
    QCOMPARE(m_queue->typedNameFor(jpeg), QByteArray("Beach"));

    // The RAW on screen, its name being typed, stays there; its JPEG goes along with it.
    m_queue->appendDropped({ otherJpeg });
    QCOMPARE(m_queue->photos().items(), Paths({ jpeg, other }));
    QCOMPARE(m_queue->currentPhoto(), other);
    QCOMPARE(m_queue->typedNameFor(other), QByteArray("Sea"));
    // IMG_2.JPG went along, so renaming the RAW on screen also renames its JPEG.
    QCOMPARE(m_queue->newNameFor({ {}, {}, "Sea", {}, ".ARW" }).companionPaths,
             Paths({ folder() + "Sea.JPG" }));
}

// Each row gives the files, the photo first, the typed prefix, name, suffix and extension, and the
// expected new name and number of companions. When a companion's name is taken, the counter rises
// until it is free for the photo and every companion.
void TestNamingSession::theNewNameForeseenIsTheNameReturnGives_data()
{
    QTest::addColumn<QByteArrayList>("files"); // the first is the photo renamed
    QTest::addColumn<QByteArrayList>("parts"); // prefix, name, suffix, extension
    QTest::addColumn<QByteArray>("newName");
    QTest::addColumn<int>("companions");

    QTest::newRow("free") << QByteArrayList { "IMG_1.jpg" } << QByteArrayList { "", "Pool", "", ".jpg" }
                          << QByteArray("Pool.jpg") << 0;
    QTest::newRow("taken: the counter")
        << QByteArrayList { "IMG_1.jpg", "Pool.jpg" } << QByteArrayList { "", "Pool", "", ".jpg" }
        << QByteArray("Pool_1.jpg") << 0;
    QTest::newRow("prefix and suffix")
        << QByteArrayList { "IMG_1.HEIC" } << QByteArrayList { "2024 ", "Pool", " (Ana)", ".HEIC" }
        << QByteArray("2024 Pool (Ana).HEIC") << 0;
    // Pool.xmp rules out no counter and Pool_1.MOV rules out 1, so the group takes 2: the photo,
    // its video and its sidecar.
    QTest::newRow("a companion's name taken")
        << QByteArrayList { "IMG_1.HEIC", "IMG_1.MOV", "IMG_1.xmp", "Pool.xmp", "Pool_1.MOV" }
        << QByteArrayList { "", "Pool", "", ".HEIC" } << QByteArray("Pool_2.HEIC") << 2;
}

// newNameFor foresees the path and companion count Return will use. The foreseen path is empty
// with nothing selected or no name typed; renaming then gives the same path and logs the photo's
// move plus one per companion.
void TestNamingSession::theNewNameForeseenIsTheNameReturnGives()
{
    QFETCH(QByteArrayList, files);
    QFETCH(QByteArrayList, parts);
    QFETCH(QByteArray, newName);
    QFETCH(int, companions);
    for (const QByteArray &file : files)
        Fixtures::writeFile(m_folder->path(), file, file);
    // The folder part is left empty; the renamed photo stays in its own folder.
    const NameParts typed { {}, parts[0], parts[1], parts[2], parts[3] };
    QCOMPARE(m_queue->newNameFor(typed).path, QByteArray()); // nothing selected
    m_queue->addChosen({ folder() + files.first() });
    const NamingSession::NewName foreseen = m_queue->newNameFor(typed);
    QCOMPARE(foreseen.path, folder() + newName);
    QCOMPARE(foreseen.companions, companions);
    QCOMPARE(m_queue->newNameFor({ {}, parts[0], {}, parts[2], parts[3] }).path, QByteArray()); // no name
    QCOMPARE(m_queue->renameCurrent(typed).newPath, foreseen.path);
    // The logged moves are the photo plus its companions.
    QCOMPARE(m_queue->undoLog().last()->moves().size(), companions + 1);
}

// Renamer::renameTogether is called directly, with a hook that runs before each member's move.
// When the sidecar's turn comes the hook deletes it, so its move fails. The photo, already moved,
// goes back. The result reports nothing renamed, no moves, a reason, and details that name the
// sidecar. beach.xmp is taken, so the group uses counter 1, and beach_1.jpg must not be left
// behind.
void TestNamingSession::aGroupIsRenamedAllOrNothing()
{
    const QByteArray photo = Fixtures::writeFile(m_folder->path(), "IMG_1.jpg", "photo");
    const QByteArray sidecar = Fixtures::writeFile(m_folder->path(), "IMG_1.xmp", "sidecar");
    const QByteArray taken = Fixtures::writeFile(m_folder->path(), "beach.xmp", "theirs");
    // The sidecar vanishes just before its turn: the photo, already moved, goes back.
    const RenameResult result
        = Renamer::renameTogether({ photo, sidecar }, { ".jpg", ".xmp" }, { folder(), {}, "beach", {}, {} },
                                  [&](const QByteArray &target) {
                                      // The hook receives each target path; only the sidecar's
                                      // target ends in .xmp.
                                      if (target.endsWith(".xmp"))
                                          QVERIFY(QFile::remove(QFile::decodeName(sidecar)));
                                  });
    QVERIFY(!result.renamed);
    QVERIFY(result.moves.isEmpty());
    QVERIFY(!result.reason.isEmpty());
    QVERIFY2(result.details.contains(u"IMG_1.xmp"_qs),
             qPrintable(result.details)); // the file that would not move
    QCOMPARE(Fixtures::readFile(photo), QByteArray("photo"));
    QVERIFY(!FileSystem::entryExists(folder() + "beach_1.jpg"));
    // The file that was already called beach.xmp keeps its content.
    QCOMPARE(Fixtures::readFile(taken), QByteArray("theirs"));
}

void TestNamingSession::aGroupThatFailsLateMovesEveryMemberBack_data()
{
    QTest::addColumn<int>("failing"); // the member whose move fails
    QTest::newRow("the second of three") << 1;
    QTest::newRow("the last of three") << 2;
}

// Renamer::moveAll takes three moves and a hook; the hook writes another file at the failing
// member's target just before its move. The move into that taken name fails instead of replacing
// it, and every member that moved before it is moved back. Afterwards each source exists again and
// only the failing target holds a file, the one that blocked it.
void TestNamingSession::aGroupThatFailsLateMovesEveryMemberBack()
{
    QFETCH(int, failing);
    const Paths files { Fixtures::writeFile(m_folder->path(), "IMG_1.jpg", "photo"),
                        Fixtures::writeFile(m_folder->path(), "IMG_1.cr2", "raw"),
                        Fixtures::writeFile(m_folder->path(), "IMG_1.xmp", "sidecar") };
    const Paths targets { folder() + "beach.jpg", folder() + "beach.cr2", folder() + "beach.xmp" };
    QList<Move> moves;
    for (int file = 0; file < 3; ++file)
        moves.append({ files[file], targets[file] });
    // Someone else's file takes the failing member's new name just before its turn.
    const RenameResult result = Renamer::moveAll(moves, [&](const QByteArray &target) {
        // Only the failing member's target is taken; earlier members have already moved into free
        // names.
        if (target == targets[failing])
            Fixtures::writeFile(m_folder->path(), FileNames::nameOf(target), "theirs");
    });
    QVERIFY(!result.renamed);
    for (int file = 0; file < 3; ++file) {
        QVERIFY2(FileSystem::entryExists(files[file]), files[file].constData());
        // A target exists only for the failing member, and it holds the other file.
        QCOMPARE(FileSystem::entryExists(targets[file]), file == failing);
    }
    QCOMPARE(Fixtures::readFile(files[0]), QByteArray("photo"));
    QCOMPARE(Fixtures::readFile(targets[failing]), QByteArray("theirs"));
}

// Each row gives the files, the extension typed and the two files the refusal must name. Two
// members that would land on one new name refuse the whole group. This covers two sidecars
// differing only in letter case, and a typed extension equal to a companion's.
void TestNamingSession::companionsThatWouldShareANameRefuseTheGroup_data()
{
    QTest::addColumn<QByteArrayList>("files"); // the first is the photo renamed
    QTest::addColumn<QByteArray>("extension"); // as typed
    QTest::addColumn<QByteArrayList>("sharing"); // the two files named in the message

    // img_1.xmp and IMG_1.xmp would both become beach.xmp.
    QTest::newRow("sidecars in two letter cases")
        << QByteArrayList { "IMG_1.JPG", "img_1.xmp", "IMG_1.xmp" } << QByteArray(".JPG")
        << QByteArrayList { "IMG_1.xmp", "img_1.xmp" };
    QTest::newRow("extension sidecars in two letter cases")
        << QByteArrayList { "IMG_1.JPG", "IMG_1.jpg.xmp", "IMG_1.JPG.xmp" } << QByteArray(".JPG")
        << QByteArrayList { "IMG_1.JPG.xmp", "IMG_1.jpg.xmp" };
    // Typing .xmp would give the photo the same new name as its sidecar.
    QTest::newRow("the typed extension is a sidecar's")
        << QByteArrayList { "IMG_1.jpg", "IMG_1.xmp" } << QByteArray(".xmp")
        << QByteArrayList { "IMG_1.jpg", "IMG_1.xmp" };
    // Typing .JPG turns the RAW into beach.JPG, the name its JPEG companion gets.
    QTest::newRow("the typed extension is the other picture's")
        << QByteArrayList { "IMG_1.CR2", "IMG_1.JPG" } << QByteArray(".JPG")
        << QByteArrayList { "IMG_1.CR2", "IMG_1.JPG" };
}

// Refused before anything moves: the folder holds the same names with the same contents, and the
// photo stays the current one.
void TestNamingSession::companionsThatWouldShareANameRefuseTheGroup()
{
    QFETCH(QByteArrayList, files);
    QFETCH(QByteArray, extension);
    QFETCH(QByteArrayList, sharing);
    for (const QByteArray &file : files)
        Fixtures::writeFile(m_folder->path(), file, file);
    const QByteArray photo = folder() + files.first();
    m_queue->addChosen({ photo });

    // Refused at once, before anything moves, naming both files; never a search through counters.
    const NamingSession::RenameOutcome outcome = m_queue->renameCurrent({ {}, {}, "beach", {}, extension });
    QCOMPARE(outcome.next, NamingSession::AfterRename::Refused);
    for (const QByteArray &file : sharing)
        QVERIFY2(outcome.reason.contains(QString::fromLatin1(file)), qPrintable(outcome.reason));
    QByteArrayList present = FileSystem::filesInFolder(m_folder->bytes());
    std::sort(present.begin(), present.end());
    std::sort(files.begin(), files.end());
    QCOMPARE(present, files);
    for (const QByteArray &file : files)
        QCOMPARE(Fixtures::readFile(folder() + file), file);
    QCOMPARE(m_queue->currentPhoto(), photo);
}

// Renames A with its sidecar to one, undoes, selects B, then deletes the restored sidecar. The
// redo is refused, names A.xmp, and leaves B selected and shown. A rename of B to B then gives
// B_1.jpg: B.jpg itself still holds the name, so the counter is used.
void TestNamingSession::aRefusedRedoLeavesThePhotoShownSelected()
{
    const QByteArray a = Fixtures::writeFile(m_folder->path(), "A.jpg", "a");
    const QByteArray sidecar = Fixtures::writeFile(m_folder->path(), "A.xmp", "sidecar");
    const QByteArray b = Fixtures::writeFile(m_folder->path(), "B.jpg", "b");
    m_queue->addChosen({ a, b });
    QCOMPARE(m_queue->renameCurrent({ {}, {}, "one", {}, ".jpg" }).next,
             NamingSession::AfterRename::ShowSelected);
    QVERIFY(m_queue->undo().undone);
    m_queue->selectRow(1);
    QCOMPARE(m_queue->currentPhoto(), b);
    // Deleted after the undo brought it back, so the redo cannot move it.
    QVERIFY(QFile::remove(QFile::decodeName(sidecar)));

    // The redo is refused, naming the file; B stays the photo selected and in front of the user.
    const NamingSession::RenameOutcome redone = m_queue->redo();
    QCOMPARE(redone.next, NamingSession::AfterRename::Refused);
    QVERIFY2(redone.reason.contains(u"A.xmp"_qs), qPrintable(redone.reason));
    QCOMPARE(m_queue->currentRow(), 1);
    QCOMPARE(m_queue->currentPhoto(), b);
    // The rename after the refused redo acts on B, not A.
    QCOMPARE(m_queue->renameCurrent({ {}, {}, "B", {}, ".jpg" }).newPath, folder() + "B_1.jpg");
    QCOMPARE(Fixtures::readFile(folder() + "B_1.jpg"), QByteArray("b"));
    // A.jpg was left as it was by the refused redo.
    QCOMPARE(Fixtures::readFile(a), QByteArray("a"));
}

// Each row picks undo or redo, and whether the photo or its sidecar is replaced by another file at
// the path the step would move from.
void TestNamingSession::undoAndRedoMoveOnlyTheFilesTheyMoved_data()
{
    QTest::addColumn<bool>("redo"); // the file is swapped after the undo, before a redo
    QTest::addColumn<bool>("companion"); // the companion is swapped, not the photo
    QTest::newRow("undo, photo swapped") << false << false;
    QTest::newRow("undo, companion swapped") << false << true;
    QTest::newRow("redo, photo swapped") << true << false;
    QTest::newRow("redo, companion swapped") << true << true;
}

// After the rename, or after an undo when redoing, one file the step would move is replaced by a
// new file under the same name. The step is refused with a message naming that file. The folder's
// entries stay as they were and the new file keeps its content: undo and redo move only the files
// they themselves moved.
void TestNamingSession::undoAndRedoMoveOnlyTheFilesTheyMoved()
{
    QFETCH(bool, redo);
    QFETCH(bool, companion);
    const QByteArray photo = Fixtures::writeFile(m_folder->path(), "A.jpg", "photo");
    Fixtures::writeFile(m_folder->path(), "A.xmp", "sidecar");
    m_queue->addChosen({ photo });
    QCOMPARE(m_queue->renameCurrent({ {}, {}, "beach", {}, ".jpg" }).next,
             NamingSession::AfterRename::ListEmptied);
    if (redo)
        QVERIFY(m_queue->undo().undone);
    // Another file takes the place of one the rename moved (another photo renamed there, or a copy).
    const QByteArray swapped = folder() + (redo ? "A" : "beach") + (companion ? ".xmp" : ".jpg");
    const QByteArray before = Fixtures::readFile(swapped);
    // Removed and written again, so the path now names another file with other content.
    QVERIFY(QFile::remove(QFile::decodeName(swapped)));
    Fixtures::writeFile(m_folder->path(), FileNames::nameOf(swapped), "another file");
    const QByteArrayList filesBefore = FileSystem::filesInFolder(m_folder->bytes());

    // Refused, naming the file; nothing moves.
    const QString reason = redo ? m_queue->redo().reason : m_queue->undo().reason;
    QVERIFY2(reason.contains(QString::fromLatin1(FileNames::nameOf(swapped))), qPrintable(reason));
    QCOMPARE(FileSystem::filesInFolder(m_folder->bytes()), filesBefore);
    QCOMPARE(Fixtures::readFile(swapped), QByteArray("another file"));
    // The swapped path held a moved file before, so the swap replaced a real member of the group.
    QVERIFY(!before.isEmpty());
}

// The shown photo is renamed away outside the session and a new file is written under its name.
// Return refuses with FileChanged and names the file, so the new file is not renamed in the
// photo's place. Only after photoShownAgain does Return rename the file now under that name.
void TestNamingSession::returnRenamesOnlyTheFileThatWasShown()
{
    const QByteArray shown = Fixtures::writeFile(m_folder->path(), "A.jpg", "the photo shown");
    m_queue->addChosen({ shown });
    // Another file comes under the name after the photo was shown.
    QVERIFY(QFile::rename(QFile::decodeName(shown), QFile::decodeName(folder() + "elsewhere.jpg")));
    Fixtures::writeFile(m_folder->path(), "A.jpg", "another file");

    const NamingSession::RenameOutcome outcome = m_queue->renameCurrent({ {}, {}, "beach", {}, ".jpg" });
    QCOMPARE(outcome.next, NamingSession::AfterRename::FileChanged);
    QVERIFY2(outcome.reason.contains(u"A.jpg"_qs), qPrintable(outcome.reason));
    QVERIFY(!FileSystem::entryExists(folder() + "beach.jpg"));
    // A.jpg now holds the new file, untouched by the refused rename.
    QCOMPARE(Fixtures::readFile(shown), QByteArray("another file"));

    // Shown again, it is the photo in front of the user, and Return renames it.
    m_queue->photoShownAgain();
    // With one row, the rename empties the list.
    QCOMPARE(m_queue->renameCurrent({ {}, {}, "beach", {}, ".jpg" }).next,
             NamingSession::AfterRename::ListEmptied);
    QCOMPARE(Fixtures::readFile(folder() + "beach.jpg"), QByteArray("another file"));
}

// Lists a, b, c and b's sidecar as a fourth row, then moves b to the trash. b leaves the list with
// its sidecar's row, even with renamed photos kept, and c is shown. Both files land in the trash's
// files folder, and an info file records b's old path. Undo brings both back to their names and
// rows and removes the info file; redo trashes them again. Finally the rows are trashed from the
// first until the list is empty.
void TestNamingSession::theTrashTakesThePhotoWithItsCompanionsAndUndoBringsThemBack()
{
    const Paths photos = listPhotos(3);
    const QByteArray sidecar = Fixtures::writeFile(m_folder->path(), "b.xmp", "sidecar");
    m_queue->options().renameCompanions = true;
    m_queue->options().removeRenamedFromList = false; // a photo in the trash leaves the list all the same
    m_queue->appendDropped({ sidecar });
    m_queue->selectRow(1);

    // XDG_DATA_HOME points to .data in the folder, so the trash is under .data/Trash.
    const QByteArray trash = m_folder->bytes() + "/.data/Trash/";
    QCOMPARE(m_queue->trashCurrent().next, NamingSession::AfterRename::ShowSelected);
    QCOMPARE(m_queue->photos().items(), Paths({ photos[0], photos[2] }));
    QCOMPARE(m_queue->currentPhoto(), photos[2]);
    QVERIFY(!FileSystem::entryExists(photos[1]));
    QVERIFY(!FileSystem::entryExists(sidecar));
    QCOMPARE(Fixtures::readFile(trash + "files/b.png"), QByteArray("photo"));
    QCOMPARE(Fixtures::readFile(trash + "files/b.xmp"), QByteArray("sidecar"));
    // The info file records the photo's original absolute path on a Path= line.
    QVERIFY(Fixtures::readFile(trash + "info/b.png.trashinfo").contains("\nPath=" + photos[1] + '\n'));
    QCOMPARE(m_queue->undoLog().last()->undoText(), u"&Undo moving \"b.png\" to the trash"_qs);

    // Back to their own names, the rows where they stood, the photo selected; and to the trash again.
    QVERIFY(m_queue->undo().undone);
    QCOMPARE(Fixtures::readFile(photos[1]), QByteArray("photo"));
    QCOMPARE(Fixtures::readFile(sidecar), QByteArray("sidecar"));
    QVERIFY(!FileSystem::entryExists(trash + "info/b.png.trashinfo"));
    // Undo puts all four rows back, the sidecar's among them, with b shown.
    QCOMPARE(m_queue->photos().items(), Paths({ photos[0], photos[1], photos[2], sidecar }));
    QCOMPARE(m_queue->currentPhoto(), photos[1]);
    QCOMPARE(m_queue->redo().next, NamingSession::AfterRename::ShowSelected);
    QVERIFY(!FileSystem::entryExists(photos[1]));
    QCOMPARE(m_queue->photos().items(), Paths({ photos[0], photos[2] }));
    // Undoes the redo so all four rows stand again.
    QVERIFY(m_queue->undo().undone);

    // The last photo: the list is done.
    m_queue->selectRow(0);
    // From row 0: a is trashed, then b together with its sidecar's row, leaving c.
    for (int left = 3; left > 1; --left)
        QCOMPARE(m_queue->trashCurrent().next, NamingSession::AfterRename::ShowSelected);
    // Trashing the last row empties the list.
    QCOMPARE(m_queue->trashCurrent().next, NamingSession::AfterRename::ListEmptied);
    // No entries are listed in the folder itself: every photo and the sidecar went to the trash,
    // and .data is a folder, not a file.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList());
}

// Each row names a way a trash step is blocked: the photo replaced before it is trashed, its old
// name taken before undo, or the trashed file removed before undo.
void TestNamingSession::aTrashStepThatCannotBeDoneMovesNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("the photo changed since it was shown") << u"changed"_qs;
    QTest::newRow("undo: the old name is taken since") << u"name taken"_qs;
    QTest::newRow("undo: the file was emptied from the trash") << u"emptied"_qs;
}

// In every case the blocked step moves nothing. Trashing a changed photo is refused with
// FileChanged, the new file stays and the rows do not change. An undo that cannot put the file
// back is refused with a reason; the list keeps only b and the entry stays in the log to be tried
// again.
void TestNamingSession::aTrashStepThatCannotBeDoneMovesNothing()
{
    QFETCH(QString, fault);
    const Paths photos = listPhotos(2);
    m_queue->selectRow(0);
    const QByteArray trashed = m_folder->bytes() + "/.data/Trash/files/a.png";
    // Replaced by a file with other content before the trash step, so the photo shown is no longer
    // there.
    if (fault == u"changed") {
        QVERIFY(QFile::remove(QFile::decodeName(photos[0])));
        Fixtures::writeFile(m_folder->path(), "a.png", "another");
        const NamingSession::RenameOutcome outcome = m_queue->trashCurrent();
        QCOMPARE(outcome.next, NamingSession::AfterRename::FileChanged);
        QVERIFY(outcome.reason.contains(u"was not moved to the trash"_qs));
        QCOMPARE(Fixtures::readFile(photos[0]), QByteArray("another"));
        QVERIFY(!FileSystem::entryExists(trashed));
        QCOMPARE(m_queue->photos().items(), photos);
        return;
    }
    // The trash step itself succeeds here; the fault comes before the undo.
    QCOMPARE(m_queue->trashCurrent().next, NamingSession::AfterRename::ShowSelected);
    if (fault == u"name taken")
        Fixtures::writeFile(m_folder->path(), "a.png", "theirs");
    else
        QVERIFY(QFile::remove(QFile::decodeName(trashed)));
    const NamingSession::UndoOutcome outcome = m_queue->undo();
    QVERIFY(!outcome.undone);
    QVERIFY(!outcome.reason.isEmpty());
    QCOMPARE(m_queue->photos().items(), Paths({ photos[1] }));
    QCOMPARE(m_queue->undoLog().size(), 1); // still there to be tried again
    if (fault == u"name taken") {
        QCOMPARE(Fixtures::readFile(photos[0]), QByteArray("theirs"));
        // The photo stays in the trash because its old name is taken by another file.
        QCOMPARE(Fixtures::readFile(trashed), QByteArray("photo"));
    } else {
        // With the trashed file gone, the undo restores nothing at the old name.
        QVERIFY(!FileSystem::entryExists(photos[0]));
    }
}

// A folder with IMG_10, IMG_2, img_1 and IMG_3 pictures, a text file and a subfolder named like a
// picture is dropped together with a loose file dropped twice. IMG_3 is already listed, so it is
// not added again, and the loose file is listed once. The folder's remaining pictures follow in
// natural order, letter case ignored: numbers compare by value, so 2 comes before 10. The text
// file and the subfolder are left out, and nothing is selected.
void TestNamingSession::aDroppedFolderAddsItsPicturesInNaturalOrder()
{
    const QByteArray dropped = folder() + "trip";
    QVERIFY(QDir().mkdir(QFile::decodeName(dropped)));
    for (const char *name : { "IMG_10.jpg", "IMG_2.jpg", "img_1.PNG", "IMG_3.jpg", "notes.txt" })
        Fixtures::writeFile(QFile::decodeName(dropped), name, "photo");
    QVERIFY(QDir().mkdir(QFile::decodeName(dropped + "/inner.jpg")));
    const QByteArray loose = Fixtures::writeFile(m_folder->path(), "loose.png", "photo");
    m_queue->appendDropped({ dropped + "/IMG_3.jpg" });

    // A file is listed once, however often it is dropped.
    m_queue->appendDropped({ loose, dropped, loose });
    QCOMPARE(m_queue->photos().items(),
             Paths({ dropped + "/IMG_3.jpg", loose, dropped + "/img_1.PNG", dropped + "/IMG_2.jpg",
                     dropped + "/IMG_10.jpg" }));
    QVERIFY(!m_queue->hasSelection());
}

// Dropping adds only paths not yet listed and keeps the selection; choosing skips a path already
// listed under other letter case and selects row 0.
void TestNamingSession::addingSelectsTheFirstAndDroppingKeepsTheSelection()
{
    const Paths photos = listPhotos(2);
    m_queue->selectRow(1);
    // photos[0] is listed already; only the new path is added, and b stays shown.
    m_queue->appendDropped({ photos[0], "/x/new.jpg" });
    QCOMPARE(m_queue->photos().count(), 3);
    QCOMPARE(m_queue->currentPhoto(), photos[1]);

    // Only what the list does not hold yet, letter case ignored; the first item is selected.
    QByteArray inCapitals = photos[1];
    inCapitals.replace("b.png", "B.PNG");
    // The upper-case path matches photos[1] when letter case is ignored, so only the other path is
    // added.
    m_queue->addChosen({ inCapitals, "/x/other.jpg" });
    QCOMPARE(m_queue->photos().items(), Paths({ photos[0], photos[1], "/x/new.jpg", "/x/other.jpg" }));
    QCOMPARE(m_queue->currentRow(), 0);
    QCOMPARE(m_queue->currentPhoto(), photos[0]);

    // Clearing forgets the photo shown.
    m_queue->clear();
    QCOMPARE(m_queue->photos().count(), 0);
    QVERIFY(m_queue->currentPhoto().isEmpty());
}

// The list file's name on disk is in Latin-1, but loadList is given its UTF-8 form under a Latin-1
// locale. It still opens the file and replaces the list with its paths in the file's order, b then
// a, selecting the first.
void TestNamingSession::loadingRetriesTheNameInTheLocalesEncoding()
{
    const Paths photos = listPhotos(2);
    // The list file's name is stored in Latin-1; the dialog hands it over as UTF-8.
    Fixtures::writeFile(m_folder->path(), "caf\xe9.txt", photos[1] + '\n' + photos[0] + '\n');
    const Fixtures::LocaleEnvironment environment("pt_BR.ISO-8859-1");
    m_queue->loadList(folder() + "caf\xc3\xa9.txt");
    // The order in the file, b before a, replaces the order they were listed in.
    QCOMPARE(m_queue->photos().items(), Paths({ photos[1], photos[0] }));
    QCOMPARE(m_queue->currentPhoto(), photos[1]);
}

// Loading a missing file reports a failure message naming the path and leaves the rows and the
// selection as they were. Loading an empty file empties the list and clears the selection, but the
// photo last shown stays current.
void TestNamingSession::loadThatFailsLeavesTheListAsItWas()
{
    const Paths photos = listPhotos(2);
    m_queue->selectRow(1);
    // The message the load would show is caught here instead of being shown.
    const QString message = Fixtures::failureMessageOf([&] { m_queue->loadList(folder() + "missing.txt"); });
    QCOMPARE(message, u"Unable to open file \"%1\""_qs.arg(QFile::decodeName(folder() + "missing.txt")));
    QCOMPARE(m_queue->photos().items(), photos);
    QCOMPARE(m_queue->currentRow(), 1);

    // An empty list file empties the list; the photo last shown stays the current one.
    m_queue->loadList(Fixtures::writeFile(m_folder->path(), "empty.txt", {}));
    QCOMPARE(m_queue->photos().count(), 0);
    QCOMPARE(m_queue->currentPhoto(), photos[1]);
    QVERIFY(!m_queue->hasSelection());
}

// By default a typed space becomes an underscore; a non-breaking space and other characters pass
// through unchanged. With spaceToUnderscore off a space stays a space.
void TestNamingSession::typedSpacesFollowTheOption()
{
    QCOMPARE(m_queue->typedIntoName(u" "_qs), u"_"_qs);
    QCOMPARE(m_queue->typedIntoName(u"\u00A0"_qs), u"\u00A0"_qs);
    QCOMPARE(m_queue->typedIntoName(u"a"_qs), u"a"_qs);
    m_queue->options().spaceToUnderscore = false;
    QCOMPARE(m_queue->typedIntoName(u" "_qs), u" "_qs);
}

// Each row sets whether the date taken starts the name, whether spaces become underscores, what is
// on screen and whether a date is recorded. The date leads the name, joined by a space or an
// underscore, only when the photo's own picture is on screen with a date. noDateTaken is set only
// when the picture is on screen and no date is recorded.
void TestNamingSession::theDateTakenStartsTheNameOnceThePhotoIsOnScreen_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<bool>("underscores");
    QTest::addColumn<QString>("onScreen"); // "photo", "another file", "nothing"
    QTest::addColumn<bool>("recordsADate");
    QTest::addColumn<QByteArray>("newName");
    QTest::addColumn<bool>("noDateTaken");
    QTest::newRow("asked, a space") << true << false << u"photo"_qs << true
                                    << QByteArray("2024-07-14 Pool.jpg") << false;
    QTest::newRow("asked, spaces become underscores")
        << true << true << u"photo"_qs << true << QByteArray("2024-07-14_Pool.jpg") << false;
    QTest::newRow("not asked") << false << false << u"photo"_qs << true << QByteArray("Pool.jpg") << false;
    // The photo is on screen but records no date, so the name stays as typed and noDateTaken tells
    // the caller.
    QTest::newRow("no date recorded")
        << true << false << u"photo"_qs << false << QByteArray("Pool.jpg") << true;
    // Until the photo's own picture is decoded nobody knows its date: the name stays as typed, unsaid.
    QTest::newRow("not on screen yet")
        << true << false << u"nothing"_qs << true << QByteArray("Pool.jpg") << false;
    // The picture on screen belongs to another file, so its date is not used for this photo.
    QTest::newRow("another file's picture")
        << true << false << u"another file"_qs << true << QByteArray("Pool.jpg") << false;
}

// Reports the picture on screen with the photo's file identity, changed when another file stands
// in, and an optional date. The name foreseen and the name Return gives must agree, and the name
// kept for reuse is the typed one without the date.
void TestNamingSession::theDateTakenStartsTheNameOnceThePhotoIsOnScreen()
{
    QFETCH(bool, option);
    QFETCH(bool, underscores);
    QFETCH(QString, onScreen);
    QFETCH(bool, recordsADate);
    QFETCH(QByteArray, newName);
    QFETCH(bool, noDateTaken);
    const QByteArray photo = Fixtures::writeFile(m_folder->path(), "IMG_1.jpg", "the photo");
    m_queue->options().startWithDateTaken = option;
    m_queue->options().spaceToUnderscore = underscores;
    m_queue->addChosen({ photo });
    // The photo's file identity on disk, matched against the identity given with the picture on
    // screen.
    std::optional<FileSystem::FileIdentity> file = FileSystem::entryIdentity(photo);
    QVERIFY(file);
    if (onScreen == u"another file")
        file->inode += 1;
    const std::optional<QDate> taken
        = recordsADate ? std::optional<QDate>(QDate(2024, 7, 14)) : std::optional<QDate>();
    // With nothing on screen pictureOnScreen is not called, so no date is known.
    if (onScreen != u"nothing")
        m_queue->pictureOnScreen(photo, *file, taken);

    const NameParts typed { {}, {}, "Pool", {}, ".jpg" };
    const NamingSession::NewName foreseen = m_queue->newNameFor(typed);
    QCOMPARE(foreseen.path, folder() + newName);
    QCOMPARE(foreseen.noDateTaken, noDateTaken);
    // Return gives the name foreseen, and keeps the name typed, without the date, to be offered again.
    QCOMPARE(m_queue->renameCurrent(typed).newPath, folder() + newName);
    // Only the typed name is kept for reuse, without the date prefix.
    QCOMPARE(m_queue->namesUsed(), QList<QByteArray> { "Pool" });
}

// Builds main with a QCoreApplication and no GUI application; the selection model used here needs
// no widgets.
QTEST_GUILESS_MAIN(TestNamingSession)
#include "tst_namingsession.moc"
