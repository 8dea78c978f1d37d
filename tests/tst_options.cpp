/*
 * Tests how the main window's option and help menu actions behave, driving each one through a
 * MainWindowFixture and checking the preview, the name boxes, the renamed files and the fake
 * desktop's recorded messages and opened addresses. Qt Test calls init before each test function
 * and cleanup after it, so every test gets a fresh window and nothing is shared between tests. The
 * action helper finds menu entries by object name, and tests trigger them directly rather than
 * opening menus.
 */
#include "MainWindowFixture.h"
#include "NamingSession.h"
#include "PreviewWidget.h"
#include "WebAddresses.h"
#include "platform/FileSystem.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>

using Paths = QList<QByteArray>;

// Each private slot is a test function that Qt Test runs in order;
// typedSpacesBecomeUnderscores_data supplies the rows for the test that shares its name.
class TestOptions : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { m_fixture.reset(); }
    void aspectRatioTogglesAndRedrawsAtOnce();
    void stretchToggleDrawsSmallPicturesAtTheirSize();
    void renamedPhotosCanStayInTheList();
    void typedSpacesBecomeUnderscores_data();
    void typedSpacesBecomeUnderscores();
    void spacesFromElsewhereAreKept();
    void aboutBoxShowsNameAndVersion();
    void helpEntriesOpenTheirPages();

private:
    // Looks the action up again on each call, so a test can trigger it and then read its checked
    // state through the same name.
    QAction *action(const char *name) const { return m_fixture->child<QAction>(name); }
    // Rebuilt for every test by init and destroyed by cleanup.
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestOptions::aspectRatioTogglesAndRedrawsAtOnce()
{
    auto *preview = m_fixture->child<PreviewWidget>("preview");
    m_fixture->addImages({ m_fixture->photo("portrait.png", Qt::blue, { 60, 80 }) });
    // The 60x80 portrait is scaled to the preview's height of 487, giving a width of 487 * 60 / 80
    // = 365.25, which is stored as 365.
    QCOMPARE(preview->drawnSize(), QSize(365, 487));

    action("keepAspectRatioAction")->trigger();
    QVERIFY(!action("keepAspectRatioAction")->isChecked());
    QVERIFY(!m_fixture->window.naming().options().keepAspectRatio);
    // With the ratio no longer kept, the picture fills the whole 650x487 area, so x = 600, which
    // lies beyond the 365-pixel-wide picture, now shows blue.
    QCOMPARE(preview->drawnSize(), QSize(650, 487));
    QCOMPARE(m_fixture->previewColourAt({ 600, 400 }), QColor(Qt::blue));

    action("keepAspectRatioAction")->trigger();
    QVERIFY(action("keepAspectRatioAction")->isChecked());
    QCOMPARE(preview->drawnSize(), QSize(365, 487));
    QCOMPARE(m_fixture->previewColourAt({ 600, 400 }), m_fixture->background());

    // With no picture only the check mark changes.
    action("clearListAction")->trigger();
    // Toggling with an empty list must not fail, and the preview stays empty.
    action("keepAspectRatioAction")->trigger();
    QVERIFY(!action("keepAspectRatioAction")->isChecked());
    QVERIFY(preview->drawnSize().isEmpty());
}

void TestOptions::stretchToggleDrawsSmallPicturesAtTheirSize()
{
    // The entry is hidden; its toggle still works when it is triggered.
    auto *preview = m_fixture->child<PreviewWidget>("preview");
    m_fixture->addImages({ m_fixture->photo("small.png", Qt::green, { 100, 50 }) });
    // Stretching scales 100x50 by 650 / 100 = 6.5, giving 650x325.
    QCOMPARE(preview->drawnSize(), QSize(650, 325));
    action("stretchToFitAction")->trigger();
    QVERIFY(!action("stretchToFitAction")->isChecked());
    QCOMPARE(preview->drawnSize(), QSize(100, 50));
    // At its own 100x50 size, the picture does not reach the point (200, 100).
    QCOMPARE(m_fixture->previewColourAt({ 200, 100 }), m_fixture->background());
}

