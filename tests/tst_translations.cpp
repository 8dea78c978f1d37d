/*
 * Checks the program's translations in three ways: the lupdate .ts files read as XML, the compiled
 * .qm files in the resources, and the running window and message boxes under a chosen locale.
 * initTestCase runs lupdate over the sources once and keeps a key for every text it finds. keyOf
 * builds that same key from the .ts files, so the file checks can compare the two sets. The window
 * tests pick a language by holding a Translations object while a MainWindowFixture is built, then
 * read the texts back with textsOf or from the fixture's recorded messages.
 * languageFollowsTheEnvironment starts this same executable again with OLVO_SAY_TEXTS set, and
 * main sends that child to sayTexts instead of the test runner.
 */
#include "CameraFormats.h"
#include "MainWindowFixture.h"
#include "OlvoApplication.h"
#include "ProgramInfo.h"
#include "Translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

/// One text of a translation file, as lupdate writes it.
struct Message
{
    // Name of the context the message was read in; it is part of the key, so the same source in
    // two contexts counts as two texts.
    QString context;
    QString source;
    QString comment;
    // Set from the message's numerus="yes" attribute; when set, translations holds the numerusform
    // children instead of one text.
    bool numerus = false;
    QString type; // "unfinished", "vanished" or "obsolete"; empty when finished
    QStringList translations; // one, or one per plural form
};

struct TranslationFile
{
    // The TS element's language attribute, compared with the language the file is named for.
    QString language;
    QList<Message> messages;
    // Empty when the file was opened and parsed; otherwise it says why, and messages keeps
    // whatever was read before the failure.
    QString error;
};

// Walks the XML start elements one by one. The last name element seen becomes the context of each
// message after it. A message is appended only when its translation element is reached, so a
// message with no translation element is never listed.
TranslationFile readTranslationFile(const QString &path)
{
    TranslationFile file;
    QFile device(path);
    // On failure the file comes back with no language and no messages, only the error.
    if (!device.open(QIODevice::ReadOnly)) {
        file.error = u"cannot open "_qs + path;
        return file;
    }
    QXmlStreamReader xml(&device);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        // End elements, text and comments are passed over; only start elements change the state.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView element = xml.name();
        if (element == u"TS") {
            file.language = xml.attributes().value(u"language"_qs).toString();
        } else if (element == u"name") {
            context = xml.readElementText();
        } else if (element == u"message") {
            // Starts a fresh message in struct order: context, empty source and comment, numerus,
            // empty type and translations, so nothing carries over from the previous message.
            message = { context, {}, {}, xml.attributes().value(u"numerus"_qs) == u"yes", {}, {} };
        } else if (element == u"source") {
            message.source = xml.readElementText();
        } else if (element == u"comment") {
            message.comment = xml.readElementText();
        } else if (element == u"translation") {
            // Finished translations have no type attribute, so the type reads as an empty string.
            message.type = xml.attributes().value(u"type"_qs).toString();
            // readElementText takes the whole element as one text, which does not work for a
            // numerus translation, whose texts sit in child elements.
            if (!message.numerus)
                message.translations.append(xml.readElementText());
            // readNextStartElement returns false at the end tag of translation, so this collects
            // each numerusform in order and skips any other child.
            while (message.numerus && xml.readNextStartElement()) {
                if (xml.name() == u"numerusform")
                    message.translations.append(xml.readElementText());
                else
                    xml.skipCurrentElement();
            }
            file.messages.append(message);
        }
    }
    // A parse error ends the loop through atEnd; the messages appended before it are kept along
    // with the error.
    if (xml.hasError())
        file.error = xml.errorString();
    return file;
}

// Example: context "MainMenus", source "&Settings" and no comment give "MainMenus | &Settings | ".
// Numerus messages get " | plural" added, so they never match a plain message with the same text.
QString keyOf(const Message &message)
{
    return message.context + u" | "_qs + message.source + u" | "_qs + message.comment
        + (message.numerus ? u" | plural"_qs : QString());
}

