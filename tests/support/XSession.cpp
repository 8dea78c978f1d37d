/*
 * Runs the program under test as a separate process on an X display and drives it with the xdotool
 * program. The constructor makes a private folder with home, config, cache and runtime folders,
 * and builds an environment whose HOME and XDG variables point under it. start launches the
 * program named by OLVO_PROGRAM, waits for its window by title and remembers that window's id,
 * which focus, geometry, title and menu calls then use. Input goes through xdotool, with short
 * pauses after each step. Screenshots and the clipboard read back what appeared. The destructor
 * ends every process started.
 */
#include "XSession.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

XSession::XSession()
{
    for (const char *name : { "files", "home", "config", "cache", "runtime" })
        QDir(m_folder.path()).mkdir(QLatin1StringView(name));
    // The runtime folder is made owner-only (0700), as XDG_RUNTIME_DIR requires.
    QFile::setPermissions(m_folder.path() + u"/runtime"_qs,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(u"QT_QPA_PLATFORM"_qs, u"xcb"_qs);
    m_environment.insert(u"HOME"_qs, m_folder.path() + u"/home"_qs);
    m_environment.insert(u"XDG_CONFIG_HOME"_qs, m_folder.path() + u"/config"_qs);
    m_environment.insert(u"XDG_CACHE_HOME"_qs, m_folder.path() + u"/cache"_qs);
    m_environment.insert(u"XDG_DATA_HOME"_qs, m_folder.path() + u"/data"_qs); // the desktop's trash too
    m_environment.insert(u"XDG_RUNTIME_DIR"_qs, m_folder.path() + u"/runtime"_qs);
}

XSession::~XSession()
{
    // Asks the process to terminate and kills it after five seconds. The last wait lets it be
    // reaped.
    const auto end = [](QProcess &program) {
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            if (!program.waitForFinished(5000))
                program.kill();
            program.waitForFinished(5000);
        }
    };
    // Processes from startAgain are ended first, then the first program.
    for (const std::unique_ptr<QProcess> &program : m_laterStarts)
        end(*program);
    end(m_program);
}

QString XSession::xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(u"xdotool"_qs, arguments);
    if (!process.waitForFinished(20000))
        qWarning() << "xdotool did not finish:" << arguments;
    // After a timeout, whatever output arrived is still returned, possibly empty.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void XSession::setEnvironmentVariable(const QString &name, const QString &value)
{
    m_environment.insert(name, value);
}

void XSession::prepare(QProcess &program) const
{
    program.setProcessEnvironment(m_environment);
    program.setWorkingDirectory(folder());
    program.setProcessChannelMode(QProcess::ForwardedChannels);
}

bool XSession::start(const QStringList &arguments)
{
    prepare(m_program);
    // If OLVO_PROGRAM is unset, nothing starts and waitForStarted fails.
    m_program.start(qEnvironmentVariable("OLVO_PROGRAM"), arguments);
    if (!m_program.waitForStarted(10000) || !waitForWindow(u"Olvo Photo Renamer"_qs))
        return false;
    giveKeyboardToWindow();
    return true;
}

QProcess &XSession::startAgain(const QStringList &arguments)
{
    // Each process is held through a unique_ptr, so its address stays fixed. The session keeps
    // ownership, and the caller gets a reference.
    QProcess &program = *m_laterStarts.emplace_back(std::make_unique<QProcess>());
    prepare(program);
    program.start(qEnvironmentVariable("OLVO_PROGRAM"), arguments);
    return program;
}

void XSession::giveKeyboardToWindow()
{
    xdotool({ u"windowfocus"_qs, u"--sync"_qs, m_window });
}

bool XSession::waitForWindow(const QString &title)
{
    QString found;
    const auto look = [&] {
        // The title is anchored as ^title$ so only exact names match. If several windows match,
        // the first listed is kept.
        found = xdotool({ u"search"_qs, u"--onlyvisible"_qs, u"--name"_qs, u'^' + title + u'$' })
                    .section(u'\n', 0, 0);
        return !found.isEmpty();
    };
    if (!QTest::qWaitFor(look, 15000))
        return false;
    // Only the first window found is remembered; later waits, for a dialog say, leave it
    // unchanged.
    if (m_window.isEmpty())
        m_window = found;
    QTest::qWait(300); // let it finish its first paint
    return true;
}

