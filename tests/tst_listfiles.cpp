/*
 * Tests the window's Save list and Load list actions through MainWindowFixture, whose desktop
 * records each file dialog request and message shown and answers dialogs from a queue of prepared
 * paths. save and load queue one answer and trigger the matching action, so each call uses its own
 * path, an empty one acting as a cancelled dialog. init builds a fresh fixture with two photos,
 * red a.png and blue b.png, and cleanup destroys it. Saving is checked to leave the window as it
 * was, loading to replace the list and show its first item, and failures to come out as messages
 * with the list unchanged; undo of clear and load and the companion option during a threaded read
 * are covered too.
 */
#include "MainWindowFixture.h"
#include "NamingSession.h"
#include "PreviewWidget.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTest>

using Paths = QList<QByteArray>;

class TestListFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Destroys the window and its folder after each test so the next starts from nothing.
    void cleanup() { m_fixture.reset(); }
    void saveWritesTheListAndChangesNothing();
    void saveThatFailsIsReported();
    void aListThatWouldReloadOtherwiseIsNotSaved();
    void loadReplacesTheListAndShowsTheFirst();
    void loadingAnEmptyFileKeepsWhatIsShown();
    void loadThatFailsLeavesTheList();
    void loadedPhotoThatCannotBeShownKeepsTheList();
    void clearingAndLoadingCanBeUndone();
    void companionsAreListedAsTheOptionStandsWhenTheListGoesIn();

private:
    QByteArray listPath() const { return m_fixture->folder.bytes() + "/list.txt"; }
    void save(const QByteArray &path);
    void load(const QByteArray &path);
    std::unique_ptr<MainWindowFixture> m_fixture;
    Paths m_photos;
};

void TestListFiles::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    // m_photos holds the two paths in list order: a.png red, then b.png blue.
    m_photos = { m_fixture->photo("a.png", Qt::red), m_fixture->photo("b.png", Qt::blue) };
}

void TestListFiles::save(const QByteArray &path)
{
    // The answer is queued before the trigger, since the action asks the dialog as it runs.
    m_fixture->desktop.fileAnswers.append({ path });
    m_fixture->child<QAction>("saveListAction")->trigger();
}

void TestListFiles::load(const QByteArray &path)
{
    m_fixture->desktop.fileAnswers.append({ path });
    m_fixture->child<QAction>("loadListAction")->trigger();
}

void TestListFiles::saveWritesTheListAndChangesNothing()
{
    m_fixture->addImages(m_photos);
    m_fixture->clickRow(1);
    // A name typed but not applied, which saving must leave in the box.
    m_fixture->box("nameEdit")->setText(u"typed"_qs);
    save(listPath());

    QCOMPARE(m_fixture->desktop.fileRequests.last().kind, FileDialogKind::SaveList);
    // The filter is caption and pattern pairs separated by '|': text files first, then all files.
    QCOMPARE(m_fixture->desktop.fileRequests.last().filter, u"Text files (*.txt)|*.txt|All files (*)|*"_qs);
    QCOMPARE(m_fixture->desktop.fileRequests.last().defaultExtension, u"txt"_qs);
    QFile written(QFile::decodeName(listPath()));
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Each listed path followed by one line feed, the format ListFile::write produces.
    QCOMPARE(written.readAll(), m_photos[0] + '\n' + m_photos[1] + '\n');
    QCOMPARE(m_fixture->currentRow(), 1);
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"typed"_qs);

    // An empty answer is a cancelled dialog: nothing is saved and no message shows.
    save({}); // cancelled
    QVERIFY(m_fixture->desktop.messages.isEmpty());
}

void TestListFiles::saveThatFailsIsReported()
{
    m_fixture->addImages(m_photos);
    // The folder is missing, so the file cannot be created and the failure becomes one message
    // captioned "Ops...".
    const QByteArray nowhere = m_fixture->folder.bytes() + "/missing/list.txt";
    save(nowhere);
    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages[0].text,
             u"Unable to create file \"%1\""_qs.arg(QFile::decodeName(nowhere)));
    QCOMPARE(m_fixture->desktop.messages[0].caption, u"Ops..."_qs);
}