QSet<QString> placeholdersOf(const QString &text)
{
    // Matches %1, %L2, %n and %Ln; for "Renamed %n of %L1" the set is {"%n", "%L1"}.
    static const QRegularExpression placeholder(u"%L?(\\d+|n)"_qs);
    // A set, so order and repeats do not count: "%2 then %1" and "%1, %1 and %2" hold the same
    // placeholders.
    QSet<QString> found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// "&&" is an ampersand shown as it is, not the mark of a mnemonic.
bool hasMnemonic(QString text)
{
    // A lone ampersand followed by a character that is neither another ampersand nor white space.
    static const QRegularExpression mnemonic(u"&[^&\\s]"_qs);
    // Doubled ampersands are removed first. "Tom && Jerry" becomes "Tom  Jerry" and has no
    // mnemonic, while "Save && &Quit" keeps "&Q" and has one.
    return text.remove(u"&&"_qs).contains(mnemonic);
}

/// What makes a translation unusable, one line for each fault; empty when it is fine.
QStringList faultsOf(const Message &message)
{
    QStringList faults;
    const auto fault = [&](const QString &what) {
        faults.append(keyOf(message) + u": "_qs + what);
    };
    // Any type at all, whether unfinished, vanished or obsolete, is listed as a fault.
    if (!message.type.isEmpty())
        fault(message.type);
    if (message.translations.isEmpty())
        fault(u"no translation"_qs);
    for (const QString &translation : message.translations) {
        if (translation.isEmpty())
            fault(u"empty translation"_qs);
        // Checked for each plural form, so every form must carry exactly the placeholders of the
        // source.
        if (placeholdersOf(translation) != placeholdersOf(message.source))
            fault(u"the placeholders differ in \""_qs + translation + u'"');
        // Only newline characters are counted, so a translation may reword a line but must keep
        // the same number of lines.
        if (translation.count(u'\n') != message.source.count(u'\n'))
            fault(u"the line breaks differ in \""_qs + translation + u'"');
        // Only the presence of a mnemonic is compared, not its letter: "&File" as "&Datei" or
        // "Da&tei" passes, as "Datei" it does not.
        if (hasMnemonic(translation) != hasMnemonic(message.source))
            fault(u"a mnemonic is missing or added in \""_qs + translation + u'"');
        // A file dialog's filter: "name|patterns|name|patterns"; only the names are for people.
        if (message.source.contains(u'|')) {
            // Example: "Images|*.png *.jpg|All files|*" splits into four parts. Parts 1 and 3 are
            // patterns and must match exactly, while parts 0 and 2 may be translated.
            const QStringList sourceParts = message.source.split(u'|');
            const QStringList parts = translation.split(u'|');
            // A different number of parts fails at once, before any pattern is compared.
            bool patternsKept = parts.size() == sourceParts.size();
            for (qsizetype part = 1; patternsKept && part < parts.size(); part += 2)
                patternsKept = parts[part] == sourceParts[part];
            if (!patternsKept)
                fault(u"the filter's patterns differ in \""_qs + translation + u'"');
        }
    }
    return faults;
}

// Folder of the .ts files, fixed at build time by the OLVO_TRANSLATIONS_DIR macro.
const QString TranslationsFolder = QStringLiteral(OLVO_TRANSLATIONS_DIR);
// The languages that have .ts files; English is the source language and has none.
const QStringList Languages { u"pt_BR"_qs, u"es"_qs, u"fr"_qs, u"de"_qs };

QString translationFilePath(const QString &language)
{
    // Example: "pt_BR" gives TranslationsFolder + "/olvo_pt_BR.ts".
    return TranslationsFolder + u"/olvo_"_qs + language + u".ts"_qs;
}

/// The texts a person reads in the window and its menus, each after the name of what shows it.
QStringList textsOf(QWidget &window)
{
    // Each entry is "objectName: text", so a translated window and an untranslated one give lists
    // that line up entry for entry.
    QStringList texts;
    for (const QAction *action : window.findChildren<QAction *>())
        texts.append(action->objectName() + u": "_qs + action->text());
    for (const QMenu *menu : window.findChildren<QMenu *>())
        texts.append(menu->objectName() + u": "_qs + menu->title());
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        texts.append(button->objectName() + u": "_qs + button->text());
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts.append(label->objectName() + u": "_qs + label->text());
    // Only widgets with an accessible name are listed, marked "is heard as" so the entry cannot be
    // taken for the widget's shown text.
    for (const QWidget *widget : window.findChildren<QWidget *>())
        if (!widget->accessibleName().isEmpty())
            texts.append(widget->objectName() + u" is heard as: "_qs + widget->accessibleName());
    texts.append(u"title: "_qs + window.windowTitle());
    // Sorted, so two windows compare equal whatever order findChildren returns their children in.
    texts.sort();
    return texts;
}

QString menuTitle(const MainWindowFixture &fixture, const char *name)
{
    return fixture.child<QMenu>(name)->title();
}

/// Qt's own buttons, as a box of the program shows them.
QStringList standardButtonTexts()
{
    // Built fresh on the stack at each call, so the texts come from whichever translators are
    // installed at that moment.
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    return { box.button(QDialogButtonBox::Ok)->text(), box.button(QDialogButtonBox::Cancel)->text() };
}

// Started by languageFollowsTheEnvironment() in an environment of its own: the application object of the
// program chooses the language as it does at every start, and the child prints what it reads.
constexpr const char *SayTextsVariable = "OLVO_SAY_TEXTS";

// Runs only in the child process. argc is taken by reference, as the application object's
// constructor requires.
int sayTexts(int &argc, char **argv)
{
    // Building the program's own application object is what picks and installs the language from
    // the environment in this child.
    OlvoApplication application(argc, argv);
    const QStringList texts = QStringList { QCoreApplication::translate("MainMenus", "&Settings"),
                                            QCoreApplication::translate("RenameFlow", "Erro") }
        + standardButtonTexts();
    // Joined with '\n' and with no newline after the last text, so the parent's split gives
    // exactly four entries, e.g. "&Configurações\nErro\nOK\nCancelar".
    std::fputs(texts.join(u'\n').toUtf8().constData(), stdout);
    return 0;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
    void everyFileHoldsTheTextsOfTheSourcesAndNoOthers_data();
    void everyFileHoldsTheTextsOfTheSourcesAndNoOthers();
    void builtTranslationsGiveTheTextsOfTheirFiles_data();
    void builtTranslationsGiveTheTextsOfTheirFiles();
    void windowSpeaksTheLanguageAsked_data();
    void windowSpeaksTheLanguageAsked();
    void englishAndTheCLocaleShowTheSourceTexts_data();
    void englishAndTheCLocaleShowTheSourceTexts();
    void mnemonicsAreUniqueInEachMenu_data();
    void mnemonicsAreUniqueInEachMenu();
    void languageFollowsTheEnvironment_data();
    void languageFollowsTheEnvironment();
    void versionLineIsTranslated();
    void decoderFailuresAreTheProgramsOwnSentences_data();
    void decoderFailuresAreTheProgramsOwnSentences();
    void qtsFileDialogSpeaksTheLanguage_data();
    void qtsFileDialogSpeaksTheLanguage();
    void quotesAreTheLanguagesOwn_data();
    void quotesAreTheLanguagesOwn();
    void badTranslationsStartInEnglish_data();
    void badTranslationsStartInEnglish();

private:
    // Keys, as keyOf makes them, of every text lupdate found in the sources; filled once by
    // initTestCase and read by everyFileHoldsTheTextsOfTheSourcesAndNoOthers.
    QSet<QString> m_sourceTexts;
    QString m_sourceTextsError;
};

void TestTranslations::initTestCase()
{
    // What lupdate finds in the sources as they are now, read into a file of its own.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // lupdate writes into a temporary file, so the .ts files in the translations folder are left
    // untouched by this check.
    const QString found = folder.filePath(u"found.ts"_qs);
    QProcess lupdate;
    // Merged channels let the failure message below show lupdate's output and errors together.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // The lupdate program and the sources folder both come from build-time macros; "-locations
    // none" keeps source positions out of the written file.
    lupdate.start(QStringLiteral(OLVO_LUPDATE),
                  { u"-locations"_qs, u"none"_qs, QStringLiteral(OLVO_SOURCES_DIR), u"-ts"_qs, found });
    // -1 waits with no time limit.
    QVERIFY2(lupdate.waitForFinished(-1), qPrintable(lupdate.errorString()));
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAll().constData());
    const TranslationFile file = readTranslationFile(found);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    // Texts found in several places collapse into one key.
    for (const Message &message : file.messages)
        m_sourceTexts.insert(keyOf(message));
    // Far fewer would mean that lupdate missed the sources.
    QVERIFY2(m_sourceTexts.size() > 100, qPrintable(QString::number(m_sourceTexts.size())));
}

