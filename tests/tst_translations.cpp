#include "MainWindowFixture.h"
#include "OlvoApplication.h"
#include "ProgramInfo.h"
#include "Translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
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
    QString context;
    QString source;
    QString comment;
    bool numerus = false;
    QString type; // "unfinished", "vanished" or "obsolete"; empty when finished
    QStringList translations; // one, or one per plural form
};

struct TranslationFile
{
    QString language;
    QList<Message> messages;
    QString error;
};

TranslationFile readTranslationFile(const QString &path)
{
    TranslationFile file;
    QFile device(path);
    if (!device.open(QIODevice::ReadOnly)) {
        file.error = u"cannot open "_qs + path;
        return file;
    }
    QXmlStreamReader xml(&device);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView element = xml.name();
        if (element == u"TS") {
            file.language = xml.attributes().value(u"language"_qs).toString();
        } else if (element == u"name") {
            context = xml.readElementText();
        } else if (element == u"message") {
            message = { context, {}, {}, xml.attributes().value(u"numerus"_qs) == u"yes", {}, {} };
        } else if (element == u"source") {
            message.source = xml.readElementText();
        } else if (element == u"comment") {
            message.comment = xml.readElementText();
        } else if (element == u"translation") {
            message.type = xml.attributes().value(u"type"_qs).toString();
            if (!message.numerus)
                message.translations.append(xml.readElementText());
            while (message.numerus && xml.readNextStartElement()) {
                if (xml.name() == u"numerusform")
                    message.translations.append(xml.readElementText());
                else
                    xml.skipCurrentElement();
            }
            file.messages.append(message);
        }
    }
    if (xml.hasError())
        file.error = xml.errorString();
    return file;
}

QString keyOf(const Message &message)
{
    return message.context + u" | "_qs + message.source + u" | "_qs + message.comment
        + (message.numerus ? u" | plural"_qs : QString());
}

QSet<QString> placeholdersOf(const QString &text)
{
    static const QRegularExpression placeholder(u"%L?(\\d+|n)"_qs);
    QSet<QString> found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// "&&" is an ampersand shown as it is, not the mark of a mnemonic.
bool hasMnemonic(QString text)
{
    static const QRegularExpression mnemonic(u"&[^&\\s]"_qs);
    return text.remove(u"&&"_qs).contains(mnemonic);
}

/// What makes a translation unusable, one line for each fault; empty when it is fine.
QStringList faultsOf(const Message &message)
{
    QStringList faults;
    const auto fault = [&](const QString &what) {
        faults.append(keyOf(message) + u": "_qs + what);
    };
    if (!message.type.isEmpty())
        fault(message.type);
    if (message.translations.isEmpty())
        fault(u"no translation"_qs);
    for (const QString &translation : message.translations) {
        if (translation.isEmpty())
            fault(u"empty translation"_qs);
        if (placeholdersOf(translation) != placeholdersOf(message.source))
            fault(u"the placeholders differ in \""_qs + translation + u'"');
        if (translation.count(u'\n') != message.source.count(u'\n'))
            fault(u"the line breaks differ in \""_qs + translation + u'"');
        if (hasMnemonic(translation) != hasMnemonic(message.source))
            fault(u"a mnemonic is missing or added in \""_qs + translation + u'"');
        // A file dialog's filter: "name|patterns|name|patterns"; only the names are for people.
        if (message.source.contains(u'|')) {
            const QStringList sourceParts = message.source.split(u'|');
            const QStringList parts = translation.split(u'|');
            bool patternsKept = parts.size() == sourceParts.size();
            for (qsizetype part = 1; patternsKept && part < parts.size(); part += 2)
                patternsKept = parts[part] == sourceParts[part];
            if (!patternsKept)
                fault(u"the filter's patterns differ in \""_qs + translation + u'"');
        }
    }
    return faults;
}

const QString TranslationsFolder = QStringLiteral(OLVO_TRANSLATIONS_DIR);
const QStringList Languages { u"pt_BR"_qs, u"es"_qs, u"fr"_qs, u"de"_qs };

QString translationFilePath(const QString &language)
{
    return TranslationsFolder + u"/olvo_"_qs + language + u".ts"_qs;
}

/// The texts a person reads in the window and its menus, each after the name of what shows it.
QStringList textsOf(QWidget &window)
{
    QStringList texts;
    for (const QAction *action : window.findChildren<QAction *>())
        texts.append(action->objectName() + u": "_qs + action->text());
    for (const QMenu *menu : window.findChildren<QMenu *>())
        texts.append(menu->objectName() + u": "_qs + menu->title());
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        texts.append(button->objectName() + u": "_qs + button->text());
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts.append(label->objectName() + u": "_qs + label->text());
    for (const QWidget *widget : window.findChildren<QWidget *>())
        if (!widget->accessibleName().isEmpty())
            texts.append(widget->objectName() + u" is heard as: "_qs + widget->accessibleName());
    texts.append(u"title: "_qs + window.windowTitle());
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
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    return { box.button(QDialogButtonBox::Ok)->text(), box.button(QDialogButtonBox::Cancel)->text() };
}

// Started by languageFollowsTheEnvironment() in an environment of its own: the application object of the
// program chooses the language as it does at every start, and the child prints what it reads.
constexpr const char *SayTextsVariable = "OLVO_SAY_TEXTS";

int sayTexts(int &argc, char **argv)
{
    OlvoApplication application(argc, argv);
    const QStringList texts = QStringList { QCoreApplication::translate("MainMenus", "&Settings"),
                                            QCoreApplication::translate("RenameFlow", "Erro") }
        + standardButtonTexts();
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

private:
    QSet<QString> m_sourceTexts;
    QString m_sourceTextsError;
};

void TestTranslations::initTestCase()
{
    // What lupdate finds in the sources as they are now, read into a file of its own.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString found = folder.filePath(u"found.ts"_qs);
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(OLVO_LUPDATE),
                  { u"-locations"_qs, u"none"_qs, QStringLiteral(OLVO_SOURCES_DIR), u"-ts"_qs, found });
    QVERIFY2(lupdate.waitForFinished(-1), qPrintable(lupdate.errorString()));
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAll().constData());
    const TranslationFile file = readTranslationFile(found);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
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

