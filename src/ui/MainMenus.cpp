#include "MainMenus.h"

#include "ProgramInfo.h"
#include "WebAddresses.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace MainMenus {

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(MainMenus)
};

// One Escape closes a menu of the menu bar and gives the keys back to the box that had them, as GTK programs
// do. Qt's menu leaves the menu bar holding the keys, its title highlighted, and the next letters typed for a
// name would open menus and choose their entries.
class OneEscapeLeavesTheMenuBar : public QObject
{
public:
    explicit OneEscapeLeavesTheMenuBar(QMenuBar &menuBar)
        : QObject(&menuBar)
        , m_menuBar(menuBar)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress
            || !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel))
            return QObject::eventFilter(watched, event);
        // The menu closes as Qt closes it; then the menu bar is left, as a second Escape leaves it.
        watched->event(event);
        QKeyEvent leave(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_menuBar, &leave);
        return true;
    }

private:
    QMenuBar &m_menuBar;
};

QMenu *menu(QMenuBar &menuBar, const char *name, const QString &caption)
{
    QMenu *entry = menuBar.addMenu(caption);
    entry->setObjectName(QLatin1StringView(name));
    return entry;
}

QAction *action(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *entry = menu->addAction(caption);
    entry->setObjectName(QLatin1StringView(name));
    entry->setShortcut(shortcut);
    // On macOS Qt would move entries it guesses to be "About" or "Settings" to the application menu.
    entry->setMenuRole(QAction::NoRole);
    return entry;
}

QAction *option(QMenu *menu, const char *name, const QString &caption)
{
    QAction *entry = action(menu, name, caption);
    entry->setCheckable(true);
    return entry;
}

QAction *hidden(QAction *entry)
{
    entry->setVisible(false);
    return entry;
}

} // namespace

Entries build(QMenuBar &menuBar)
{
    Entries entries;
    menuBar.setObjectName(QStringLiteral("menuBar"));

    QMenu *list = menu(menuBar, "listMenu", Text::tr("&List"));
    entries.addImages = action(list, "addImagesAction", Text::tr("&Add images..."), QKeySequence::Open);
    hidden(action(list, "addFolderAction", Text::tr("Add folder...")));
    list->addSeparator();
    entries.saveList = action(list, "saveListAction", Text::tr("&Save list..."), QKeySequence::Save);
    entries.loadList = action(list, "loadListAction", Text::tr("&Load list..."), Qt::CTRL | Qt::Key_L);
    list->addSeparator();
    entries.undo = action(list, "undoAction", Text::tr("&Undo rename"), QKeySequence::Undo);
    entries.redo = action(list, "redoAction", Text::tr("&Redo rename"), Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    entries.renamedPhotos = action(list, "renamedPhotosAction", Text::tr("Renamed &photos..."));
    list->addSeparator();
    entries.quit = action(list, "quitAction", Text::tr("&Quit"), Qt::CTRL | Qt::Key_Q);
    list->addSeparator();
    entries.moveToTrash
        = action(list, "moveToTrashAction", Text::tr("Move to trash"), Qt::CTRL | Qt::Key_Delete);

    QMenu *settings = menu(menuBar, "settingsMenu", Text::tr("&Settings"));
    entries.clearList = action(settings, "clearListAction", Text::tr("&Clear list"));
    settings->addSeparator();
    entries.keepAspectRatio = option(settings, "keepAspectRatioAction", Text::tr("&Maintain aspect ratio"));
    entries.stretchToFit
        = hidden(option(settings, "stretchToFitAction", Text::tr("Adjust image (to fit the entire screen)")));
    settings->addSeparator();
    entries.removeRenamed
        = hidden(option(settings, "removeRenamedAction", Text::tr("Delete from the list the ready images")));
    entries.spaceToUnderscore
        = option(settings, "spaceToUnderscoreAction", Text::tr("&Replace space with underscore (_)"));
    settings->addSeparator();
    entries.renameCompanions
        = option(settings, "renameCompanionsAction", Text::tr("Rename c&ompanion files too"));
    entries.startWithDateTaken
        = option(settings, "startWithDateTakenAction", Text::tr("Start names with the &date taken"));

    QMenu *help = menu(menuBar, "helpMenu", Text::tr("&Help"));
    entries.about = hidden(action(help, "aboutAction", Text::tr("About")));
    // macOS moves an entry of the about role to the application menu; elsewhere, where there is no
    // application menu, it stands in the "Help" menu where the hidden "About" is.
    entries.applicationAbout
        = action(help, "applicationAboutAction", Text::tr("&About %1").arg(ProgramInfo::applicationName()));
    entries.applicationAbout->setMenuRole(QAction::AboutRole);
    help->addSeparator();
    entries.howToUse = action(help, "howToUseAction", Text::tr("&How to use..."), QKeySequence::HelpContents);
    help->addSeparator();
    entries.homePage = action(help, "homePageAction", Text::tr("&Tarsin"));
    entries.secondSite = action(help, "secondSiteAction", WebAddresses::secondSiteName());

    auto *oneEscape = new OneEscapeLeavesTheMenuBar(menuBar);
    for (QMenu *top : { list, settings, help })
        top->installEventFilter(oneEscape);
    return entries;
}

} // namespace MainMenus
