#include "PhotoListView.h"

#include <QKeyEvent>
#include <QMouseEvent>

PhotoListView::PhotoListView(QWidget *parent)
    : QListView(parent)
{
    // Every row has the same height, so a list of a million photos scrolls without measuring them all.
    setUniformItemSizes(true);
    // Laid out a thousand rows at a time between events: after a row leaves a list of a million, the
    // next photo is on screen before the list has measured its far end again.
    setLayoutMode(QListView::Batched);
    setBatchSize(1000);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Long paths lose their start, not the file name; the whole path is in the row's tool tip.
    setTextElideMode(Qt::ElideLeft);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void PhotoListView::useSelection(QItemSelectionModel &selection)
{
    QItemSelectionModel *own = selectionModel();
    setSelectionModel(&selection);
    if (own != &selection)
        delete own;
}

void PhotoListView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid())
        emit rowChosen(index.row(), true);
}

void PhotoListView::keyPressEvent(QKeyEvent *event)
{
    const int before = currentIndex().row();
    QListView::keyPressEvent(event);
    const int after = currentIndex().row();
    if (after >= 0 && after != before)
        emit rowChosen(after, false);
}
