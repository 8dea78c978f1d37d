/*
 * Checks the renaming core against a real temporary folder. Renamer::rename and
 * Renamer::renameTogether take a photo path plus NameParts (folder, prefix, name, suffix,
 * extension) and return a RenameResult. The tests inspect its renamed flag, reason, details,
 * newPath() and moves, then read the files back to prove nothing else moved or was overwritten.
 * init gives every test a fresh folder, and make() and folder() build entries and paths inside it.
 * Other tests call FileSystem directly for rename by linking, locale-encoding conversion and
 * existence checks, with a Fixtures::LocaleEnvironment held over the calls that depend on the
 * locale.
 */
#include "Fixtures.h"
#include "Renamer.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

class TestRenamer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void renamesToTheFirstFreeName_data();
    void renamesToTheFirstFreeName();
    void refusesWhatTheFileSystemRefuses_data();
    void refusesWhatTheFileSystemRefuses();
    void aNameThatWouldLeaveTheFolderMovesNothing_data();
    void aNameThatWouldLeaveTheFolderMovesNothing();
    void aNameTakenJustBeforeTheRenameIsNeverReplaced();
    void renamingByLinkingNeverReplacesEither();
    void refusesToCrossFileSystems();
    void convertsNamesForTheLocaleEncoding_data();
    void convertsNamesForTheLocaleEncoding();
    void theSecondCounterTestUsesTheSystemEncoding();
    void aFileNamedInTheLocalesEncodingIsRenamedAloneOrWithCompanions_data();
    void aFileNamedInTheLocalesEncodingIsRenamedAloneOrWithCompanions();

private:
    // Encoded with QFile::encodeName and ending in "/", so appending a raw byte name gives a full
    // path in the same byte form the renamer returns and compares against.
    QByteArray folder() const { return QFile::encodeName(m_folder->path()) + '/'; }
    // Writes under the test folder and returns the full path. The default content "other" is what
    // later checks read back to prove a bystander file was left as it was.
    QByteArray make(const QByteArray &name, const QByteArray &content = "other") const
    {
        return Fixtures::writeFile(m_folder->path(), name, content);
    }
    // Replaced in init, so no entry made by one test is seen by the next.
    std::unique_ptr<Fixtures::TemporaryFolder> m_folder;
};

void TestRenamer::init()
{
    // QTest calls init before each test function and each data row, so every row starts in a new,
    // empty folder; assigning releases the previous one.
    m_folder = std::make_unique<Fixtures::TemporaryFolder>();
    QVERIFY(m_folder->isValid());
}

void TestRenamer::renamesToTheFirstFreeName_data()
{
    // Each row describes one rename. The "present" entries are made first, so the counter has
    // taken names to step over.
    QTest::addColumn<QByteArrayList>(
        "present"); // other entries in the folder; a name ending in "/" is a folder
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<QByteArrayList>("parts"); // prefix, name, suffix, extension
    QTest::addColumn<QByteArray>("renamedTo");

    const auto parts = [](const char *prefix, const char *name, const char *suffix, const char *extension) {
        return QByteArrayList { prefix, name, suffix, extension };
    };
    // Keeping the photo's own name still counts as taken: IMG_0042.jpg exists because it is the
    // photo, so the first free name is IMG_0042_1.jpg.
    QTest::newRow("unchanged name") << QByteArrayList() << QByteArray("IMG_0042.jpg")
                                    << parts("", "IMG_0042", "", ".jpg") << QByteArray("IMG_0042_1.jpg");
    QTest::newRow("new name") << QByteArrayList() << QByteArray("IMG_0042.jpg")
                              << parts("", "beach", "", ".jpg") << QByteArray("beach.jpg");
    // beach.jpg and beach_1.jpg are both taken, so the expected result is the next number past
    // them, beach_2.jpg.
    QTest::newRow("counter after the taken ones")
        << QByteArrayList { "beach.jpg", "beach_1.jpg" } << QByteArray("IMG_1.jpg")
        << parts("", "beach", "", ".jpg") << QByteArray("beach_2.jpg");
    // A directory called beach.jpg blocks the name just as a file does.
    QTest::newRow("a folder takes the name") << QByteArrayList { "beach.jpg/" } << QByteArray("IMG_1.jpg")
                                             << parts("", "beach", "", ".jpg") << QByteArray("beach_1.jpg");
    QTest::newRow("prefix and suffix")
        << QByteArrayList() << QByteArray("IMG_1.jpg") << parts("2010 ", "beach", " x", ".jpg")
        << QByteArray("2010 beach x.jpg");
    // The counter goes after the suffix and before the extension: prefix + "beach" + " x" + "_1" +
    // ".jpg".
    QTest::newRow("counter between suffix and extension")
        << QByteArrayList { "2010 beach x.jpg" } << QByteArray("IMG_1.jpg")
        << parts("2010 ", "beach", " x", ".jpg") << QByteArray("2010 beach x_1.jpg");
    // The extension is appended exactly as given, with no dot added.
    QTest::newRow("extension without its dot") << QByteArrayList() << QByteArray("IMG_1.jpg")
                                               << parts("", "beach", "", "jpg") << QByteArray("beachjpg");
    QTest::newRow("no extension") << QByteArrayList() << QByteArray("IMG_1.jpg") << parts("", "beach", "", "")
                                  << QByteArray("beach");
    // Here "\" is an ordinary name character, but the test's folder part ends at it (see the
    // separator below), so the new name keeps "a\" in front.
    QTest::newRow("backslash in the photo's name")
        << QByteArrayList() << QByteArray("a\\b.jpg") << parts("", "beach", "", ".jpg")
        << QByteArray("a\\beach.jpg");
    // The expected name carries no counter, so a name that differs from the photo's only in letter
    // case is not treated as taken.
    QTest::newRow("other letter case")
        << QByteArrayList() << QByteArray("IMG.jpg") << parts("", "img", "", ".jpg") << QByteArray("img.jpg");
    // Bytes that are not UTF-8 pass through untouched; since the name equals the photo's own, the
    // counter is added as in the first row.
    QTest::newRow("name not UTF-8") << QByteArrayList() << QByteArray("caf\xe9.jpg")
                                    << parts("", "caf\xe9", "", ".jpg") << QByteArray("caf\xe9_1.jpg");
}

