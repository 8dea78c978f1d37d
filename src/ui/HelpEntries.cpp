/*
 * Binds each Help menu entry to a handler and makes the About box and the help window the first
 * time they are asked for, both as children of the main window, then reuses them. Every handler is
 * passed through guardedBy with the failure reporter. The hidden "About" entry and the
 * application's About entry open the same box, and the two web entries open their pages through
 * the desktop.
 */
#include "HelpEntries.h"

#include "AboutDialog.h"
#include "Desktop.h"
#include "HelpWindow.h"
#include "ProgramInfo.h"
#include "WebAddresses.h"

#include <QAction>
#include <QWidget>

HelpEntries::HelpEntries(const MainMenus::Entries &menus, Desktop &desktop, FailureReporter reportFailure,
                         QWidget &window)
    : QObject(&window)
    , m_menus(menus)
    , m_desktop(desktop)
    , m_reportFailure(std::move(reportFailure))
    , m_window(window)
{
    // Each entry's handler is wrapped by guardedBy, so it runs with the same failure reporter as
    // the rest of the window.
    const auto bind = [this](QAction *entry, auto handler) {
        connect(entry, &QAction::triggered, this, guardedBy(m_reportFailure, handler));
    };
    // Returns a handler that holds its own copy of the address, so each web entry keeps the page
    // it was bound to.
    const auto page = [this](const QUrl &address) {
        return [this, address] {
            m_desktop.openPage(&m_window, address);
        };
    };
    bind(m_menus.about, [this] { showAboutBox(); });
    bind(m_menus.applicationAbout, [this] { showAboutBox(); });
    bind(m_menus.howToUse, [this] { showHelp(); });
    bind(m_menus.homePage, page(WebAddresses::HomePage));
    bind(m_menus.secondSite, page(WebAddresses::SecondSite));
}

void HelpEntries::showAboutBox()
{
    AboutDialog &about = aboutDialog();
    // The texts are set again on every showing, so the box follows the window's title as it stands
    // at that moment.
    about.setTexts(m_window.windowTitle(),
                   ProgramInfo::applicationName() + u' ' + ProgramInfo::versionText());
    m_desktop.showModal(about);
}

void HelpEntries::showHelp()
{
    // Made only once; later requests show and raise the same window rather than opening a second
    // one.
    if (!m_helpWindow)
        m_helpWindow = new HelpWindow(m_menus, m_desktop, m_reportFailure, &m_window);
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

AboutDialog &HelpEntries::aboutDialog()
{
    // Kept as a child of the window, so it lives as long as the window does.
    if (!m_aboutDialog)
        m_aboutDialog = new AboutDialog(m_desktop, m_reportFailure, &m_window);
    return *m_aboutDialog;
}
