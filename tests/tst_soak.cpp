#include "MainWindowFixture.h"
#include "NamingSession.h"
#include "PhotoList.h"
#include "platform/FileSystem.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

namespace {

// Typed key by key; a letter beyond ASCII comes as a key event carrying its text, as from a keyboard
// layout that has it.
void typeInto(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }
}

// Read again only when the file changed: the large photo would otherwise be hashed at every step.
QByteArray digestOf(const QByteArray &path)
{
    static QHash<QByteArray, std::pair<FileSystem::FileIdentity, QByteArray>> known;
    const std::optional<FileSystem::FileIdentity> identity = FileSystem::entryIdentity(path);
    if (!identity)
        return {};
    const auto found = known.constFind(path);
    if (found != known.cend() && found->first == *identity)
        return found->second;
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
    known.insert(path, { *identity, digest });
    return digest;
}

} // namespace

// A thousand random things a person could do, seeded and repeatable, with the files changing behind the
// program's back now and then. After every action: the window still answers, every photo there was at
// the start exists exactly once, byte for byte, under some name (unless the soak itself deleted it), and
// every file the program gave a new name was in front of the user when a Return was pressed.
class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void thousandRandomActionsLoseNoPhoto();

private:
    QString photosFolder() const { return m_fixture->folder.path() + u"/work/photos"_qs; }
    QList<QByteArray> filesNow() const;
    QByteArray anyFile();
    void act(int action);
    void check(int step);

    std::unique_ptr<MainWindowFixture> m_fixture;
    QRandomGenerator m_random;
    QHash<QByteArray, QString> m_originals; // digest of each photo's bytes, and its first name
    QSet<QByteArray> m_deleted; // photos the soak deleted on purpose
    QStringList m_log;
    int m_renamedBehind = 0;
    QHash<QString, int> m_seen; // messages by caption, renames by the program
    QSet<QByteArray> m_lastFiles;
    QSet<QByteArray> m_shownAtReturn; // digests of the files under the photo shown when a Return reached it
    /// At each Return that reaches the name box (typed ahead ones when they do) and each "Go!": what the user
    /// sees is what may be renamed.
    void noteShownPhoto();
};

void TestSoak::noteShownPhoto()
{
    const QByteArray &shown = m_fixture->window.naming().currentPhoto();
    if (!shown.isEmpty())
        m_shownAtReturn.insert(digestOf(shown));
}

QList<QByteArray> TestSoak::filesNow() const
{
    QList<QByteArray> files;
    QDirIterator found(m_fixture->folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext())
        files.append(QFile::encodeName(found.next()));
    return files;
}

QByteArray TestSoak::anyFile()
{
    const QList<QByteArray> files = filesNow();
    if (files.isEmpty() || m_random.bounded(8) == 0)
        return QFile::encodeName(photosFolder()) + "/never-there.jpg";
    return files.at(m_random.bounded(int(files.size())));
}

