#pragma once

#include "FailureGuard.h"
#include "MainMenus.h"

#include <QObject>

class AboutDialog;
class Desktop;
class HelpWindow;
class QWidget;

/// What the Help menu's entries show: the About box and the help window, each made the first time it is
/// asked for (a start needs neither), and the web pages through the desktop.
class HelpEntries : public QObject
{
    Q_OBJECT

public:
    /// Binds the Help menu's entries of the window.
    HelpEntries(const MainMenus::Entries &menus, Desktop &desktop, FailureReporter reportFailure,
                QWidget &window);

    void showAboutBox();
    /// One help window, in front whenever it is asked for; the main window goes on taking input beside it.
    void showHelp();
    AboutDialog &aboutDialog();

private:
    const MainMenus::Entries &m_menus;
    Desktop &m_desktop;
    FailureReporter m_reportFailure;
    QWidget &m_window;
    AboutDialog *m_aboutDialog = nullptr; // made when first shown
    HelpWindow *m_helpWindow = nullptr; // made when first shown
};
