#include "MainWindowFixture.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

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

} // namespace

// A thousand random things a person could do, seeded and repeatable, with the files changing behind the
// program's back now and then. After every action: the window still answers, and every photo there was
// at the start exists exactly once, byte for byte, under some name (unless the soak itself deleted it).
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
};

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
        QFile file(victim);
        if (m_random.bounded(5) == 0 && m_deleted.size() < 4) {
            file.open(QIODevice::ReadOnly);
            m_deleted.insert(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
            file.close();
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
        QFile file(QFile::decodeName(path));
        if (file.open(QIODevice::ReadOnly))
            ++copies[QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)];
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

    // A photo under a name it did not have before, without the soak having renamed it: the program did.
    const QList<QByteArray> now = filesNow();
    const QSet<QByteArray> files(now.cbegin(), now.cend());
    if (!m_log.isEmpty() && !m_log.last().contains(u"behind"_qs))
        m_seen[u"renames"_qs] += int((files - m_lastFiles).size());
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
    QCOMPARE(m_originals.size(), 12);

    const QList<QByteArray> start = filesNow();
    m_lastFiles = QSet<QByteArray>(start.cbegin(), start.cend());
    // Weighted towards what a person naming photos does most: adding them, typing names and Return.
    static const int actions[]
        = { 0, 0, 0, 1, 2, 3, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
    for (int step = 1; step <= 1000; ++step) {
        act(actions[m_random.bounded(int(std::size(actions)))]);
        check(step);
        if (QTest::currentTestFailed())
            return;
    }
    std::printf(
        "soak: %d files renamed by the program, %d Erro boxes, %d Ops boxes, %d Done notices; %d files "
        "deleted and %d renamed behind its back\n",
        m_seen.value(u"renames"_qs), m_seen.value(u"Erro"_qs), m_seen.value(u"Ops..."_qs),
        m_seen.value(u"Done:)"_qs), int(m_deleted.size()), m_renamedBehind);
    // A soak that never renamed anything would prove little.
    QVERIFY(m_seen.value(u"renames"_qs) >= 20);
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