void TestOptions::renamedPhotosCanStayInTheList()
{
    const Paths photos { m_fixture->photo("a.png", Qt::red), m_fixture->photo("b.png", Qt::blue) };
    m_fixture->addImages(photos);
    action("removeRenamedAction")->trigger();
    QVERIFY(!m_fixture->window.naming().options().removeRenamedFromList);

    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);
    QVERIFY(FileSystem::entryExists(m_fixture->folder.bytes() + "/a_1.png"));
    // With removal off, the list keeps both original paths, including a.png, which has already
    // been renamed on disk.
    QCOMPARE(m_fixture->items(), photos);
    QCOMPARE(m_fixture->currentRow(), 1);
    QCOMPARE(m_fixture->box("nameEdit")->selectedText(), u"b"_qs);

    // From the last photo: "Done:)", then the first again, whose old path no longer loads.
    QTest::keyClick(m_fixture->box("nameEdit"), Qt::Key_Return);
    // Two messages are expected: the finishing note and the error from reloading a.png.
    QCOMPARE(m_fixture->desktop.messages.size(), 2);
    QCOMPARE(m_fixture->desktop.messages[0].text, u"Done:)"_qs);
    QCOMPARE(m_fixture->desktop.messages[1].caption, u"Ops..."_qs);
    QCOMPARE(m_fixture->currentRow(), 0);
}

void TestOptions::typedSpacesBecomeUnderscores_data()
{
    // Each row names the box to type into, whether the option stays on, the keys typed and the
    // text the box should then hold.
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<bool>("optionOn");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name, on") << QByteArray("nameEdit") << true << u"my photo"_qs << u"my_photo"_qs;
    QTest::newRow("name, off") << QByteArray("nameEdit") << false << u"my photo"_qs << u"my photo"_qs;
    // Only the ordinary space is converted, so a no-break space passes through unchanged.
    QTest::newRow("no-break space") << QByteArray("nameEdit") << true << u"a\u00A0b"_qs << u"a\u00A0b"_qs;
    // The prefix, suffix and extension boxes keep their spaces even when the option is on.
    QTest::newRow("prefix") << QByteArray("prefixEdit") << true << u"2010 "_qs << u"2010 "_qs;
    QTest::newRow("suffix") << QByteArray("suffixEdit") << true << u" x"_qs << u" x"_qs;
    QTest::newRow("extension") << QByteArray("extensionEdit") << true << u". jpg"_qs << u". jpg"_qs;
}

void TestOptions::typedSpacesBecomeUnderscores()
{
    QFETCH(QByteArray, box);
    QFETCH(bool, optionOn);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // The option starts checked, so it is only switched off for rows that need it off.
    if (!optionOn)
        action("spaceToUnderscoreAction")->trigger();
    QCOMPARE(action("spaceToUnderscoreAction")->isChecked(), optionOn);
    // keyClicks sends each character as a separate key event, so conversion happens per typed key.
    QTest::keyClicks(m_fixture->box(box.constData()), typed);
    QCOMPARE(m_fixture->box(box.constData())->text(), shown);
}