void TestSoak::act(int action)
{
    static const QStringList names { u"beach"_qs,     u"my photo"_qs,     u"sub/moved"_qs, u"../up"_qs,
                                     u"caf\u00E9"_qs, u"\u00FF\u00FE"_qs, u"  "_qs,        u"x:y"_qs,
                                     u"."_qs,         u"IMG"_qs,          u"nowhere/x"_qs, QString(300, u'n'),
                                     QString() };
    static const QStringList boxTexts {
        QString(), u"2010 "_qs, u" x"_qs, u".jpg"_qs, u"png"_qs, u"\u00E7"_qs
    };
    MainWindowFixture &f = *m_fixture;
    QLineEdit *nameBox = f.box("nameEdit");
    switch (action) {
    case 0: { // add images, answered with some files (pictures or not), or cancelled
        QList<QByteArray> chosen;
        for (int i = m_random.bounded(5); i > 0; --i)
            chosen.append(anyFile());
        m_log.append(u"add %1 files"_qs.arg(chosen.size()));
        f.addImages(chosen);
        break;
    }
    case 1: {
        QList<QByteArray> dropped;
        for (int i = m_random.bounded(1, 4); i > 0; --i)
            dropped.append(anyFile());
        m_log.append(u"drop %1 files"_qs.arg(dropped.size()));
        f.drop(dropped);
        break;
    }
    case 2:
        m_log.append(u"clear"_qs);
        f.child<QAction>("clearListAction")->trigger();
        break;
    case 3:
    case 4:
        m_log.append(action == 3 ? u"<<"_qs : u">>"_qs);
        f.click(action == 3 ? "previousButton" : "nextButton");
        break;
    case 5:
        if (!f.items().isEmpty()) {
            const int row = m_random.bounded(int(f.items().size()));
            m_log.append(u"click row %1"_qs.arg(row));
            f.clickRow(row);
        }
        break;
    case 6:
    case 7: { // type a name; Return
        const QString name = names.at(m_random.bounded(int(names.size())));
        m_log.append(u"type \"%1\" and Return"_qs.arg(name.left(20)));
        nameBox->setFocus();
        nameBox->selectAll();
        typeInto(nameBox, name);
        QTest::keyClick(nameBox, Qt::Key_Return);
        break;
    }
    case 8:
        m_log.append(u"Return"_qs);
        QTest::keyClick(nameBox, Qt::Key_Return);
        break;
    case 9:
        m_log.append(u"Go!"_qs);
        f.click("goButton");
        break;
    case 10: {
        static const char *const toggles[] = { "keepAspectRatioAction", "stretchToFitAction",
                                               "removeRenamedAction", "spaceToUnderscoreAction" };
        const char *toggle = toggles[m_random.bounded(4)];
        m_log.append(QString::fromLatin1(toggle));
        f.child<QAction>(toggle)->trigger();
        break;
    }
    case 11: {
        static const char *const boxes[] = { "prefixEdit", "suffixEdit", "extensionEdit" };
        const char *box = boxes[m_random.bounded(3)];
        const QString text = boxTexts.at(m_random.bounded(int(boxTexts.size())));
        m_log.append(u"%1 = \"%2\""_qs.arg(QString::fromLatin1(box), text));
        f.box(box)->setText(text);
        break;
    }
    case 12: {
        const QByteArray list = QFile::encodeName(m_fixture->folder.path()) + "/lists/list.txt";
        m_log.append(u"save list"_qs);
        f.desktop.fileAnswers.append({ m_random.bounded(4) == 0 ? QByteArray() : list });
        f.child<QAction>("saveListAction")->trigger();
        break;
    }
    case 13: {
        const QByteArray list = QFile::encodeName(m_fixture->folder.path()) + "/lists/list.txt";
        m_log.append(u"load list"_qs);
        f.desktop.fileAnswers.append({ m_random.bounded(4) == 0 ? anyFile() : list });
        f.child<QAction>("loadListAction")->trigger();
        break;
    }
    case 14: { // a file deleted or renamed behind the program's back
        const QList<QByteArray> files = filesNow();
        if (files.isEmpty())
            break;
        const QString victim = QFile::decodeName(files.at(m_random.bounded(int(files.size()))));
        if (m_random.bounded(5) == 0 && m_deleted.size() < 4) {
            m_deleted.insert(digestOf(QFile::encodeName(victim)));
            m_log.append(u"delete %1 behind its back"_qs.arg(victim.section(u'/', -1)));
            QFile::remove(victim);
        } else {
            const QString renamed = victim.section(u'/', 0, -2) + u"/behind_"_qs
                + QString::number(++m_renamedBehind) + u".png"_qs;
            m_log.append(u"rename %1 behind its back"_qs.arg(victim.section(u'/', -1)));
            QFile::rename(victim, renamed);
        }
        break;
    }
    case 15:
        m_log.append(u"resize"_qs);
        f.window.resize(f.window.minimumWidth() + m_random.bounded(300),
                        f.window.minimumHeight() + m_random.bounded(200));
        break;
    case 16:
        m_log.append(u"about"_qs);
        f.child<QAction>("applicationAboutAction")->trigger();
        break;
    case 17:
    case 18:
        m_log.append(action == 17 ? u"undo"_qs : u"redo"_qs);
        f.child<QAction>(action == 17 ? "undoAction" : "redoAction")->trigger();
        break;
    case 19: { // "Renamed photos...", some rows undone
        m_log.append(u"renamed photos"_qs);
        f.desktop.whileDialogShown = [&](QDialog &dialog) {
            auto *table = dialog.findChild<QTreeWidget *>(u"renamesTable"_qs);
            for (int row = 0; table && row < table->topLevelItemCount(); ++row)
                table->topLevelItem(row)->setSelected(m_random.bounded(3) == 0);
            if (auto *undo = dialog.findChild<QPushButton *>(u"undoRenamesButton"_qs);
                undo && undo->isEnabled())
                QTest::mouseClick(undo, Qt::LeftButton);
        };
        f.child<QAction>("renamedPhotosAction")->trigger();
        f.desktop.whileDialogShown = nullptr;
        break;
    }
    case 21: // the photo on screen to the trash, by its key in the name box
        m_log.append(u"to the trash"_qs);
        noteShownPhoto();
        nameBox->setFocus();
        QTest::keyClick(nameBox, Qt::Key_Delete, Qt::ControlModifier);
        break;
    case 20: { // names typed ahead, key by key, faster than any decoder, each with its Return
        const int count = m_random.bounded(2, 5);
        m_log.append(u"type %1 names ahead"_qs.arg(count));
        nameBox->setFocus();
        for (int i = 0; i < count; ++i) {
            typeInto(nameBox, u"ahead"_qs + QString::number(i));
            QTest::keyClick(nameBox, Qt::Key_Return);
        }
        break;
    }
    }
}