void TestTranslations::everyTextIsTranslated_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : Languages)
        QTest::newRow(qPrintable(language)) << language;
}

// Each message in the file goes through faultsOf, and all faults are gathered before the single
// check, so one failure lists every problem.
void TestTranslations::everyTextIsTranslated()
{
    QFETCH(QString, language);
    const TranslationFile file = readTranslationFile(translationFilePath(language));
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    // The file's own language attribute must match its name; for example, olvo_de.ts must say
    // "de".
    QCOMPARE(file.language, language);
    QVERIFY(!file.messages.isEmpty());
    QStringList faults;
    for (const Message &message : file.messages)
        faults.append(faultsOf(message));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestTranslations::everyFileHoldsTheTextsOfTheSourcesAndNoOthers_data()
{
    everyTextIsTranslated_data();
}

void TestTranslations::everyFileHoldsTheTextsOfTheSourcesAndNoOthers()
{
    QFETCH(QString, language);
    const TranslationFile file = readTranslationFile(translationFilePath(language));
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    QSet<QString> texts;
    for (const Message &message : file.messages)
        texts.insert(keyOf(message));
    // Set differences both ways. missing holds texts the sources have and the file lacks; left
    // holds the reverse, including vanished and obsolete entries still in the file.
    QStringList missing = (m_sourceTexts - texts).values();
    QStringList left = (texts - m_sourceTexts).values();
    // Sorted so the failure message reads in a steady order.
    missing.sort();
    left.sort();
    QVERIFY2(missing.isEmpty(),
             qPrintable(u"not in the file (build update_translations, then translate):\n"_qs
                        + missing.join(u'\n')));
    QVERIFY2(left.isEmpty(), qPrintable(u"no longer in the sources:\n"_qs + left.join(u'\n')));
}

void TestTranslations::builtTranslationsGiveTheTextsOfTheirFiles_data()
{
    everyTextIsTranslated_data();
}

void TestTranslations::builtTranslationsGiveTheTextsOfTheirFiles()
{
    QFETCH(QString, language);
    QTranslator built;
    // Loaded from the resources built into the test, not from the .ts folder.
    QVERIFY(built.load(u":/translations/olvo_"_qs + language + u".qm"_qs));
    QCOMPARE(built.language(), language);
    const TranslationFile file = readTranslationFile(translationFilePath(language));
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    for (const Message &message : file.messages) {
        const QByteArray context = message.context.toUtf8();
        const QByteArray source = message.source.toUtf8();
        const QByteArray comment = message.comment.toUtf8();
        if (!message.numerus) {
            // An empty comment is passed as nullptr, the way a text with no disambiguation is
            // looked up. value(0) gives an empty string when no translation was read, so the
            // compare fails instead of reading out of range.
            QCOMPARE(built.translate(context, source, comment.isEmpty() ? nullptr : comment.constData()),
                     message.translations.value(0));
            continue;
        }
        // The four languages have one form for one and another for many.
        QCOMPARE(built.translate(context, source, comment.isEmpty() ? nullptr : comment.constData(), 1),
                 message.translations.value(0));
        // n = 1 must give the first form and n = 5 the second.
        QCOMPARE(built.translate(context, source, comment.isEmpty() ? nullptr : comment.constData(), 5),
                 message.translations.value(1));
    }
}

void TestTranslations::windowSpeaksTheLanguageAsked_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("menuTitles");
    QTest::addColumn<QString>("goButton");
    QTest::addColumn<QString>("refusedCaption");
    QTest::addColumn<QString>("refusedStart");
    QTest::addColumn<QStringList>("qtButtons");

    // The locale asked for, then the language Translations resolves it to: pt_BR stays pt_BR,
    // while es_MX, de_DE and fr_FR fall back to es, de and fr.
    QTest::newRow("pt_BR") << u"pt_BR"_qs << u"pt_BR"_qs
                           << QStringList { u"&Lista"_qs, u"&Configura\u00E7\u00F5es"_qs, u"&Ajuda"_qs }
                           << u"Renomear"_qs << u"Erro"_qs << RenameRefusedText
                           << QStringList { u"OK"_qs, u"Cancelar"_qs };
    QTest::newRow("de_DE") << u"de_DE"_qs << u"de"_qs
                           << QStringList { u"&Liste"_qs, u"&Einstellungen"_qs, u"&Hilfe"_qs } << u"Los!"_qs
                           << u"Fehler"_qs << u"Umbenennen nicht m\u00F6glich!"_qs
                           << QStringList { u"OK"_qs, u"Abbrechen"_qs };
    QTest::newRow("es_MX reads es") << u"es_MX"_qs << u"es"_qs
                                    << QStringList { u"&Lista"_qs, u"&Configuraci\u00F3n"_qs, u"&Ayuda"_qs }
                                    << u"Renombrar"_qs << u"Error"_qs
                                    << u"\u00A1No se ha podido cambiar el nombre!"_qs
                                    << QStringList { u"Aceptar"_qs, u"Cancelar"_qs };
    QTest::newRow("fr_FR") << u"fr_FR"_qs << u"fr"_qs
                           << QStringList { u"&Liste"_qs, u"&Param\u00E8tres"_qs, u"&Aide"_qs }
                           << u"Renommer"_qs << u"Erreur"_qs << u"Impossible de renommer\u00A0!"_qs
                           << QStringList { u"OK"_qs, u"Annuler"_qs };
}

