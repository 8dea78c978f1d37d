/*
 * Lists the renames in an undo log in a table, newest first, and turns the rows the user picks
 * into a request to undo those steps. Each row stores the step's place in the log as user data on
 * its first column. The undo button is enabled only while some row is selected, and its click
 * gathers the stored places, sorts them and emits undoRequested. setSteps empties and refills the
 * table, so it can be called again whenever the log changes.
 */
#include "RenamedPhotosDialog.h"

#include "FileNames.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

RenamedPhotosDialog::RenamedPhotosDialog(const UndoLog &steps, QWidget *parent)
    : QDialog(parent)
    , m_table(new QTreeWidget(this))
    , m_undoButton(new QPushButton(tr("&Undo the chosen renames"), this))
{
    setObjectName(QStringLiteral("renamedPhotosDialog"));
    setWindowTitle(tr("Renamed photos"));
    m_table->setObjectName(QStringLiteral("renamesTable"));
    m_table->setHeaderLabels({ tr("Old name"), tr("New name"), tr("Folder") });
    m_table->setRootIsDecorated(false);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_undoButton->setObjectName(QStringLiteral("undoRenamesButton"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_undoButton, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_table, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_undoButton->setEnabled(!m_table->selectedItems().isEmpty()); });
    connect(m_undoButton, &QPushButton::clicked, this, [this] {
        QList<qsizetype> chosen;
        for (const QTreeWidgetItem *item : m_table->selectedItems())
            chosen.append(item->data(0, Qt::UserRole).value<qsizetype>());
        // Selected items come in the order the user picked them, so the places are sorted largest
        // first to give the newest-first order the signal promises: picks at places 2, 5 and 3 go
        // out as 5, 3, 2.
        std::sort(chosen.begin(), chosen.end(), std::greater<>());
        emit undoRequested(chosen);
    });

    auto *column = new QVBoxLayout(this);
    column->addWidget(m_table);
    column->addWidget(buttons);
    resize(720, 400);
    setSteps(steps);
}

void RenamedPhotosDialog::setSteps(const UndoLog &steps)
{
    m_table->clear();
    // Walks the log from its end so the newest step fills the first row; a step with no moves is
    // skipped, but every row keeps its step's real place in the log.
    for (qsizetype index = steps.size() - 1; index >= 0; --index) {
        const UndoCommand &step = *steps.entries().at(index);
        if (step.moves().isEmpty())
            continue;
        // The first move's source is the photo itself: the old name and folder columns both come
        // from it.
        const QByteArray &photo = step.moves().first().from;
        auto *item
            = new QTreeWidgetItem(m_table,
                                  { FileNames::forDisplay(FileNames::nameOf(photo)), step.newNameForDisplay(),
                                    FileNames::forDisplay(FileNames::folderOf(photo)) });
        // Stored as qsizetype, the type the click handler reads back with value<qsizetype>().
        item->setData(0, Qt::UserRole, QVariant::fromValue(index));
    }
    // The new rows start unselected, so the button waits for the next selection.
    m_undoButton->setEnabled(false);
    // Refilled while its rows are being clicked, the table repaints only where rows stand now: the rows
    // that went would stay on screen, the last one seemingly twice, until something else repainted them.
    m_table->viewport()->update();
}