void TestRenamer::renamesToTheFirstFreeName()
{
    QFETCH(QByteArrayList, present);
    QFETCH(QByteArray, photo);
    QFETCH(QByteArrayList, parts);
    QFETCH(QByteArray, renamedTo);

    // Names ending in "/" become directories made with mkdir; all others become files holding
    // "other".
    for (const QByteArray &name : present) {
        if (name.endsWith('/'))
            QCOMPARE(::mkdir((folder() + name).constData(), 0700), 0);
        else
            make(name);
    }
    // The photo's folder part ends at its last "/" or "\", as the window computes it.
    const QByteArray photoPath = make(photo, "the photo");
    // Whichever separator comes last wins. For folder() + "a\b.jpg", the backslash is later than
    // the folder's final "/", so the folder part becomes folder() + "a\" and "beach" lands after
    // it.
    const qsizetype separator = std::max(photoPath.lastIndexOf('/'), photoPath.lastIndexOf('\\'));
    // Field order is folder, prefix, name, suffix, extension, with the last four taken from the
    // row's parts.
    const NameParts nameParts { photoPath.left(separator + 1), parts[0], parts[1], parts[2], parts[3] };

    const RenameResult result = Renamer::rename(photoPath, nameParts);
    // On failure, the renamer's reason is printed with the test message.
    QVERIFY2(result.renamed, qPrintable(result.reason));
    QCOMPARE(result.newPath(), folder() + renamedTo);
    QCOMPARE(Fixtures::readFile(result.newPath()), QByteArray("the photo"));
    // The check is guarded so that a rename keeping the same path would not fail it.
    if (photoPath != result.newPath())
        QVERIFY(!FileSystem::entryExists(photoPath));
    // Every bystander file must still hold "other": the rename overwrote nothing.
    for (const QByteArray &name : present) {
        if (!name.endsWith('/'))
            QCOMPARE(Fixtures::readFile(folder() + name), QByteArray("other"));
    }
}

void TestRenamer::refusesWhatTheFileSystemRefuses_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("photoExists");
    // Each row must fail with a reason: a "/" leading into a folder that does not exist, a
    // 300-byte name longer than common file systems allow for one entry, and a photo that was
    // never written.
    QTest::newRow("slash into a missing folder") << QByteArray("nowhere/beach") << true;
    QTest::newRow("name too long") << QByteArray(300, 'a') << true;
    QTest::newRow("photo gone") << QByteArray("beach") << false;
}