void TestTranslations::windowSpeaksTheLanguageAsked()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QStringList, menuTitles);
    QFETCH(QString, goButton);
    QFETCH(QString, refusedCaption);
    QFETCH(QString, refusedStart);
    QFETCH(QStringList, qtButtons);

    const Translations translations { QLocale(locale) };
    // language() gives the resolved code, not the locale's full name.
    QCOMPARE(translations.language(), language);
    MainWindowFixture fixture;
    QCOMPARE(QStringList({ menuTitle(fixture, "listMenu"), menuTitle(fixture, "settingsMenu"),
                           menuTitle(fixture, "helpMenu") }),
             menuTitles);
    QCOMPARE(fixture.child<QPushButton>("goButton")->text(), goButton);
    // Qt's own OK and Cancel change too, so Qt's translation must be installed along with the
    // program's.
    QCOMPARE(standardButtonTexts(), qtButtons);

    // A name with a slash is refused by the system: the box's caption and text are the translated ones.
    fixture.addImages({ fixture.photo("a.png", Qt::red) });
    QLineEdit *nameBox = fixture.box("nameEdit");
    nameBox->selectAll();
    QTest::keyClicks(nameBox, u"no/where"_qs);
    QTest::keyClick(nameBox, Qt::Key_Return);
    // Checked at once, not with QTRY, so the refusal must already be recorded when keyClick
    // returns.
    QCOMPARE(fixture.desktop.messages.size(), 1);
    QCOMPARE(fixture.desktop.messages[0].caption, refusedCaption);
    // Only the start of the text is compared.
    QVERIFY2(fixture.desktop.messages[0].text.startsWith(refusedStart),
             qPrintable(fixture.desktop.messages[0].text));
}

