/*
 * Checks that `Decoders::ModuleCache` calls its opening function once per name and hands back the
 * same result, module or error, on every later lookup. Three rows cover a module that really
 * exists, a path with nothing there and a file that is no library.
 */
#include "decoders/ModuleCache.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestDecoderModules : public QObject
{
    Q_OBJECT

private slots:
    void opensEachModuleOnce_data();
    void opensEachModuleOnce();
};

void TestDecoderModules::opensEachModuleOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // written as the module when not empty
    QTest::addColumn<bool>("opens");

    // With no content, this row opens the module under its name in `Decoders::moduleFolder()`.
    QTest::newRow("a module of the program") << u"olvo-webp"_qs << QByteArray() << true;
    QTest::newRow("a module that is not there") << u"olvo-missing"_qs << QByteArray() << false;
    QTest::newRow("a file that is no library")
        << u"olvo-broken.so"_qs << QByteArray("not a library") << false;
}

void TestDecoderModules::opensEachModuleOnce()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, opens);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString path = Decoders::moduleFolder() + name;
    if (!content.isEmpty()) {
        path = folder.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    } else if (!opens) {
        // A path inside the new, empty folder, so that nothing exists at it.
        path = folder.filePath(name);
    }
    QStringList opened;
    // Records each name asked for, but always opens `path`, whatever the name.
    Decoders::ModuleCache modules([&](const QString &asked) {
        opened.append(asked);
        return Decoders::openModule(path);
    });

    const Decoders::OpenedModule first = modules.module(name);
    const Decoders::OpenedModule second = modules.module(name);
    // Two lookups and one recorded call show the second came from the cache.
    QCOMPARE(opened, QStringList { name });
    QCOMPARE(first.module != nullptr, opens);
    QCOMPARE(first.module, second.module);
    QCOMPARE(first.error.isEmpty(), opens);
    QCOMPARE(second.error, first.error);
    if (opens)
        QVERIFY(first.module->webp);

    // Another name is opened on its own.
    modules.module(name + u"-other"_qs);
    // The new name goes through the opening function again, even though it opens the same path.
    QCOMPARE(opened, (QStringList { name, name + u"-other"_qs }));
}

QTEST_GUILESS_MAIN(TestDecoderModules)
#include "tst_decodermodules.moc"