void TestOptions::spacesFromElsewhereAreKept()
{
    QLineEdit *nameBox = m_fixture->box("nameEdit");
    // Filled in from the file's name.
    m_fixture->addImages({ m_fixture->photo("my photo.png", Qt::red) });
    // Text filled in from the file name keeps its space, because only typed spaces are converted.
    QCOMPARE(nameBox->text(), u"my photo"_qs);
    // Pasted.
    QGuiApplication::clipboard()->setText(u"a b"_qs);
    nameBox->selectAll();
    QTest::keyClick(nameBox, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(nameBox->text(), u"a b"_qs);
    // Switching the option off and on leaves the spaces already there.
    action("spaceToUnderscoreAction")->trigger();
    // Typed while the option is off, so this space stays, giving "a b ".
    QTest::keyClick(nameBox, Qt::Key_Space);
    action("spaceToUnderscoreAction")->trigger();
    // Typed after the option is switched back on, so this one becomes an underscore, giving "a b
    // _".
    QTest::keyClick(nameBox, Qt::Key_Space);
    QCOMPARE(nameBox->text(), u"a b _"_qs);
    // A space committed by an input method counts as typed.
    QInputMethodEvent composed;
    composed.setCommitString(u" "_qs);
    QApplication::sendEvent(nameBox, &composed);
    QCOMPARE(nameBox->text(), u"a b __"_qs);

    // Return renames with the spaces as they stand.
    nameBox->setText(u"new name"_qs);
    QTest::keyClick(nameBox, Qt::Key_Return);
    QVERIFY(FileSystem::entryExists(m_fixture->folder.bytes() + "/new name.png"));
}

void TestOptions::aboutBoxShowsNameAndVersion()
{
    QStringList seen;
    int addressesBefore = 0;
    // The fixture calls this while each About box is shown, so the checks run once per trigger;
    // seen and addressesBefore are captured by reference and read after the box closes.
    m_fixture->desktop.whileDialogShown = [&](QDialog &dialog) {
        const auto *nameAndVersion = dialog.findChild<QLabel *>(u"nameAndVersionLabel"_qs);
        seen.append(dialog.windowTitle() + u" | "_qs + nameAndVersion->text());
        QCOMPARE(dialog.size(), QSize(547, 636));
        QCOMPARE(dialog.findChild<QLabel *>(u"madeInLabel"_qs)->text(), u"Made in Brazil"_qs);
        QVERIFY(!dialog.findChild<QLabel *>(u"pictureLabel"_qs)->pixmap().isNull());
        // The link opens the home page and leaves the box open; the name line does nothing.
        addressesBefore = int(m_fixture->desktop.openedUrls.size());
        QTest::mouseClick(dialog.findChild<QLabel *>(u"homePageLabel"_qs), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QLabel *>(u"nameAndVersionLabel"_qs), Qt::LeftButton);
        QCOMPARE(m_fixture->desktop.openedUrls.size(), addressesBefore + 1);
    };
    action("applicationAboutAction")->trigger();
    // The second trigger shows the box again with the same content, checking that the first
    // showing changed nothing.
    action("applicationAboutAction")->trigger();

    const QString expected
        = u"Olvo Photo Renamer | Olvo Photo Renamer Version 1.0/CDN 3748-10 (Metr\u00F4 Bel\u00E9m - "
          "Cidade L\u00EDder)"_qs;
    QCOMPARE(seen, QStringList({ expected, expected }));
    QCOMPARE(m_fixture->desktop.openedUrls, QList<QUrl>({ WebAddresses::HomePage, WebAddresses::HomePage }));
    QVERIFY(m_fixture->desktop.messages.isEmpty());
}

void TestOptions::helpEntriesOpenTheirPages()
{
    // "How to use..." shows the help in the program; its link leads to the web page.
    action("howToUseAction")->trigger();
    auto *help = m_fixture->window.findChild<QTextBrowser *>(u"helpText"_qs);
    QVERIFY(help && help->window()->isVisible());
    QVERIFY(m_fixture->desktop.openedUrls.isEmpty());
    // Takes the text between the first href=" and the next quote in the help page's HTML, which is
    // the link's address, and emits the click as if the user had followed it.
    emit help->anchorClicked(QUrl(help->document()->toHtml().section(u"href=\""_qs, 1).section(u'"', 0, 0)));
    QVERIFY(m_fixture->desktop.messages.isEmpty());
    // The desktop cannot open them: a box says so and shows the address.
    m_fixture->desktop.openUrlSucceeds = false;
    action("homePageAction")->trigger();
    action("secondSiteAction")->trigger();
    // The list also holds the help page opened earlier, when opening still succeeded.
    QCOMPARE(m_fixture->desktop.openedUrls,
             QList<QUrl>({ WebAddresses::HelpPage, WebAddresses::HomePage, WebAddresses::SecondSite }));
    QCOMPARE(WebAddresses::HelpPage.toString(),
             u"https://software.tarsin.example/redirect/renomeadorajuda.php"_qs);
    for (const QUrl &address : m_fixture->desktop.openedUrls)
        QCOMPARE(address.scheme(), u"https"_qs);
    // Each failed attempt shows its own message, giving two in all.
    QCOMPARE(m_fixture->desktop.messages.size(), 2);
    QCOMPARE(
        m_fixture->desktop.messages[0].text,
        u"No web browser could be opened.\nThe page is at:\n%1"_qs.arg(WebAddresses::HomePage.toString()));
    QCOMPARE(m_fixture->desktop.messages[1].caption, u"Ops..."_qs);
}

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
