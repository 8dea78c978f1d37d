#pragma once

#include <QLocale>
#include <QTranslator>

/// The program's texts and Qt's own in one language, in use by the whole application while this lives.
class Translations
{
public:
    /// The program's texts come from its own folder (built in), Qt's from the folder Qt installs them in.
    /// A file that is missing or broken leaves those texts in English.
    explicit Translations(const QLocale &language,
                          const QString &programFolder = QStringLiteral(":/translations"),
                          const QString &qtFolder = {});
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
