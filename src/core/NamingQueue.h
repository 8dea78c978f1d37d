#pragma once

#include "Options.h"
#include "Renamer.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <optional>

class PhotoList;

/// The walk through the photo list that names a folder: the photo in front of the user, the next and
/// previous one with wrap-around, renaming the photo and moving on, which photos to decode ahead, list
/// files, and the four options. It shows nothing: each step returns what happened, and the window
/// turns that into what the user sees.
class NamingQueue : public QObject
{
    Q_OBJECT

public:
    /// Where a step through the list leads.
    struct Step
    {
        int row = -1; // the row to select; -1 selects none
        bool passesEnd = false; // the step went on from the last photo to the first: the list is done
        bool operator==(const Step &) const = default;
    };

    /// What the window is to do after a Return.
    enum class AfterRename {
        NothingToRename, // no photo selected, or no name typed
        Refused, // nothing moved; the reason says why
        ShowSelected, // the photo left the list; the one that followed it is selected
        GoToNext, // the photo stays in the list: step on to the next one
        ListEmptied, // the photo left the list, which is now empty
        NotAFile, // the row names a folder or a device; nothing moved, the reason says so
    };
    struct RenameOutcome
    {
        AfterRename next = AfterRename::NothingToRename;
        QByteArray newPath; // where the photo is now, once renamed
        QString reason; // the system's words, when refused
    };

    explicit NamingQueue(QObject *parent = nullptr);

    PhotoList &photos() { return *m_photos; }
    const PhotoList &photos() const { return *m_photos; }
    Options &options() { return m_options; }
    const Options &options() const { return m_options; }

    /// The photo last put in front of the user; empty before the first and after the list is cleared.
    const QByteArray &currentPhoto() const { return m_currentPhoto; }
    /// True when a row of the list is selected.
    bool hasSelection() const;
    /// Selects the row and puts its photo in front of the user; a row outside the list selects none.
    void selectRow(int row);

    /// Where "<<" (-1), ">>" (+1) or staying (0) leads from the selected row. From the last photo ">>"
    /// goes on to the first, passing the end; from the first "<<" goes to the last. None in an empty list.
    std::optional<Step> stepBy(int step) const;

    /// The photos to decode ahead while the selected one is shown: the one ">>" shows next, then the one
    /// "<<" shows.
    QList<QByteArray> photosToDecodeAhead() const;

    /// Appends the chosen paths that the list does not hold yet and selects the list's first photo.
    void addChosen(const QList<QByteArray> &paths);
    /// Appends every path as it is, in order; the selection stays.
    void appendDropped(const QList<QByteArray> &paths);
    /// Empties the list and forgets the photo in front of the user.
    void clear();

    /// Writes the list to a list file. Throws Failure with the text to show.
    void saveList(const QByteArray &path) const;
    /// Replaces the list with a list file's paths and selects the first, if any. A file that cannot be read
    /// is tried once more under its name in the locale's encoding. Throws Failure; the list is then as it
    /// was.
    void loadList(const QByteArray &path);

    /// Renames the selected photo in its own folder to the typed parts (their folder is ignored), and moves
    /// the list on as the options say: every row naming the renamed file leaves, and the photo that followed
    /// the selected row is selected. Only a file is renamed.
    RenameOutcome renameCurrent(const NameParts &typed);

    /// The text to put in the name box for text typed into it: "_" for a plain space while the option is on.
    QString typedIntoName(const QString &typed) const;

private:
    /// The rows that name the photo's file, first to last.
    QList<int> rowsNaming(const QByteArray &photo) const;

    PhotoList *m_photos;
    Options m_options;
    QByteArray m_currentPhoto;
};