void TestTranslations::englishAndTheCLocaleShowTheSourceTexts_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("en_US") << QLocale(u"en_US"_qs);
    QTest::newRow("en_GB") << QLocale(u"en_GB"_qs);
    // A language the program has no texts in keeps them, and Qt's, in English.
    QTest::newRow("it_IT") << QLocale(u"it_IT"_qs);
    QTest::newRow("unknown") << QLocale(u"xx_YY"_qs);
    // Right to left: English, laid out left to right as designed.
    QTest::newRow("ar_EG") << QLocale(u"ar_EG"_qs);
    QTest::newRow("he_IL") << QLocale(u"he_IL"_qs);
}

void TestTranslations::englishAndTheCLocaleShowTheSourceTexts()
{
    QFETCH(QLocale, locale);
    QStringList sourceTexts;
    {
        // Built in its own block before any Translations exists, so it shows the source texts, and
        // it is destroyed before the second fixture is made.
        MainWindowFixture untranslated;
        sourceTexts = textsOf(untranslated.window);
    }
    // Confirms the reference list really holds the English source texts.
    QVERIFY(sourceTexts.contains(u"listMenu: &List"_qs));

    const Translations translations { locale };
    // Every locale in the data resolves to no language, shown as an empty string.
    QCOMPARE(translations.language(), QString());
    MainWindowFixture fixture;
    QCOMPARE(textsOf(fixture.window), sourceTexts);
    // Both the application and the window stay left to right, including for ar_EG and he_IL.
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QCOMPARE(fixture.window.layoutDirection(), Qt::LeftToRight);
    // "Erro" is itself the source text in the RenameFlow context, so with no translation it comes
    // back unchanged.
    QCOMPARE(QCoreApplication::translate("RenameFlow", "Erro"), u"Erro"_qs);
    QCOMPARE(standardButtonTexts(), QStringList({ u"OK"_qs, u"Cancel"_qs }));
}

void TestTranslations::mnemonicsAreUniqueInEachMenu_data()
{
    QTest::addColumn<QString>("locale");
    // The "C" row checks the English source texts alongside each translation.
    QTest::newRow("source") << u"C"_qs;
    for (const QString &language : Languages)
        QTest::newRow(qPrintable(language)) << language;
}

void TestTranslations::mnemonicsAreUniqueInEachMenu()
{
    QFETCH(QString, locale);
    const Translations translations { QLocale(locale) };
    MainWindowFixture fixture;
    const auto *menuBar = fixture.child<QMenuBar>("menuBar");
    QList<QKeySequence> titles;
    for (const QAction *entry : menuBar->actions()) {
        // QKeySequence::mnemonic gives Alt plus the letter after a lone ampersand, or an empty
        // sequence when there is none; "&Lista" and "&Liste" both give Alt+L.
        const QKeySequence mnemonic = QKeySequence::mnemonic(entry->text());
        QVERIFY2(!mnemonic.isEmpty(), qPrintable(entry->text()));
        // The menu bar titles share one set of Alt keys, so two titles on the same letter fail.
        QVERIFY2(!titles.contains(mnemonic), qPrintable(entry->text()));
        titles.append(mnemonic);

        QStringList captions;
        QList<QKeySequence> mnemonics;
        for (const QAction *action : entry->menu()->actions()) {
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            // Hidden actions and actions without a mnemonic, separators included, are left out of
            // the check.
            if (!action->isVisible() || key.isEmpty())
                continue;
            captions.append(action->text());
            // The captions gathered so far are printed, so a clash shows together with the entry
            // it met.
            QVERIFY2(!mnemonics.contains(key), qPrintable(captions.join(u", "_qs)));
            mnemonics.append(key);
        }
        // Each menu must offer at least one visible mnemonic.
        QVERIFY2(!mnemonics.isEmpty(), qPrintable(entry->text()));
    }
}

