#include "Failure.h"
#include "Fixtures.h"
#include "ListFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

using Paths = QList<QByteArray>;

class TestListFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsLinesAsTheyStand_data();
    void readsLinesAsTheyStand();
    void writesEachItemWithALineFeed_data();
    void writesEachItemWithALineFeed();
    void replacesAnOldListWholeAndKeepsItsPermissions();
    void aFailedSaveLeavesTheOldListAsItWas();
    void reportsFilesThatCannotBeUsed();

private:
    std::unique_ptr<Fixtures::TemporaryFolder> m_folder;
};

void TestListFile::init()
{
    m_folder = std::make_unique<Fixtures::TemporaryFolder>();
}

void TestListFile::readsLinesAsTheyStand_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Paths>("items");
    QTest::newRow("line feeds") << QByteArray("/a/b.jpg\n/c/d.png\n") << Paths { "/a/b.jpg", "/c/d.png" };
    QTest::newRow("CR LF") << QByteArray("/a/b.jpg\r\n/c/d.png\r\n") << Paths { "/a/b.jpg", "/c/d.png" };
    QTest::newRow("CR alone") << QByteArray("/a/b.jpg\r/c/d.png\r") << Paths { "/a/b.jpg", "/c/d.png" };
    QTest::newRow("LF CR is two line ends") << QByteArray("/a\n\r/b\n") << Paths { "/a", "", "/b" };
    QTest::newRow("no final line end") << QByteArray("/a\n/b") << Paths { "/a", "/b" };
    QTest::newRow("one line feed") << QByteArray("\n") << Paths { "" };
    QTest::newRow("empty file") << QByteArray() << Paths {};
    QTest::newRow("blank line between") << QByteArray("/a\n\n/b\n") << Paths { "/a", "", "/b" };
    QTest::newRow("blanks kept") << QByteArray(" /a \n") << Paths { " /a " };
    QTest::newRow("byte-order mark stays") << QByteArray("\xEF\xBB\xBF/a\n") << Paths { "\xEF\xBB\xBF/a" };
    QTest::newRow("not UTF-8") << QByteArray("/f/caf\xe9.jpg\n") << Paths { "/f/caf\xe9.jpg" };
    QTest::newRow("repeats kept") << QByteArray("/a\n/a\n/A\n") << Paths { "/a", "/a", "/A" };
}

void TestListFile::readsLinesAsTheyStand()
{
    QFETCH(QByteArray, content);
    QFETCH(Paths, items);
    QCOMPARE(ListFile::parse(content), items);
    QCOMPARE(ListFile::read(Fixtures::writeFile(m_folder->path(), "list.txt", content)), items);
}

void TestListFile::writesEachItemWithALineFeed_data()
{
    QTest::addColumn<Paths>("items");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Paths>("readBack");
    QTest::newRow("two paths, 18 bytes")
        << Paths { "/a/b.jpg", "/c/d.png" } << QByteArray("/a/b.jpg\n/c/d.png\n")
        << Paths { "/a/b.jpg", "/c/d.png" };
    QTest::newRow("empty list") << Paths {} << QByteArray() << Paths {};
    QTest::newRow("empty item") << Paths { "" } << QByteArray("\n") << Paths { "" };
    QTest::newRow("not UTF-8") << Paths { "/f/caf\xe9.jpg", "/g/\xff" }
                               << QByteArray("/f/caf\xe9.jpg\n/g/\xff\n")
                               << Paths { "/f/caf\xe9.jpg", "/g/\xff" };
    QTest::newRow("line end inside a path")
        << Paths { "/a\nb.jpg" } << QByteArray("/a\nb.jpg\n") << Paths { "/a", "b.jpg" };
}

void TestListFile::writesEachItemWithALineFeed()
{
    QFETCH(Paths, items);
    QFETCH(QByteArray, content);
    QFETCH(Paths, readBack);
    const QByteArray path = m_folder->bytes() + "/list.txt";
    ListFile::write(path, items);
    QFile written(QFile::decodeName(path));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), content);
    QCOMPARE(ListFile::read(path), readBack);
}

void TestListFile::replacesAnOldListWholeAndKeepsItsPermissions()
{
    const QByteArray path = Fixtures::writeFile(m_folder->path(), "list.txt", QByteArray(10000, 'x'));
    QCOMPARE(::chmod(path.constData(), 0640), 0);
    ListFile::write(path, { "/a.jpg" });
    QCOMPARE(ListFile::read(path), Paths { "/a.jpg" });
    struct stat info
    {
    };
    QCOMPARE(::stat(path.constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList { u"list.txt"_qs });
}

void TestListFile::aFailedSaveLeavesTheOldListAsItWas()
{
    // A file-size limit stands in for a full disk: writes beyond it fail, as they would on a full one.
    const QByteArray old("/old/one.jpg\n/old/two.jpg\n");
    const QByteArray path = Fixtures::writeFile(m_folder->path(), "list.txt", old);
    Paths longList;
    for (int i = 0; i < 20000; ++i)
        longList.append("/photos/a rather long folder name/IMG_" + QByteArray::number(i) + ".jpg");

    rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 100000;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const QString message = Fixtures::failureMessageOf([&] { ListFile::write(path, longList); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(message, u"Stream write error"_qs);
    QFile kept(QFile::decodeName(path));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), old);
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList { u"list.txt"_qs });
}

void TestListFile::reportsFilesThatCannotBeUsed()
{
    const QByteArray missingFolder = m_folder->bytes() + "/missing/list.txt";
    QCOMPARE(Fixtures::failureMessageOf([&] { ListFile::write(missingFolder, { "/a" }); }),
             u"Unable to create file \"%1\""_qs.arg(QFile::decodeName(missingFolder)));
    QCOMPARE(Fixtures::failureMessageOf([&] { ListFile::write(m_folder->bytes(), { "/a" }); }),
             u"Unable to create file \"%1\""_qs.arg(m_folder->path()));
    QCOMPARE(Fixtures::failureMessageOf([&] { ListFile::read(missingFolder); }),
             u"Unable to open file \"%1\""_qs.arg(QFile::decodeName(missingFolder)));
    QCOMPARE(Fixtures::failureMessageOf([&] { ListFile::read(m_folder->bytes()); }),
             u"Unable to open file \"%1\""_qs.arg(m_folder->path()));
}

QTEST_GUILESS_MAIN(TestListFile)
#include "tst_listfile.moc"
