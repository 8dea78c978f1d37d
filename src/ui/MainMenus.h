#pragma once

class QAction;
class QMenuBar;

// The main window's menus: their entries in order, captions, shortcuts and hidden entries. The window
// binds each entry to what it does.
namespace MainMenus {

/// Every entry, by what it does.
struct Entries
{
    QAction *addImages = nullptr;
    QAction *saveList = nullptr;
    QAction *loadList = nullptr;
    QAction *undo = nullptr;
    QAction *redo = nullptr;
    QAction *renamedPhotos = nullptr;
    QAction *quit = nullptr;
    QAction *moveToTrash = nullptr;

    QAction *clearList = nullptr;
    QAction *keepAspectRatio = nullptr;
    QAction *stretchToFit = nullptr;
    QAction *removeRenamed = nullptr;
    QAction *spaceToUnderscore = nullptr;
    QAction *renameCompanions = nullptr;
    QAction *startWithDateTaken = nullptr;

    QAction *about = nullptr;
    QAction *applicationAbout = nullptr;
    QAction *howToUse = nullptr;
    QAction *homePage = nullptr;
    QAction *secondSite = nullptr;
};

/// Fills the menu bar: "List", "Settings" and "Help".
Entries build(QMenuBar &menuBar);

} // namespace MainMenus