void TestTranslations::languageFollowsTheEnvironment_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("texts"); // "&Settings", "Erro", Qt's OK and Cancel

    // Same order as sayTexts prints: the Settings menu title, the "Erro" caption, then Qt's OK and
    // Cancel.
    const QStringList english { u"&Settings"_qs, u"Erro"_qs, u"OK"_qs, u"Cancel"_qs };
    const QStringList portuguese { u"&Configura\u00E7\u00F5es"_qs, u"Erro"_qs, u"OK"_qs, u"Cancelar"_qs };
    const QStringList spanish { u"&Configuraci\u00F3n"_qs, u"Error"_qs, u"Aceptar"_qs, u"Cancelar"_qs };
    const QStringList french { u"&Param\u00E8tres"_qs, u"Erreur"_qs, u"OK"_qs, u"Annuler"_qs };
    const QStringList german { u"&Einstellungen"_qs, u"Fehler"_qs, u"OK"_qs, u"Abbrechen"_qs };

    QTest::newRow("nothing set") << QStringList() << english;
    QTest::newRow("LC_ALL=C") << QStringList { u"LC_ALL=C"_qs } << english;
    QTest::newRow("LANG=C.UTF-8") << QStringList { u"LANG=C.UTF-8"_qs } << english;
    QTest::newRow("LANG=POSIX") << QStringList { u"LANG=POSIX"_qs } << english;
    QTest::newRow("LANG=en_US.UTF-8") << QStringList { u"LANG=en_US.UTF-8"_qs } << english;
    QTest::newRow("LANG=pt_BR.UTF-8") << QStringList { u"LANG=pt_BR.UTF-8"_qs } << portuguese;
    QTest::newRow("LANG=de_DE.UTF-8") << QStringList { u"LANG=de_DE.UTF-8"_qs } << german;
    QTest::newRow("LANG=de_AT.UTF-8") << QStringList { u"LANG=de_AT.UTF-8"_qs } << german;
    QTest::newRow("LANG=es_MX.UTF-8") << QStringList { u"LANG=es_MX.UTF-8"_qs } << spanish;
    QTest::newRow("LANG=fr_CA.UTF-8") << QStringList { u"LANG=fr_CA.UTF-8"_qs } << french;
    QTest::newRow("LANG=it_IT.UTF-8") << QStringList { u"LANG=it_IT.UTF-8"_qs } << english;
    QTest::newRow("LANG=ar_EG.UTF-8") << QStringList { u"LANG=ar_EG.UTF-8"_qs } << english;
    QTest::newRow("LANG=he_IL.UTF-8") << QStringList { u"LANG=he_IL.UTF-8"_qs } << english;
    QTest::newRow("LANG unknown") << QStringList { u"LANG=xx_YY.UTF-8"_qs } << english;
    QTest::newRow("LANG of nonsense") << QStringList { u"LANG=@@@"_qs } << english;
    // The rows below expect LC_ALL to win over LC_MESSAGES and LC_MESSAGES over LANG. LANGUAGE, a
    // colon-separated list, wins over them all except when the locale is C.
    QTest::newRow("LC_MESSAGES before LANG")
        << QStringList { u"LC_MESSAGES=fr_FR.UTF-8"_qs, u"LANG=pt_BR.UTF-8"_qs } << french;
    QTest::newRow("LC_ALL before LC_MESSAGES and LANG")
        << QStringList { u"LC_ALL=de_DE.UTF-8"_qs, u"LC_MESSAGES=fr_FR.UTF-8"_qs, u"LANG=pt_BR.UTF-8"_qs }
        << german;
    QTest::newRow("LC_ALL=C before LANG")
        << QStringList { u"LC_ALL=C"_qs, u"LANG=de_DE.UTF-8"_qs } << english;
    QTest::newRow("LANGUAGE before the locale")
        << QStringList { u"LANGUAGE=es:de"_qs, u"LANG=de_DE.UTF-8"_qs } << spanish;
    // There is no file for "it", so the next language in the list, "fr", is used.
    QTest::newRow("LANGUAGE skips a language without texts")
        << QStringList { u"LANGUAGE=it:fr"_qs, u"LANG=it_IT.UTF-8"_qs } << french;
    QTest::newRow("LANGUAGE ignored under C") << QStringList { u"LANGUAGE=de"_qs, u"LC_ALL=C"_qs } << english;
}

void TestTranslations::languageFollowsTheEnvironment()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, texts);

    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    // Every locale variable inherited from the machine running the tests is removed first, so only
    // the row's settings reach the child.
    for (const QString &name : childEnvironment.keys())
        if (name == u"LANG"_qs || name == u"LANGUAGE"_qs || name.startsWith(u"LC_"_qs))
            childEnvironment.remove(name);
    for (const QString &setting : environment)
        childEnvironment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    // main sees this variable and runs sayTexts instead of the tests.
    childEnvironment.insert(QString::fromLatin1(SayTextsVariable), u"1"_qs);

    QProcess child;
    child.setProcessEnvironment(childEnvironment);
    // What it says on its error channel (a locale the system has not generated) is no matter here.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    // The child is this same test executable, started with no arguments.
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY2(child.waitForFinished(-1), qPrintable(child.errorString()));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAllStandardError().constData());
    // Compares the child's printed texts line by line; "&Settings\nErro\nOK\nCancel" splits into
    // the four-entry english list.
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).split(u'\n'), texts);
}

void TestTranslations::versionLineIsTranslated()
{
    const Translations translations { QLocale(u"pt_BR"_qs) };
    QCOMPARE(translations.language(), u"pt_BR"_qs);
    // Shows that ProgramInfo::versionText goes through the installed translation.
    QVERIFY2(ProgramInfo::versionText().startsWith(u"Vers\u00E3o "_qs),
             qPrintable(ProgramInfo::versionText()));
}