bool XSession::waitForWindowCount(const QString &title, int count)
{
    return QTest::qWaitFor(
        [&] {
            const QString found
                = xdotool({ u"search"_qs, u"--onlyvisible"_qs, u"--name"_qs, u'^' + title + u'$' });
            // xdotool lists one window id per line, so "123\n456" counts 2 and empty output counts
            // 0.
            return (found.isEmpty() ? 0 : found.count(u'\n') + 1) == count;
        },
        15000);
}

QRect XSession::windowArea() const
{
    QRect area;
    const QString shell = xdotool({ u"getwindowgeometry"_qs, u"--shell"_qs, m_window });
    for (const QString &line : shell.split(u'\n')) {
        const QString name = line.section(u'=', 0, 0);
        // --shell prints lines such as WIDTH=800. Lines that do not parse as numbers set 0.
        const int value = line.section(u'=', 1).toInt();
        if (name == u"X")
            area.moveLeft(value);
        else if (name == u"Y")
            area.moveTop(value);
        else if (name == u"WIDTH")
            area.setWidth(value);
        else if (name == u"HEIGHT")
            area.setHeight(value);
    }
    return area;
}

QRect XSession::clientArea() const
{
    // The menu bar takes the top of the window; the client area is the designed 564 pixels below it.
    const QRect area = windowArea();
    // A window 600 high gives a client area starting 36 pixels below its top.
    return area.adjusted(0, area.height() - 564, 0, 0);
}

void XSession::chooseMenuEntry(int titleLeft, int entriesDown)
{
    const QRect area = windowArea();
    // The click lands 10 pixels right of the menu title's left edge, halfway down the strip above
    // the client area.
    click(area.topLeft() + QPoint(titleLeft + 10, (area.height() - 564) / 2));
    for (int step = 0; step < entriesDown; ++step)
        key(u"Down"_qs);
    key(u"Return"_qs);
}

QString XSession::windowTitle() const
{
    return xdotool({ u"getwindowname"_qs, m_window });
}

void XSession::click(QPoint point)
{
    xdotool(
        { u"mousemove"_qs, QString::number(point.x()), QString::number(point.y()), u"click"_qs, u"1"_qs });
    QTest::qWait(150);
}

void XSession::type(const QString &text)
{
    xdotool({ u"type"_qs, u"--delay"_qs, u"10"_qs, text });
    QTest::qWait(150);
}

void XSession::key(const QString &keys)
{
    xdotool({ u"key"_qs, keys });
    QTest::qWait(150);
}

QImage XSession::screenshot() const
{
    // Grabs window 0, the whole screen of the display this test process uses.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

bool XSession::colourIsNear(QColor seen, QColor expected)
{
    // Each channel may differ by up to 15, so 200 against 214 passes and 200 against 216 fails.
    return qAbs(seen.red() - expected.red()) < 16 && qAbs(seen.green() - expected.green()) < 16
        && qAbs(seen.blue() - expected.blue()) < 16;
}

bool XSession::waitForColour(QPoint point, QColor expected) const
{
    return QTest::qWaitFor([&] { return colourIsNear(screenshot().pixelColor(point), expected); }, 10000);
}

QString XSession::textOfBoxAt(QPoint point)
{
    // The clipboard is cleared first, so old text is not taken for the copy. An empty box yields
    // an empty string after the three-second wait.
    QGuiApplication::clipboard()->clear();
    click(point);
    key(u"ctrl+a"_qs);
    key(u"ctrl+c"_qs);
    QString text;
    const bool copied = QTest::qWaitFor(
        [&] {
            text = QGuiApplication::clipboard()->text();
            return !text.isEmpty();
        },
        3000);
    return copied ? text : QString();
}
