#pragma once

#include <QLocale>
#include <QTranslator>

/// The program's texts and Qt's own in one language, in use by the whole application while this lives.
class Translations
{
public:
    explicit Translations(const QLocale &language);
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    /// The language the environment asks for: that of LC_ALL, else LC_MESSAGES, else LANG.
    static QLocale ofEnvironment();

    /// The language of the program's texts in use ("pt_BR", "de"); empty while they stay as written.
    QString language() const { return m_program.language(); }

private:
    QTranslator m_qt;
    QTranslator m_program;
};
