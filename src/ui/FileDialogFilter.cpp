/*
 * Converts the program's pipe-separated filter into Qt's name-filter string, making every pattern
 * match either letter case and dropping patterns that then coincide.
 */
#include "FileDialogFilter.h"

#include <QStringList>

namespace FileDialogFilter {

namespace {

// "*.jpg" as "*.[jJ][pP][gG]"; a character without two cases stays as it is.
QString eitherCase(const QString &pattern)
{
    QString matching;
    for (const QChar character : pattern) {
        const QChar lower = character.toLower();
        const QChar upper = character.toUpper();
        // Digits and wildcards such as '*' and '.' equal their own lower and upper case, so they
        // stay bare.
        if (lower == upper)
            matching += character;
        else
            matching += u'[' + lower + upper + u']';
    }
    return matching;
}

} // namespace

QString toQtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Labels sit at even indexes with their patterns after them; a last label without patterns is
    // dropped, so "a|*.x|b" gives one entry.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &pattern : parts.at(i + 1).split(u';', Qt::SkipEmptyParts)) {
            // "*.jpg" and "*.JPG" are one pattern now.
            if (const QString matching = eitherCase(pattern); !patterns.contains(matching))
                patterns.append(matching);
        }
        entries.append(parts.at(i) + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return entries.join(u";;");
}

QString qtNameFilterAt(const QString &filter, int entry)
{
    // value() gives an empty string for an index past the last entry or below zero.
    return toQtNameFilters(filter).split(QStringLiteral(";;")).value(entry);
}

} // namespace FileDialogFilter