void TestSoak::check(int step)
{
    const auto context = [&] {
        return u"after step %1; last actions: %2"_qs.arg(step).arg(
            m_log.mid(std::max(0, int(m_log.size()) - 12)).join(u" | "_qs));
    };
    // The window answers: a zero timer posted now runs.
    bool answered = false;
    QTimer::singleShot(0, &m_fixture->window, [&] { answered = true; });
    QVERIFY2(QTest::qWaitFor([&] { return answered; }, 5000), qPrintable(context()));
    QVERIFY2(m_fixture->window.isVisible(), qPrintable(context()));

    // Every photo is there exactly once, unless the soak deleted it itself.
    QHash<QByteArray, int> copies;
    for (const QByteArray &path : filesNow()) {
        if (const QByteArray digest = digestOf(path); !digest.isEmpty())
            ++copies[digest];
    }
    for (auto original = m_originals.cbegin(); original != m_originals.cend(); ++original) {
        if (m_deleted.contains(original.key()))
            continue;
        QVERIFY2(copies.value(original.key()) == 1,
                 qPrintable(u"%1 exists %2 times, "_qs.arg(original.value()).arg(copies.value(original.key()))
                            + context()));
    }
    for (const FakeDesktop::Message &message : std::as_const(m_fixture->desktop.messages)) {
        QVERIFY2(message.caption == u"Ops..."_qs || message.caption == u"Erro"_qs
                     || message.caption == u"Olvo Photo Renamer"_qs,
                 qPrintable(message.caption + u": "_qs + message.text + u", "_qs + context()));
    }
    for (const FakeDesktop::Message &message : std::as_const(m_fixture->desktop.messages))
        ++m_seen[message.text == u"Done:)"_qs ? message.text : message.caption];
    m_fixture->desktop.messages.clear();

    // The list names each file once, and what is selected is the photo in front of the user.
    const NamingSession &naming = m_fixture->window.naming();
    QSet<std::pair<quint64, quint64>> listedFiles;
    for (const QByteArray &path : naming.photos().items()) {
        const std::optional<FileSystem::FileIdentity> file = FileSystem::entryIdentity(path);
        if (!file)
            continue;
        QVERIFY2(!listedFiles.contains({ file->device, file->inode }),
                 qPrintable(QFile::decodeName(path) + u" is listed twice, "_qs + context()));
        listedFiles.insert({ file->device, file->inode });
    }
    QCOMPARE(naming.photos().rowCount(), int(naming.photos().items().size()));
    if (naming.hasSelection())
        QVERIFY2(naming.currentPhoto() == naming.photos().at(naming.currentRow()), qPrintable(context()));

    // A photo under a name it did not have before, without the soak having renamed it: the program did,
    // and only a file that was on screen at a Return or sent to the trash (an undo puts back such a file
    // too). The trash's own info files are the trash's.
    const QList<QByteArray> now = filesNow();
    const QSet<QByteArray> files(now.cbegin(), now.cend());
    if (!m_log.isEmpty() && !m_log.last().contains(u"behind"_qs)) {
        const QSet<QByteArray> renamed = files - m_lastFiles;
        m_seen[u"renames"_qs] += int(renamed.size());
        m_seen[u"trashed"_qs]
            += int(std::count_if(renamed.cbegin(), renamed.cend(),
                                 [](const QByteArray &file) { return file.contains("/Trash/files/"); }));
        for (const QByteArray &file : renamed) {
            if (!file.contains("/lists/") && !file.contains("/Trash/info/"))
                QVERIFY2(
                    m_shownAtReturn.contains(digestOf(file)),
                    qPrintable(u"%1 was renamed without having been shown, "_qs.arg(QFile::decodeName(file))
                               + context()));
        }
    }
    m_lastFiles = files;
}

