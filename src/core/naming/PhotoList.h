#pragma once

#include "FolderScan.h"
#include "PhotoLookup.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>

#include <optional>

/// The work queue: photo paths as the file system's bytes, in the order added, never sorted. Lookups ignore
/// letter case under the process locale; it also knows which file (device and inode) each row named when it
/// was listed, so that no file is taken in twice under two spellings. Its selection is the naming session's.
class PhotoList : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit PhotoList(QObject *parent = nullptr);
    ~PhotoList() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    int count() const { return int(m_items.size()); }
    const QByteArray &at(int row) const { return m_items.at(row); }
    /// Every path, those held back by appendAbsent() included (it may wait for them).
    const QList<QByteArray> &items() const;

    /// Whether a row is equal to the path with letter case ignored; it may wait for the lookup.
    bool contains(const QByteArray &path) const;
    /// Every row equal to the path with letter case ignored (its own bytes included), first to last.
    QList<int> rowsEqualTo(const QByteArray &path) const;
    /// Removes the rows, given first to last.
    void removeRowsAt(const QList<int> &rows);

    /// Appends the paths as they are, none left out.
    void append(const QList<QByteArray> &paths);
    /// Appends each path that the list, as it stands at that moment, does not hold yet: no row equal to it
    /// with letter case ignored, and none naming the same file. Right after a long list was loaded the paths
    /// may be held back until its lookup is ready, and then appended in order.
    void appendAbsent(const QList<QByteArray> &paths);
    /// Appends each path taken in whose file no row names (as it stands at that moment, a row that names
    /// another file now no longer counts); with letterCaseIgnored, only where no row is equal to it with
    /// letter case ignored either. Held back after a long load as appendAbsent() is.
    void appendTaken(const QList<FolderScan::TakenPath> &paths, bool letterCaseIgnored);
    void removeAt(int row);
    /// Puts the path in at the row (at the end when past it).
    void insert(int row, const QByteArray &path);
    /// With the files the paths name (device and inode, as taken in), when known, one for each path.
    void replaceAll(const QList<QByteArray> &paths, const QList<PhotoLookup::FileKey> &files = {});
    /// Makes room for this many rows, so that a long list coming in slices is not copied again and again.
    void reserve(qsizetype rows);
    void clear();

private:
    // Paths handed over while the lookup of a long list that was just loaded is still being worked out, in
    // the order given: appendAbsent() would otherwise keep its caller waiting for the whole of it.
    struct HeldBack
    {
        QList<FolderScan::TakenPath> paths;
        std::optional<bool> letterCaseIgnored; // none: appended as they are
    };

    void lookupBuilt();
    void takeInHeldBack() const;
    void appendEachTaken(const QList<FolderScan::TakenPath> &paths, bool letterCaseIgnored);
    void appendRows(const QList<QByteArray> &paths);

    QList<QByteArray> m_items;
    PhotoLookup m_lookup {
        m_items
    }; // built lazily: loading a long list costs nothing until a lookup needs it
    mutable QList<HeldBack> m_heldBack;
};