void TestTranslations::decoderFailuresAreTheProgramsOwnSentences_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // as the user reads it

    // One small 64 by 48 picture, used for the broken files below.
    const QImage picture = CameraFormats::redOverBlue({ 64, 48 });
    const QByteArray heic = CameraFormats::heif(picture, false);
    // Its picture data spoilt, as its checksum tells libpng.
    QByteArray brokenPng = Fixtures::encodedImage(picture, "png");
    // indexOf finds the chunk type, and the chunk's data starts 4 bytes after it. This position is
    // therefore 4 bytes into the IDAT data, and the chunk's length and type stay as they were.
    const qsizetype data = brokenPng.indexOf("IDAT") + 8;
    // XOR with a nonzero mask changes each of the 16 bytes, while the stored checksum still
    // matches the old ones.
    for (qsizetype at = data; at < data + 16; ++at)
        brokenPng[at] = char(brokenPng[at] ^ 0x5a);
    struct Broken
    {
        const char *name;
        QByteArray content;
        QString french;
        QString german;
    };
    // Three failures the program words differently: contents that are not a camera RAW file, a
    // HEIF file cut in half, and a PNG whose data no longer matches its checksum.
    const Broken broken[] = {
        { "text.dng", "hello, world", u"Impossible de lire ce fichier RAW d'appareil photo."_qs,
          u"Diese RAW-Datei der Kamera kann nicht gelesen werden."_qs },
        { "cut.heic", heic.left(heic.size() / 2), u"Impossible de lire cette image HEIF."_qs,
          u"Dieses HEIF-Bild kann nicht gelesen werden."_qs },
        { "broken.png", brokenPng, u"Impossible de lire cette image."_qs,
          u"Dieses Bild kann nicht gelesen werden."_qs },
    };
    for (const Broken &file : broken) {
        // Each file gives two rows, one French and one German, named like "fr cut.heic".
        QTest::addRow("fr %s", file.name) << u"fr"_qs << QByteArray(file.name) << file.content << file.french;
        QTest::addRow("de %s", file.name) << u"de"_qs << QByteArray(file.name) << file.content << file.german;
    }
}

void TestTranslations::decoderFailuresAreTheProgramsOwnSentences()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const Translations translations { QLocale(language) };
    MainWindowFixture fixture;
    // Writes the row's bytes into the fixture's folder under the row's name and adds that one
    // file.
    fixture.addImages({ Fixtures::writeFile(fixture.folder.path(), name, content) });
    // Waits, within QTRY's timeout, until exactly one message has been recorded.
    QTRY_COMPARE(fixture.desktop.messages.size(), 1);
    const FakeDesktop::Message &shown = fixture.desktop.messages[0];
    // The program's own sentence in the user's language; what the library said, in its words, below it.
    QCOMPARE(shown.text, message);
    QVERIFY2(!shown.details.isEmpty(), qPrintable(shown.text));
    // The library's words stay in details and are not repeated inside the sentence.
    QVERIFY(!shown.text.contains(shown.details));
}

void TestTranslations::qtsFileDialogSpeaksTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("folder");
    QTest::newRow("C") << u"C"_qs << u"Folder"_qs;
    QTest::newRow("pt_BR") << u"pt_BR"_qs << u"Pasta"_qs;
    QTest::newRow("es") << u"es"_qs << u"Carpeta"_qs;
    QTest::newRow("fr") << u"fr"_qs << u"Dossier"_qs;
    QTest::newRow("de") << u"de"_qs << u"Ordner"_qs;
}

void TestTranslations::qtsFileDialogSpeaksTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, folder);
    const Translations translations { QLocale(language) };
    // A folder that really exists, so the icon provider reports its type as a folder.
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // The type column of Qt's file dialog, as Qt's own icon provider fills it.
    QCOMPARE(QFileIconProvider().type(QFileInfo(directory.path())), folder);
}

void TestTranslations::quotesAreTheLanguagesOwn_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    // Each row's opening and closing marks; the French ones have a no-break space inside each
    // guillemet.
    QTest::newRow("pt_BR") << u"pt_BR"_qs << u"\u201C"_qs << u"\u201D"_qs;
    QTest::newRow("es") << u"es"_qs << u"\u00AB"_qs << u"\u00BB"_qs;
    QTest::newRow("fr") << u"fr"_qs << u"\u00AB\u00A0"_qs << u"\u00A0\u00BB"_qs;
    QTest::newRow("de") << u"de"_qs << u"\u201E"_qs << u"\u201C"_qs;
}

