/*
 * Turns a "|"-separated list of label and pattern pairs into Qt's name-filter string.
 */
#include "FileDialogFilter.h"

#include <QStringList>

namespace FileDialogFilter {

QString toQtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Takes parts two at a time, so a last label with no patterns is dropped: "A|*.a|B" gives "A
    // (*.a)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        entries.append(parts.at(i) + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return entries.join(u";;");
}

} // namespace FileDialogFilter
