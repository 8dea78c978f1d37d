#pragma once

#include "NamingSession.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

/// This run's renames, newest first (old name, new name, folder), from which the chosen ones can be undone.
/// The other steps of the undo log are not listed.
class RenamedPhotosDialog : public QDialog
{
    Q_OBJECT

public:
    RenamedPhotosDialog(const UndoLog &steps, QWidget *parent = nullptr);

    /// Shows the renames among these steps, which the log keeps oldest first.
    void setSteps(const UndoLog &steps);

signals:
    /// The user asks to undo these steps, given by their places in the log, newest first.
    void undoRequested(const QList<qsizetype> &steps);

private:
    QTreeWidget *m_table;
    QPushButton *m_undoButton;
};
