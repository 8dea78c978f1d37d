#pragma once

#include <QListView>

/// The list box of photos. It tells a row the user chose (a click, or a move with the keyboard) apart
/// from a row the program selects, which it shows (and scrolls to) without telling.
class PhotoListView : public QListView
{
    Q_OBJECT

public:
    explicit PhotoListView(QWidget *parent = nullptr);

    /// Shows and changes this selection of its model (the naming session's) in place of its own.
    void useSelection(QItemSelectionModel &selection);

signals:
    /// The user chose the row, by a click or by moving with the keys.
    void rowChosen(int row, bool byMouse);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