void TestRenamer::refusesWhatTheFileSystemRefuses()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, photoExists);
    // When the photo is meant to be missing, only its path is built and no file is written.
    const QByteArray photo = photoExists ? make("IMG_1.jpg", "the photo") : folder() + "IMG_1.jpg";
    const RenameResult result = Renamer::rename(photo, { folder(), {}, name, {}, ".jpg" });
    QVERIFY(!result.renamed);
    QVERIFY(!result.reason.isEmpty());
    if (photoExists)
        QCOMPARE(Fixtures::readFile(photo), QByteArray("the photo"));
    // Counting entries proves no partial result was left behind: one entry (the untouched photo),
    // or none when there was no photo.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(),
             photoExists ? 1 : 0);
}

void TestRenamer::aNameThatWouldLeaveTheFolderMovesNothing_data()
{
    QTest::addColumn<QByteArrayList>("parts"); // prefix, name, suffix, extension
    QTest::addColumn<QString>("reason");
    // The renamer's messages, expected word for word. %1 is the whole assembled name, from prefix
    // through extension.
    const QString slash = u"A file name cannot hold \"/\": \"%1\" would move the photo out of its folder."_qs;
    const QString folderName = u"\"%1\" cannot be a file name: it stands for a folder."_qs;
    const auto parts = [](const QByteArray &prefix, const QByteArray &name, const QByteArray &suffix,
                          const QByteArray &extension) {
        return QByteArrayList { prefix, name, suffix, extension };
    };
    QTest::newRow("into a folder that exists")
        << parts("", "sub/x", "", ".jpg") << slash.arg(u"sub/x.jpg"_qs);
    QTest::newRow("up into the parent") << parts("", "../esc", "", ".jpg") << slash.arg(u"../esc.jpg"_qs);
    // Text in front of "../" does not stop the name going up: the assembled name still holds "/".
    QTest::newRow("the date before a name going up")
        << parts("2024-07-14_", "../up", "", ".jpg") << slash.arg(u"2024-07-14_../up.jpg"_qs);
    QTest::newRow("in the prefix") << parts("sub/", "x", "", ".jpg") << slash.arg(u"sub/x.jpg"_qs);
    QTest::newRow("in the suffix") << parts("", "x", "/y", ".jpg") << slash.arg(u"x/y.jpg"_qs);
    // Here the "/" comes from the extension field, giving "x./jpg".
    QTest::newRow("in the extension") << parts("", "x", "", "./jpg") << slash.arg(u"x./jpg"_qs);
    // Built with an explicit length of 3 so the NUL byte stays inside the QByteArray instead of
    // ending the literal.
    QTest::newRow("NUL") << parts("", QByteArray("x\0y", 3), "", ".jpg")
                         << u"A file name cannot hold the NUL character."_qs;
    // Names that come out exactly "." or ".." are refused. The next row builds ".." from the name
    // "." and the extension ".".
    QTest::newRow("dot") << parts("", ".", "", "") << folderName.arg(u"."_qs);
    QTest::newRow("dot dot") << parts("", ".", "", ".") << folderName.arg(u".."_qs);
}

