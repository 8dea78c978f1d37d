#pragma once

#include "NamingSession.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

/// This run's renames, newest first (old name, new name, folder), from which the chosen ones can be undone.
class RenamedPhotosDialog : public QDialog
{
    Q_OBJECT

public:
    RenamedPhotosDialog(const QList<NamingSession::Rename> &renames, QWidget *parent = nullptr);

    /// Shows these renames, oldest first as the flow keeps them.
    void setRenames(const QList<NamingSession::Rename> &renames);

signals:
    /// The user asks to undo these renames, given by their places in the list handed over, newest first.
    void undoRequested(const QList<qsizetype> &renames);

private:
    QTreeWidget *m_table;
    QPushButton *m_undoButton;
};