void TestSoak::thousandRandomActionsLoseNoPhoto()
{
    const quint32 seed = qEnvironmentVariableIsSet("OLVO_SOAK_SEED")
        ? quint32(qEnvironmentVariableIntValue("OLVO_SOAK_SEED"))
        : 20261215u;
    std::printf("soak seed %u (set OLVO_SOAK_SEED to repeat another)\n", seed);
    m_random.seed(seed);
    m_fixture = std::make_unique<MainWindowFixture>();
    QDir(m_fixture->folder.path()).mkpath(u"work/photos/sub"_qs);
    QDir(m_fixture->folder.path()).mkpath(u"lists"_qs);
    // The photos sit two levels down, so that a name leading one folder up stays inside the test's folder.
    for (int i = 0; i < 12; ++i) {
        const QColor colour = QColor::fromHsv(i * 30, 200, 220);
        const QByteArray name = "IMG_" + QByteArray::number(1000 + i) + (i % 3 == 0 ? ".jpg" : ".png");
        const QByteArray path
            = Fixtures::writeImage(photosFolder(), name, { 48 + i, 36 }, colour, i % 3 == 0 ? "jpeg" : "png");
        QFile file(QFile::decodeName(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_originals.insert(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1),
                           QString::fromLatin1(name));
    }
    Fixtures::writeFile(photosFolder(), "notes.txt", "not a picture");
    Fixtures::writeFile(photosFolder(), "text.png", "not a picture either");
    // One photo large enough that a Return can come before its picture, and keys after it.
    m_originals.insert(
        digestOf(Fixtures::writeSlowPicture(photosFolder(), "IMG_2000.png", 7, { 2000, 1500 })),
        u"IMG_2000.png"_qs);
    connect(m_fixture->child<QPushButton>("goButton"), &QPushButton::pressed, this,
            &TestSoak::noteShownPhoto);
    QCOMPARE(m_originals.size(), 13);

    const QList<QByteArray> start = filesNow();
    m_lastFiles = QSet<QByteArray>(start.cbegin(), start.cend());
    // Weighted towards what a person naming photos does most: adding them, typing names and Return.
    static const int actions[] = { 0, 0, 0,  1,  2,  3,  4,  5,  5,  6,  6,  6,  7,  7, 8,
                                   8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21 };
    for (int step = 1; step <= 1000; ++step) {
        act(actions[m_random.bounded(int(std::size(actions)))]);
        check(step);
        if (QTest::currentTestFailed())
            return;
    }
    std::printf(
        "soak: %d files renamed by the program (%d of them into the trash), %d Erro boxes, %d Ops boxes, %d "
        "Done notices; %d files deleted and %d renamed behind its back\n",
        m_seen.value(u"renames"_qs), m_seen.value(u"trashed"_qs), m_seen.value(u"Erro"_qs),
        m_seen.value(u"Ops..."_qs), m_seen.value(u"Done:)"_qs), int(m_deleted.size()), m_renamedBehind);
    // A soak that never renamed anything would prove little.
    QVERIFY(m_seen.value(u"renames"_qs) >= 20);
    QVERIFY(m_seen.value(u"trashed"_qs) >= 5);
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