void TestListFiles::aListThatWouldReloadOtherwiseIsNotSaved()
{
    // Saved one path a line, this path would come back as two, the first naming another file.
    const QByteArray split = m_fixture->folder.bytes() + "/a.png\nhalf.jpg";
    m_fixture->drop({ m_photos[0], split });
    // An old list already at the path shows that the refusal leaves it untouched.
    const QByteArray old = Fixtures::writeFile(m_fixture->folder.path(), "list.txt", "/old.jpg\n");
    save(listPath());

    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages[0].text,
             u"The list cannot be saved: the path \"%1\" cannot stand on a line of its own."_qs.arg(
                 QFile::decodeName(split)));
    QCOMPARE(Fixtures::readFile(old), QByteArray("/old.jpg\n"));
}

void TestListFiles::loadReplacesTheListAndShowsTheFirst()
{
    m_fixture->addImages({ m_fixture->photo("c.png", Qt::green) });
    m_fixture->box("nameEdit")->setText(u"typed"_qs);
    // CR LF line ends, no final line end, and b twice, first and last.
    Fixtures::writeFile(m_fixture->folder.path(), "list.txt",
                        m_photos[1] + "\r\n" + m_photos[0] + "\r\n" + m_photos[1]);
    load(listPath());

    QCOMPARE(m_fixture->desktop.fileRequests.last().kind, FileDialogKind::LoadList);
    // A file the list file names twice is listed once.
    QCOMPARE(m_fixture->items(), Paths({ m_photos[1], m_photos[0] }));
    // The first row is current, the name box holds its name without extension, and the preview
    // shows it in blue.
    QCOMPARE(m_fixture->currentRow(), 0);
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"b"_qs);
    QCOMPARE(m_fixture->window.naming().currentPhoto(), m_photos[1]);
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), QColor(Qt::blue));

    // A cancelled load keeps the two rows just loaded.
    load({}); // cancelled
    QCOMPARE(m_fixture->items().size(), 2);
}

void TestListFiles::loadingAnEmptyFileKeepsWhatIsShown()
{
    m_fixture->addImages(m_photos);
    // An empty file loads as an empty list, yet the boxes and the preview still show the first
    // photo that was listed before.
    Fixtures::writeFile(m_fixture->folder.path(), "list.txt", {});
    load(listPath());
    QCOMPARE(m_fixture->items().size(), 0);
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"a"_qs);
    QCOMPARE(m_fixture->box("extensionEdit")->text(), u".png"_qs);
    QCOMPARE(m_fixture->window.naming().currentPhoto(), m_photos[0]);
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), QColor(Qt::red));
}

void TestListFiles::loadThatFailsLeavesTheList()
{
    m_fixture->addImages(m_photos);
    // No file exists at listPath, so opening fails, one message names it and the list stays as it
    // was.
    load(listPath());
    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages[0].text,
             u"Unable to open file \"%1\""_qs.arg(QFile::decodeName(listPath())));
    QCOMPARE(m_fixture->items(), m_photos);
}

void TestListFiles::loadedPhotoThatCannotBeShownKeepsTheList()
{
    // The list's first line is empty, so its first item is an empty path.
    Fixtures::writeFile(m_fixture->folder.path(), "list.txt", "\n" + m_photos[0] + "\n");
    load(listPath());
    // The first item is empty: the boxes empty, the loader's message shown, the list loaded.
    QCOMPARE(m_fixture->items(), Paths({ "", m_photos[0] }));
    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    // The message names the empty path as "".
    QCOMPARE(m_fixture->desktop.messages[0].text, u"Unable to open file \"\""_qs);
    QVERIFY(m_fixture->box("nameEdit")->text().isEmpty());
    QVERIFY(m_fixture->window.naming().currentPhoto().isEmpty());
}

