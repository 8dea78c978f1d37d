#pragma once

#include "FailureGuard.h"
#include "NamingSession.h"

#include <QByteArray>
#include <QList>
#include <QObject>

class Desktop;
class FolderListings;
class QWidget;

/// Every way photos come into the list: the add dialog, a drop, the paths the program was started with, those
/// a later start hands over, and a list file. Paths are cleaned and stated, and folders listed, off the
/// window's thread; they come back in slices, in the order given. Paths that name nothing are said in a box.
class PhotoIntake : public QObject
{
    Q_OBJECT

public:
    PhotoIntake(NamingSession &naming, Desktop &desktop, QWidget &window, FailureReporter reportFailure);

    /// "Add images...": the paths chosen in the dialog are appended and the first photo of the list selected.
    void addImages();
    /// Appends every path dropped, in the order handed over; what is selected stays.
    void addDropped(const QList<QByteArray> &paths);
    /// Paths given from outside: at start (the first shown when no photo is) or by a later start (none listed
    /// twice, the first of them shown); those that name nothing are said once all are in.
    void addGiven(const QList<QByteArray> &paths, NamingSession::HandOver how);
    /// Replaces the list with a list file's paths, the first selected; a long file comes in slices.
    void loadList(const QByteArray &path);
    /// True while paths handed over are still being listed or taken in.
    bool busy() const;

signals:
    /// The session has selected a photo to put in front of the user, with the name box ready.
    void photoToShow();
    /// The paths handed over at start gave no photo to show.
    void nothingToShowAtStart();
    void busyChanged(bool busy);

protected:
    /// Files and folders dropped on the window come in as a drop.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Names, in one box, the paths given that name nothing.
    void sayNotFound(const QList<QByteArray> &paths);

    NamingSession &m_naming;
    Desktop &m_desktop;
    QWidget &m_window;
    FailureReporter m_reportFailure;
    FolderListings *m_listings;
    bool m_startingLoadedList = false; // the list is emptied for a list file: the paths coming in stay
};
