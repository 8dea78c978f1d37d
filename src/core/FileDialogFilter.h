#pragma once

#include <QString>

namespace FileDialogFilter {

/// Turns "label|*.a;*.b|label|*" into Qt's "label (*.a *.b);;label (*)".
QString toQtNameFilters(const QString &filter);

} // namespace FileDialogFilter