void TestRenamer::aNameThatWouldLeaveTheFolderMovesNothing()
{
    QFETCH(QByteArrayList, parts);
    QFETCH(QString, reason);
    // The photo and its sidecar in a folder of their own, beside an existing sub-folder "sub".
    QVERIFY(QDir(m_folder->path()).mkpath(u"photos/sub"_qs));
    const QByteArray photo = make("photos/IMG_1.jpg", "the photo");
    const QByteArray sidecar = make("photos/IMG_1.xmp", "the sidecar");
    const NameParts nameParts { folder() + "photos/", parts[0], parts[1], parts[2], parts[3] };

    // Photo and sidecar move together, each with its own ending; the photo's ending is the row's
    // extension.
    const RenameResult result = Renamer::renameTogether({ photo, sidecar }, { parts[3], ".xmp" }, nameParts);
    QVERIFY(!result.renamed);
    QCOMPARE(result.reason, reason);
    // For this refusal, details carry the same text as reason.
    QCOMPARE(result.details, reason);
    QCOMPARE(Fixtures::readFile(photo), QByteArray("the photo"));
    QCOMPARE(Fixtures::readFile(sidecar), QByteArray("the sidecar"));
    // The top folder holds only "photos" and sub stays empty: nothing went up to the parent or
    // down into sub.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList { u"photos"_qs });
    QCOMPARE(QDir(m_folder->path() + u"/photos/sub"_qs).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

void TestRenamer::aNameTakenJustBeforeTheRenameIsNeverReplaced()
{
    const QByteArray photo = make("IMG_1.jpg", "the photo");
    // Someone else writes beach.jpg, then leaves a dangling link at beach_1.jpg, each just after the name
    // was found free and before the rename.
    int attempts = 0;
    // The third argument is called with each candidate path just before the rename is tried.
    // Trace: beach.jpg is free, the hook writes it, and the rename finds it taken. beach_1.jpg is
    // free, the hook leaves a dangling link, and that is found taken too. beach_2.jpg goes
    // through, so the hook runs three times.
    const RenameResult result
        = Renamer::rename(photo, { folder(), {}, "beach", {}, ".jpg" }, [&](const QByteArray &target) {
              ++attempts;
              if (target.endsWith("/beach.jpg"))
                  make("beach.jpg", "theirs");
              else if (target.endsWith("/beach_1.jpg"))
                  QCOMPARE(::symlink("/nowhere", target.constData()), 0);
          });
    QVERIFY(result.renamed);
    QCOMPARE(attempts, 3);
    QCOMPARE(result.newPath(), folder() + "beach_2.jpg");
    QCOMPARE(Fixtures::readFile(result.newPath()), QByteArray("the photo"));
    // Their file keeps its own content.
    QCOMPARE(Fixtures::readFile(folder() + "beach.jpg"), QByteArray("theirs"));
    char link[64] = {};
    // readlink returns the link's length, 8 for "/nowhere", and writes no terminator. The buffer
    // is zeroed and the limit is one byte less than its size, so the QByteArray built from it ends
    // correctly.
    QCOMPARE(::readlink((folder() + "beach_1.jpg").constData(), link, sizeof link - 1), ssize_t(8));
    QCOMPARE(QByteArray(link), QByteArray("/nowhere"));
}

void TestRenamer::renamingByLinkingNeverReplacesEither()
{
    const QByteArray photo = make("IMG_1.jpg", "the photo");
    const QByteArray theirs = make("beach.jpg", "theirs");
    // An existing target makes the attempt fail with nameTaken set, and both files keep their
    // contents.
    const FileSystem::RenameAttempt refused = FileSystem::renameByLinking(photo, theirs);
    QVERIFY(!refused.renamed);
    QVERIFY(refused.nameTaken);
    QCOMPARE(Fixtures::readFile(theirs), QByteArray("theirs"));
    QCOMPARE(Fixtures::readFile(photo), QByteArray("the photo"));

    const FileSystem::RenameAttempt done = FileSystem::renameByLinking(photo, folder() + "sea.jpg");
    QVERIFY(done.renamed);
    QCOMPARE(Fixtures::readFile(folder() + "sea.jpg"), QByteArray("the photo"));
    // On success, only the new name remains.
    QVERIFY(!FileSystem::entryExists(photo));
}

void TestRenamer::refusesToCrossFileSystems()
{
    // A name with "/" that leads onto another file system: a rename there would have to copy.
    QTemporaryDir elsewhere(u"/dev/shm/olvo-test-XXXXXX"_qs);
    struct stat here
    {
    }, there {};
    // Skipped when the directory cannot be made under /dev/shm or when its st_dev equals the test
    // folder's, since then no second file system is available.
    if (!elsewhere.isValid() || ::stat(m_folder->path().toLocal8Bit().constData(), &here) != 0
        || ::stat(elsewhere.path().toLocal8Bit().constData(), &there) != 0 || here.st_dev == there.st_dev)
        QSKIP("no second file system at hand");
    const QByteArray photo = make("IMG_1.jpg", "the photo");
    const QByteArray away = QFile::encodeName(elsewhere.path()) + "/beach";
    // The folder part is empty, so the name field alone holds the absolute path onto the other
    // file system.
    const RenameResult result = Renamer::rename(photo, { {}, {}, away, {}, ".jpg" });
    QVERIFY(!result.renamed);
    QCOMPARE(Fixtures::readFile(photo), QByteArray("the photo"));
    // Nothing was copied across either.
    QVERIFY(!FileSystem::entryExists(away + ".jpg"));
}

void TestRenamer::convertsNamesForTheLocaleEncoding_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("converted");
    // The UTF-8 form of the name; each row says what it must become under its locale.
    const QByteArray cafe("/f/caf\xc3\xa9.jpg");
    QTest::newRow("Latin-1") << QByteArray("pt_BR.ISO-8859-1") << cafe << QByteArray("/f/caf\xe9.jpg");
    // An "@euro" modifier after the charset does not prevent the conversion.
    QTest::newRow("with a modifier") << QByteArray("de_DE.ISO-8859-15@euro") << cafe
                                     << QByteArray("/f/caf\xe9.jpg");
    QTest::newRow("UTF-8") << QByteArray("pt_BR.UTF-8") << cafe << cafe;
    QTest::newRow("utf8") << QByteArray("pt_BR.utf8") << cafe << cafe;
    // Locale "C" names no charset, so the bytes pass through unchanged.
    QTest::newRow("no encoding named") << QByteArray("C") << cafe << cafe;
    QTest::newRow("ASCII") << QByteArray("pt_BR.ISO-8859-1") << QByteArray("/f/cafe.jpg")
                           << QByteArray("/f/cafe.jpg");
    // Bytes that have no Latin-1 form leave the whole name in UTF-8.
    QTest::newRow("not representable") << QByteArray("pt_BR.ISO-8859-1") << QByteArray("/f/\xe2\x82\xac.jpg")
                                       << QByteArray("/f/\xe2\x82\xac.jpg");
}

void TestRenamer::convertsNamesForTheLocaleEncoding()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, converted);
    // Held in a local so the locale stays set through the call below.
    const Fixtures::LocaleEnvironment environment(locale);
    QCOMPARE(FileSystem::nameInSystemEncoding(name), converted);
}