void TestTranslations::quotesAreTheLanguagesOwn()
{
    QFETCH(QString, language);
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    const TranslationFile file = readTranslationFile(translationFilePath(language));
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    QStringList faults;
    // Matches a single-digit placeholder in straight double quotes, such as "%1" in the source.
    static const QRegularExpression quoted(u"\"%(\\d)\""_qs);
    for (const Message &message : file.messages) {
        for (const QString &translation : message.translations) {
            // Every name the source quotes is quoted the language's way, and no straight quote is left.
            for (const QRegularExpressionMatch &match : quoted.globalMatch(message.source)) {
                // Example for fr: a source with "%1" in straight quotes needs «, a no-break space,
                // %1, a no-break space and » in every form of the translation.
                if (!translation.contains(opening + u'%' + match.captured(1) + closing))
                    faults.append(translation);
            }
            // Any straight double quote left in a translation is a fault, unless the source starts
            // with "<b>". A translation that fails both checks is listed twice.
            if (translation.contains(u'"') && !message.source.startsWith(u"<b>"_qs))
                faults.append(translation);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestTranslations::badTranslationsStartInEnglish_data()
{
    QTest::addColumn<QByteArray>("programFile"); // the program's Portuguese file, as the program finds it
    QTest::addColumn<QByteArray>("qtFile"); // Qt's
    QTest::addColumn<QString>("goButton");
    QTest::addColumn<QString>("cancelButton");

    // The built Portuguese file from the resources and Qt's own Portuguese file from Qt's
    // translations folder; both must be readable before any row is made.
    QFile built(u":/translations/olvo_pt_BR.qm"_qs);
    QVERIFY(built.open(QIODevice::ReadOnly));
    const QByteArray program = built.readAll();
    QFile qt(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_pt_BR.qm"_qs);
    QVERIFY(qt.open(QIODevice::ReadOnly));
    const QByteArray qtTexts = qt.readAll();
    // 29 characters repeated 20 times: 580 bytes that are not a translation file.
    const QByteArray garbage = QByteArray("not a translation file at all").repeated(20);

    QTest::newRow("both whole") << program << qtTexts << u"Renomear"_qs << u"Cancelar"_qs;
    // A null QByteArray means no file is written at all, while the next row's QByteArray("")
    // writes a file of zero bytes.
    QTest::newRow("the program's missing") << QByteArray() << qtTexts << u"Go!"_qs << u"Cancel"_qs;
    QTest::newRow("the program's empty") << QByteArray("") << qtTexts << u"Go!"_qs << u"Cancel"_qs;
    QTest::newRow("the program's garbage") << garbage << qtTexts << u"Go!"_qs << u"Cancel"_qs;
    // Half of the real file in the first row, only its first 20 bytes in the second.
    QTest::newRow("the program's cut short")
        << program.left(program.size() / 2) << qtTexts << u"Go!"_qs << u"Cancel"_qs;
    QTest::newRow("the program's cut after its mark")
        << program.left(20) << qtTexts << u"Go!"_qs << u"Cancel"_qs;
    // The language found, with Qt's own buttons in English.
    QTest::newRow("Qt's missing") << program << QByteArray() << u"Renomear"_qs << u"Cancel"_qs;
    QTest::newRow("Qt's garbage") << program << garbage << u"Renomear"_qs << u"Cancel"_qs;
}

void TestTranslations::badTranslationsStartInEnglish()
{
    QFETCH(QByteArray, programFile);
    QFETCH(QByteArray, qtFile);
    QFETCH(QString, goButton);
    QFETCH(QString, cancelButton);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Null content skips the write, so the file is absent; empty content that is not null still
    // creates the file.
    const auto write = [&folder](const QString &name, const QByteArray &content) {
        if (content.isNull())
            return;
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    };
    write(u"olvo_pt_BR.qm"_qs, programFile);
    write(u"qtbase_pt_BR.qm"_qs, qtFile);

    // Both folder arguments point at the temporary folder, which holds only the files written
    // above.
    const Translations translations { QLocale(u"pt_BR"_qs), folder.path(), folder.path() };
    MainWindowFixture fixture;
    QCOMPARE(fixture.child<QPushButton>("goButton")->text(), goButton);
    // value(1) is Qt's Cancel text, as standardButtonTexts lists it second.
    QCOMPARE(standardButtonTexts().value(1), cancelButton);
    // Every text as written, or every text in the language found: none is left empty.
    QStringList english;
    {
        // The reference list is read from a window built under the C locale.
        const Translations none { QLocale::c() };
        MainWindowFixture untranslated;
        english = textsOf(untranslated.window);
    }
    const QStringList texts = textsOf(fixture.window);
    // The expected Go button tells which case the row is: "Go!" means the program's file could not
    // be used, so every text must equal the English list.
    if (goButton == u"Go!"_qs) {
        QCOMPARE(texts, english);
    } else {
        // With Portuguese loaded, the same number of texts is required, so none went missing, and
        // the List menu title is checked in Portuguese.
        QCOMPARE(texts.size(), english.size());
        QCOMPARE(menuTitle(fixture, "listMenu"), u"&Lista"_qs);
    }
}

int main(int argc, char *argv[])
{
    // Checked before any QApplication exists, because sayTexts builds the program's own
    // application object and there can be only one.
    if (qEnvironmentVariableIsSet(SayTextsVariable))
        return sayTexts(argc, argv);
    QApplication application(argc, argv);
    // Makes every test assume a screen resolution of 96 dots per inch.
    application.setAttribute(Qt::AA_Use96Dpi, true);
    TestTranslations test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
