#pragma once

#include <QListView>

/// The list box of photos. It tells a row the user chose (a click, or a move with the keyboard) apart
/// from a row the program selects, which it shows without telling.
class PhotoListView : public QListView
{
    Q_OBJECT

public:
    explicit PhotoListView(QWidget *parent = nullptr);

    /// Selects the row without emitting rowChosen; -1 selects nothing.
    void showCurrentRow(int row);

signals:
    /// The user chose the row, by a click or by moving with the keys.
    void rowChosen(int row, bool byMouse);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