void TestRenamer::theSecondCounterTestUsesTheSystemEncoding()
{
    // Under a Latin-1 locale, "café.jpg" in Latin-1 bytes takes the UTF-8 candidate "café.jpg" too.
    const Fixtures::LocaleEnvironment environment("pt_BR.ISO-8859-1");
    make("caf\xe9.jpg");
    const QByteArray photo = make("IMG_1.jpg", "the photo");
    // The candidate is UTF-8. Converted to the Latin-1 locale, it is the name of the file made
    // above, so it counts as taken and _1 is added.
    const RenameResult result = Renamer::rename(photo, { folder(), {}, "caf\xc3\xa9", {}, ".jpg" });
    QVERIFY(result.renamed);
    QCOMPARE(result.newPath(), folder() + "caf\xc3\xa9_1.jpg");
    // The Latin-1 bystander keeps its content.
    QCOMPARE(Fixtures::readFile(folder() + "caf\xe9.jpg"), QByteArray("other"));
}

void TestRenamer::aFileNamedInTheLocalesEncodingIsRenamedAloneOrWithCompanions_data()
{
    QTest::addColumn<bool>("withSidecar");
    QTest::newRow("alone") << false;
    QTest::newRow("with its sidecar") << true;
}

void TestRenamer::aFileNamedInTheLocalesEncodingIsRenamedAloneOrWithCompanions()
{
    // The files' names are stored in Latin-1; the list (from a list file, say) names them in UTF-8.
    QFETCH(bool, withSidecar);
    const Fixtures::LocaleEnvironment environment("pt_BR.ISO-8859-1");
    make("caf\xe9.jpg", "the photo");
    make("caf\xe9.xmp", "the sidecar");
    // Paths as the list gives them, in UTF-8; no file on disk has these exact bytes.
    QList<QByteArray> files { folder() + "caf\xc3\xa9.jpg" };
    QList<QByteArray> endings { ".jpg" };
    if (withSidecar) {
        files.append(folder() + "caf\xc3\xa9.xmp");
        endings.append(".xmp");
    }
    // The extension in NameParts is empty, so each file's ending from endings is what follows
    // "beach".
    const RenameResult result = Renamer::renameTogether(files, endings, { folder(), {}, "beach", {}, {} });
    QVERIFY2(result.renamed, qPrintable(result.details));
    // The recorded move starts from the Latin-1 path actually on disk, not from the UTF-8 path it
    // was given.
    QCOMPARE(result.moves.first(), Move({ folder() + "caf\xe9.jpg", folder() + "beach.jpg" }));
    QCOMPARE(Fixtures::readFile(folder() + "beach.jpg"), QByteArray("the photo"));
    // Without the sidecar in the list, the Latin-1 .xmp stays where it is and no beach.xmp
    // appears.
    QCOMPARE(FileSystem::entryExists(folder() + "beach.xmp"), withSidecar);
    QCOMPARE(FileSystem::entryExists(folder() + "caf\xe9.xmp"), !withSidecar);
}

// Only files are touched, so no GUI application object is created.
QTEST_GUILESS_MAIN(TestRenamer)
#include "tst_renamer.moc"