void TestListFiles::clearingAndLoadingCanBeUndone()
{
    const QByteArray other = m_fixture->photo("c.png", Qt::green);
    // The list file is written directly before the photos are added, holding the green photo
    // alone.
    QFile list(QFile::decodeName(listPath()));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(other + '\n');
    list.close();
    m_fixture->addImages(m_photos);
    m_fixture->clickRow(1);
    auto *undo = m_fixture->child<QAction>("undoAction");

    // Clear list, again on the empty list, then Undo: the list, its selection and the photo are back, the
    // name box ready. Meanwhile the line under the empty preview says how to bring the list back.
    auto *caption = m_fixture->child<QLabel>("newNameCaption");
    m_fixture->child<QAction>("clearListAction")->trigger();
    QVERIFY(m_fixture->items().isEmpty());
    QVERIFY(caption->isVisible());
    QCOMPARE(caption->text(), u"The list was cleared. Ctrl+Z brings it back."_qs);
    // Clearing the already empty list does not take the place of the first clear: the Undo below
    // still brings the two photos back.
    m_fixture->child<QAction>("clearListAction")->trigger();
    QVERIFY(undo->isEnabled());
    // Ampersands are removed so the comparison ignores which letter is underlined.
    QCOMPARE(undo->text().remove(u'&'), u"Undo clear list"_qs);
    undo->trigger();
    QVERIFY(!caption->isVisible());
    QCOMPARE(m_fixture->items(), m_photos);
    QCOMPARE(m_fixture->currentRow(), 1);
    QCOMPARE(m_fixture->box("nameEdit")->selectedText(), u"b"_qs);
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), QColor(Qt::blue));
    // One Undo used the only step there was.
    QVERIFY(!undo->isEnabled());

    // Load list, then Undo.
    load(listPath());
    QCOMPARE(m_fixture->items(), Paths({ other }));
    // Loading a list is a step Undo takes back, replacing the loaded list with the one before.
    QCOMPARE(undo->text().remove(u'&'), u"Undo load list"_qs);
    undo->trigger();
    QCOMPARE(m_fixture->items(), m_photos);
    QCOMPARE(m_fixture->previewColourAt({ 300, 200 }), QColor(Qt::blue));

    // Once the list has changed otherwise, Undo takes back renames again.
    m_fixture->child<QAction>("clearListAction")->trigger();
    m_fixture->addImages({ other });
    // Adding images after the clear ends the chance to undo that clear, and Undo names renames
    // again.
    QVERIFY(!undo->isEnabled());
    QCOMPARE(undo->text().remove(u'&'), u"Undo rename"_qs);
}

void TestListFiles::companionsAreListedAsTheOptionStandsWhenTheListGoesIn()
{
    // A list file long enough to be read on a thread: a RAW and its JPEG, and the paths of photos gone since.
    const QByteArray raw = Fixtures::writeFile(m_fixture->folder.path(), "IMG_0042.CR2", "raw");
    const QByteArray jpeg = Fixtures::writeFile(m_fixture->folder.path(), "IMG_0042.JPG", "jpeg");
    Paths listed { raw, jpeg };
    // 5000 paths of files that do not exist make the file long enough to be read off the window's
    // thread.
    for (int gone = 0; gone < 5000; ++gone)
        listed.append(m_fixture->folder.bytes() + "/gone/IMG_" + QByteArray::number(gone) + ".JPG");
    // Joined with line feeds and no final one, which reading accepts.
    Fixtures::writeFile(m_fixture->folder.path(), "list.txt", listed.join('\n'));
    QAction *companions = m_fixture->child<QAction>("renameCompanionsAction");
    // The companion option starts checked.
    QVERIFY(companions->isChecked());

    // Turned off while the file is read: the RAW is a row of its own, as it is renamed on its own now.
    load(listPath());
    // Triggered right after the load starts, while the file is still being read, so the option's
    // value at the time the list goes in decides.
    companions->trigger();
    QVERIFY(!companions->isChecked());
    // Every listed path is a row of its own, 5002 in all, the RAW first as the file has it.
    QTRY_COMPARE(m_fixture->items().size(), listed.size());
    QCOMPARE(m_fixture->items().first(), raw);

    // And on again while the file is read: the RAW goes along with its JPEG.
    load(listPath());
    companions->trigger();
    // One row fewer than the file's lines: the RAW is folded into its JPEG, which now comes first.
    QTRY_COMPARE(m_fixture->items().size(), listed.size() - 1);
    QCOMPARE(m_fixture->items().first(), jpeg);
}

// Creates a full application object, as the window's widgets need.
QTEST_MAIN(TestListFiles)
#include "tst_listfiles.moc"