void TestTranslations::everyTextIsTranslated()
{
    QFETCH(QString, language);
    const TranslationFile file = readTranslationFile(translationFilePath(language));
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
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
    QStringList missing = (m_sourceTexts - texts).values();
    QStringList left = (texts - m_sourceTexts).values();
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
    QVERIFY(built.load(u":/translations/olvo_"_qs + language + u".qm"_qs));
    QCOMPARE(built.language(), language);
    const TranslationFile file = readTranslationFile(translationFilePath(language));
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    for (const Message &message : file.messages) {
        const QByteArray context = message.context.toUtf8();
        const QByteArray source = message.source.toUtf8();
        const QByteArray comment = message.comment.toUtf8();
        if (!message.numerus) {
            QCOMPARE(built.translate(context, source, comment.isEmpty() ? nullptr : comment.constData()),
                     message.translations.value(0));
            continue;
        }
        // The four languages have one form for one and another for many.
        QCOMPARE(built.translate(context, source, comment.isEmpty() ? nullptr : comment.constData(), 1),
                 message.translations.value(0));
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

    QTest::newRow("pt_BR") << u"pt_BR"_qs << u"pt_BR"_qs
                           << QStringList { u"&Lista"_qs, u"&Configura\u00E7\u00F5es"_qs, u"&Ajuda"_qs }
                           << u"Ir!"_qs << u"Erro"_qs << RenameRefusedText
                           << QStringList { u"OK"_qs, u"Cancelar"_qs };
    QTest::newRow("de_DE") << u"de_DE"_qs << u"de"_qs
                           << QStringList { u"&Liste"_qs, u"&Einstellungen"_qs, u"&Hilfe"_qs } << u"Los!"_qs
                           << u"Fehler"_qs << u"Umbenennen nicht m\u00F6glich!"_qs
                           << QStringList { u"OK"_qs, u"Abbrechen"_qs };
    QTest::newRow("es_MX reads es") << u"es_MX"_qs << u"es"_qs
                                    << QStringList { u"&Lista"_qs, u"&Configuraci\u00F3n"_qs, u"&Ayuda"_qs }
                                    << u"\u00A1Ya!"_qs << u"Error"_qs
                                    << u"\u00A1No se ha podido cambiar el nombre!"_qs
                                    << QStringList { u"Aceptar"_qs, u"Cancelar"_qs };
    QTest::newRow("fr_FR") << u"fr_FR"_qs << u"fr"_qs
                           << QStringList { u"&Liste"_qs, u"&Param\u00E8tres"_qs, u"&Aide"_qs }
                           << u"Allez\u00A0!"_qs << u"Erreur"_qs << u"Impossible de renommer\u00A0!"_qs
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
    QCOMPARE(translations.language(), language);
    MainWindowFixture fixture;
    QCOMPARE(QStringList({ menuTitle(fixture, "listMenu"), menuTitle(fixture, "settingsMenu"),
                           menuTitle(fixture, "helpMenu") }),
             menuTitles);
    QCOMPARE(fixture.child<QPushButton>("goButton")->text(), goButton);
    QCOMPARE(standardButtonTexts(), qtButtons);

    // A name with a slash is refused by the system: the box's caption and text are the translated ones.
    fixture.addImages({ fixture.photo("a.png", Qt::red) });
    QLineEdit *nameBox = fixture.box("nameEdit");
    nameBox->selectAll();
    QTest::keyClicks(nameBox, u"no/where"_qs);
    QTest::keyClick(nameBox, Qt::Key_Return);
    QCOMPARE(fixture.desktop.messages.size(), 1);
    QCOMPARE(fixture.desktop.messages[0].caption, refusedCaption);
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
}

void TestTranslations::englishAndTheCLocaleShowTheSourceTexts()
{
    QFETCH(QLocale, locale);
    QStringList sourceTexts;
    {
        MainWindowFixture untranslated;
        sourceTexts = textsOf(untranslated.window);
    }
    QVERIFY(sourceTexts.contains(u"listMenu: &List"_qs));

    const Translations translations { locale };
    QCOMPARE(translations.language(), QString());
    MainWindowFixture fixture;
    QCOMPARE(textsOf(fixture.window), sourceTexts);
    QCOMPARE(QCoreApplication::translate("RenameFlow", "Erro"), u"Erro"_qs);
    QCOMPARE(standardButtonTexts(), QStringList({ u"OK"_qs, u"Cancel"_qs }));
}

void TestTranslations::mnemonicsAreUniqueInEachMenu_data()
{
    QTest::addColumn<QString>("locale");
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
        const QKeySequence mnemonic = QKeySequence::mnemonic(entry->text());
        QVERIFY2(!mnemonic.isEmpty(), qPrintable(entry->text()));
        QVERIFY2(!titles.contains(mnemonic), qPrintable(entry->text()));
        titles.append(mnemonic);

        QStringList captions;
        QList<QKeySequence> mnemonics;
        for (const QAction *action : entry->menu()->actions()) {
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            if (!action->isVisible() || key.isEmpty())
                continue;
            captions.append(action->text());
            QVERIFY2(!mnemonics.contains(key), qPrintable(captions.join(u", "_qs)));
            mnemonics.append(key);
        }
        QVERIFY2(!mnemonics.isEmpty(), qPrintable(entry->text()));
    }
}

