#include "HelpWindow.h"
#include "MainWindowFixture.h"
#include "Translations.h"
#include "WebAddresses.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

namespace {

QTextBrowser *helpText(const MainWindowFixture &fixture)
{
    return fixture.window.findChild<QTextBrowser *>(u"helpText"_qs);
}

/// The help's lines, one for each heading, paragraph, item or cell of its text.
QStringList linesOf(const QTextBrowser *text)
{
    QStringList lines;
    for (const QString &line : text->toPlainText().split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    return lines;
}

/// True for a line of words of one's own: not a single word ("Zoom" is one in every language), not keys,
/// which Qt names.
bool isSentence(const QString &line)
{
    static const QRegularExpression keys(u"^\\S+( / \\S+)*$"_qs);
    return !keys.match(line).hasMatch();
}

} // namespace

class TestHelpWindow : public QObject
{
    Q_OBJECT

private slots:
    void f1ShowsTheHelpInAWindowOfItsOwn();
    void howToUseShowsTheSameWindow();
    void theLinkOpensTheWebPageAndTheHelpStays();
    void theHelpSpeaksTheUsersLanguage_data();
    void theHelpSpeaksTheUsersLanguage();
};

void TestHelpWindow::f1ShowsTheHelpInAWindowOfItsOwn()
{
    MainWindowFixture fixture;
    QVERIFY(!helpText(fixture));
    QTest::keyClick(fixture.box("nameEdit"), Qt::Key_F1);
    QTextBrowser *text = helpText(fixture);
    QVERIFY(text);
    QWidget *help = text->window();
    QTRY_VERIFY(help->isVisible());
    QVERIFY(help != &fixture.window);
    QCOMPARE(help->windowModality(), Qt::NonModal);
    QCOMPARE(help->windowTitle(), u"How to use Olvo Photo Renamer"_qs);
    // No browser is needed: nothing was handed to the desktop.
    QVERIFY(fixture.desktop.openedUrls.isEmpty());
    QVERIFY(fixture.desktop.messages.isEmpty());

    // What the README tells: the steps, the earlier names, zoom, the date, companions, undo, the trash and
    // the keys.
    const QString shown = text->toPlainText();
    for (const QString &part :
         { u"Type the new name and press Return"_qs, u"Page Down and Page Up"_qs, u"Zoom"_qs, u"Ctrl++"_qs,
           u"List \u203A Add images"_qs, u"Settings \u203A Start names with the date taken"_qs,
           u"Settings \u203A Rename companion files too"_qs, u"List \u203A Undo rename"_qs,
           u"List \u203A Renamed photos"_qs, u"List \u203A Move to trash"_qs, u"Ctrl+Del"_qs, u"F1"_qs,
           u"Ctrl+Z"_qs, u"Ctrl+Shift+Z"_qs, WebAddresses::HelpPage.toDisplayString() })
        QVERIFY2(shown.contains(part), qPrintable(part));

    // The main window goes on taking the keys beside it.
    fixture.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    fixture.box("nameEdit")->setFocus();
    QTest::keyClicks(fixture.box("nameEdit"), u"beach"_qs);
    QCOMPARE(fixture.box("nameEdit")->text(), u"beach"_qs);
    QVERIFY(help->isVisible());
}

void TestHelpWindow::howToUseShowsTheSameWindow()
{
    MainWindowFixture fixture;
    QAction *howToUse = fixture.child<QAction>("howToUseAction");
    QCOMPARE(howToUse->shortcut(), QKeySequence(Qt::Key_F1));
    howToUse->trigger();
    QWidget *help = helpText(fixture)->window();
    help->close();
    QVERIFY(!help->isVisible());
    howToUse->trigger();
    QVERIFY(help->isVisible());
    QCOMPARE(fixture.window.findChildren<HelpWindow *>().size(), 1);
    QVERIFY(fixture.desktop.openedUrls.isEmpty());
}

void TestHelpWindow::theLinkOpensTheWebPageAndTheHelpStays()
{
    MainWindowFixture fixture;
    fixture.child<QAction>("howToUseAction")->trigger();
    QTextBrowser *text = helpText(fixture);
    // The link as the text holds it, clicked.
    const QString link = text->toHtml().section(u"href=\""_qs, 1).section(u'"', 0, 0);
    emit text->anchorClicked(QUrl(link));
    QCOMPARE(fixture.desktop.openedUrls, QList<QUrl>({ WebAddresses::HelpPage }));
    QVERIFY(text->window()->isVisible());
    // The help itself never turns into the web page.
    QVERIFY(text->toPlainText().contains(u"Type the new name"_qs));

    // Without a browser, a box gives the address.
    fixture.desktop.openUrlSucceeds = false;
    emit text->anchorClicked(QUrl(link));
    QCOMPARE(fixture.desktop.messages.size(), 1);
    QVERIFY(fixture.desktop.messages[0].text.endsWith(WebAddresses::HelpPage.toDisplayString()));
}

void TestHelpWindow::theHelpSpeaksTheUsersLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("undoEntry"); // where "Undo rename" is, as the menus say it
    QTest::addColumn<QString>("undoKey");

    QTest::newRow("pt_BR") << u"pt_BR"_qs << u"Como usar o Olvo Photo Renamer"_qs
                           << u"Lista \u203A Desfazer renomea\u00E7\u00E3o"_qs << u"Ctrl+Z"_qs;
    QTest::newRow("es") << u"es"_qs << u"C\u00F3mo usar Olvo Photo Renamer"_qs
                        << u"Lista \u203A Deshacer el cambio de nombre"_qs << u"Control+Z"_qs;
    QTest::newRow("fr") << u"fr"_qs << u"Comment utiliser Olvo Photo Renamer"_qs
                        << u"Liste \u203A Annuler le renommage"_qs << u"Ctrl+Z"_qs;
    QTest::newRow("de") << u"de"_qs << u"So benutzen Sie Olvo Photo Renamer"_qs
                        << u"Liste \u203A R\u00FCckg\u00E4ngig: Umbenennen"_qs << u"Strg+Z"_qs;
}

void TestHelpWindow::theHelpSpeaksTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, undoEntry);
    QFETCH(QString, undoKey);

    QStringList english;
    {
        MainWindowFixture untranslated;
        untranslated.child<QAction>("howToUseAction")->trigger();
        english = linesOf(helpText(untranslated));
    }
    QVERIFY(english.size() > 15);

    const Translations translations { QLocale(language) };
    MainWindowFixture fixture;
    fixture.child<QAction>("howToUseAction")->trigger();
    QTextBrowser *text = helpText(fixture);
    QCOMPARE(text->window()->windowTitle(), title);
    const QString shown = text->toPlainText();
    QVERIFY2(shown.contains(undoEntry), qPrintable(shown));
    QVERIFY2(shown.contains(undoKey), qPrintable(shown));
    // No English sentence is left: every line differs from the English help's.
    const QStringList translated = linesOf(text);
    QCOMPARE(translated.size(), english.size());
    for (const QString &line : translated) {
        if (isSentence(line))
            QVERIFY2(!english.contains(line), qPrintable(line));
    }
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
