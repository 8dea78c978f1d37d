#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <memory>
#include <vector>

/// The built program running on the test's X server, driven from outside with real input events
/// (xdotool) and looked at through screenshots. Its home and settings folders are in a temporary
/// folder of the test's own.
class XSession
{
public:
    XSession();
    ~XSession();

    /// The folder the program starts in; the test's files go here.
    QString folder() const { return m_folder.path() + u"/files"_qs; }

    /// Sets a variable of the environment the program starts with, over the test's own.
    void setEnvironmentVariable(const QString &name, const QString &value);
    /// Starts the program and waits for its main window; false when it does not appear.
    bool start(const QStringList &arguments = {});
    /// Starts the program once more, as start() did, and returns at once; the session ends it with the first.
    QProcess &startAgain(const QStringList &arguments);
    /// The process of the program that start() started.
    qint64 processId() const { return m_program.processId(); }
    /// Gives the main window the keyboard, as a window manager does when it appears or a box on it closes:
    /// there is none on the test's X server, and a window without the keyboard runs none of its shortcuts.
    void giveKeyboardToWindow();
    /// The main window on the screen, menu bar included.
    QRect windowArea() const;
    /// The main window's client area (below the menu bar) on the screen.
    QRect clientArea() const;
    /// Opens the menu whose title starts at this distance from the window's left edge, then moves down
    /// through its visible entries and chooses the one reached.
    void chooseMenuEntry(int titleLeft, int entriesDown);
    QString windowTitle() const;
    /// Waits for a visible window with this title; false when none appears in time.
    bool waitForWindow(const QString &title);
    /// Waits until this many visible windows have the title; false when they do not in time.
    bool waitForWindowCount(const QString &title, int count);

    void click(QPoint point);
    void type(const QString &text);
    void key(const QString &keys);
    QImage screenshot() const;
    /// True when the colours are the same but for what compression and scaling change.
    static bool colourIsNear(QColor seen, QColor expected);
    /// Waits up to 10 seconds until the screen shows the colour at the point.
    bool waitForColour(QPoint point, QColor expected) const;
    /// Clicks into the edit box at the point, selects its text and copies it: the box's text.
    QString textOfBoxAt(QPoint point);

    /// Runs xdotool and returns what it printed, trimmed.
    static QString xdotool(const QStringList &arguments);

private:
    void prepare(QProcess &program) const;

    QTemporaryDir m_folder;
    QProcessEnvironment m_environment;
    QProcess m_program;
    std::vector<std::unique_ptr<QProcess>> m_laterStarts;
    QString m_window;
};
