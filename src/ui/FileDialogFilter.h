#pragma once

#include <QString>

namespace FileDialogFilter {

/// Turns "label|*.a;*.b|label|*" into Qt's "label (*.[aA] *.[bB]);;label (*)": every letter of a pattern
/// matches both its cases, with Qt's own dialog and the desktop's alike (GTK's patterns heed case).
QString toQtNameFilters(const QString &filter);

/// The entry of Qt's name filters at the index; empty when there is none.
QString qtNameFilterAt(const QString &filter, int entry);

} // namespace FileDialogFilter
