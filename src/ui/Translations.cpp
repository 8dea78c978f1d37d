#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

Translations::Translations(const QLocale &language, const QString &programFolder, const QString &qtFolder)
{
    // The texts are written in English, which has no file. A country without a file of its own reads its
    // language's (es_MX reads es).
    if (!m_program.load(language, u"olvo"_qs, u"_"_qs, programFolder))
        return;
    // Qt's buttons and dialogs speak the language the program's texts came in, so that a window never mixes
    // two languages: English as well where the program has no translation.
    if (m_qt.load(QLocale(m_program.language()), u"qtbase"_qs, u"_"_qs,
                  qtFolder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : qtFolder))
        QCoreApplication::installTranslator(&m_qt);
    // Installed last, so it is asked first.
    QCoreApplication::installTranslator(&m_program);
}

QLocale Translations::ofEnvironment()
{
    // Qt reads the languages from LANGUAGE before these, as gettext does. gettext ignores LANGUAGE where the
    // messages are in the C locale, and so does the program: LC_ALL=C keeps the texts as written.
    for (const char *variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const QByteArray value = qgetenv(variable);
        if (value.isEmpty())
            continue;
        if (value == "C" || value == "POSIX" || value.startsWith("C.") || value.startsWith("C@"))
            return QLocale::c();
        return QLocale::system();
    }
    return QLocale::c();
}
