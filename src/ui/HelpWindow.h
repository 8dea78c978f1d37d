#pragma once

#include "FailureGuard.h"
#include "MainMenus.h"

#include <QWidget>

class Desktop;
class QTextBrowser;

/// How to use the program, in the user's language, in a window of its own beside the main window: what is
/// done step by step, zoom, the date taken, companion files, undo and the keys, with a link to the web page.
/// No browser is needed to read it.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    /// The menus give the entries' captions and keys, as the user sees them in the menu bar.
    HelpWindow(const MainMenus::Entries &menus, Desktop &desktop, FailureReporter reportFailure,
               QWidget *parent = nullptr);

    /// The help as it is shown, as HTML.
    QString html() const;

private:
    QTextBrowser *m_text = nullptr;
};