void TestTranslations::languageFollowsTheEnvironment_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("texts"); // "&Settings", "Erro", Qt's OK and Cancel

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
    QTest::newRow("LC_MESSAGES before LANG")
        << QStringList { u"LC_MESSAGES=fr_FR.UTF-8"_qs, u"LANG=pt_BR.UTF-8"_qs } << french;
    QTest::newRow("LC_ALL before LC_MESSAGES and LANG")
        << QStringList { u"LC_ALL=de_DE.UTF-8"_qs, u"LC_MESSAGES=fr_FR.UTF-8"_qs, u"LANG=pt_BR.UTF-8"_qs }
        << german;
    QTest::newRow("LC_ALL=C before LANG")
        << QStringList { u"LC_ALL=C"_qs, u"LANG=de_DE.UTF-8"_qs } << english;
    QTest::newRow("LANGUAGE before the locale")
        << QStringList { u"LANGUAGE=es:de"_qs, u"LANG=de_DE.UTF-8"_qs } << spanish;
    QTest::newRow("LANGUAGE skips a language without texts")
        << QStringList { u"LANGUAGE=it:fr"_qs, u"LANG=it_IT.UTF-8"_qs } << french;
    QTest::newRow("LANGUAGE ignored under C") << QStringList { u"LANGUAGE=de"_qs, u"LC_ALL=C"_qs } << english;
}

void TestTranslations::languageFollowsTheEnvironment()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, texts);

    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : childEnvironment.keys())
        if (name == u"LANG"_qs || name == u"LANGUAGE"_qs || name.startsWith(u"LC_"_qs))
            childEnvironment.remove(name);
    for (const QString &setting : environment)
        childEnvironment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    childEnvironment.insert(QString::fromLatin1(SayTextsVariable), u"1"_qs);

    QProcess child;
    child.setProcessEnvironment(childEnvironment);
    // What it says on its error channel (a locale the system has not generated) is no matter here.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY2(child.waitForFinished(-1), qPrintable(child.errorString()));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAllStandardError().constData());
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).split(u'\n'), texts);
}

void TestTranslations::versionLineIsTranslated()
{
    const Translations translations { QLocale(u"pt_BR"_qs) };
    QCOMPARE(translations.language(), u"pt_BR"_qs);
    QVERIFY2(ProgramInfo::versionText().startsWith(u"Vers\u00E3o "_qs),
             qPrintable(ProgramInfo::versionText()));
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(SayTextsVariable))
        return sayTexts(argc, argv);
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    TestTranslations test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
