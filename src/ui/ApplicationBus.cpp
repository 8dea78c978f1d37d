#include "ApplicationBus.h"

#include "X11Activation.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QGuiApplication>
#include <QUrl>
#include <QWidget>

#include <utility>

const QString ApplicationBus::ServiceName = u"example.tarsin.OlvoPhotoRenamer"_qs;
const QString ApplicationBus::ObjectPath = u"/example/tarsin/OlvoPhotoRenamer"_qs;

namespace {

const QString InterfaceName = u"org.freedesktop.Application"_qs;
// The keys of the platform data that desktops and GApplication use for the token of a start.
const QString StartupIdKey = u"desktop-startup-id"_qs;
const QString ActivationTokenKey = u"activation-token"_qs;

/// The path as the running program can read it: it may have been started in another folder.
QByteArray absolutePath(QByteArray path)
{
    if (path.startsWith('/'))
        return path;
    while (path.startsWith("./"))
        path.remove(0, 2);
    return FileSystem::pathFromText(QDir::currentPath()) + '/' + path;
}

/// A file: URI carrying the path's bytes percent-encoded, so that a name that is not valid UTF-8 arrives
/// unchanged (a URI made from the path as text would carry replacement characters instead).
QString fileUriOf(const QByteArray &absolutePath)
{
    return u"file://"_qs + QString::fromLatin1(absolutePath.toPercentEncoding("/"));
}

void bringToFront(QWidget &window, const QVariantMap &platformData)
{
    const QString startupId = platformData.value(StartupIdKey).toString();
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    if (X11Activation::activate(window, startupId.toUtf8()))
        return;
    // Qt's Wayland plugin hands the compositor the token it finds here when a window asks to be activated,
    // and takes it out again; without one the compositor may only mark the window as wanting attention.
    const QString token = platformData.value(ActivationTokenKey, startupId).toString();
    if (!token.isEmpty() && QGuiApplication::platformName().startsWith(u"wayland"))
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    window.activateWindow();
}

} // namespace

ApplicationBus::ApplicationBus(const QDBusConnection &connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
{
}

ApplicationBus::~ApplicationBus()
{
    releaseName();
}

bool ApplicationBus::takeName()
{
    if (!m_connection.isConnected()
        || !m_connection.registerObject(ObjectPath, this, QDBusConnection::ExportScriptableSlots))
        return false;
    if (!m_connection.registerService(ServiceName)) {
        m_connection.unregisterObject(ObjectPath);
        return false;
    }
    m_registered = true;
    // A start while this program is on its way out takes the name and opens its own window, instead of
    // waiting in vain for this one to answer.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &ApplicationBus::releaseName);
    return true;
}

void ApplicationBus::releaseName()
{
    if (!std::exchange(m_registered, false))
        return;
    m_connection.unregisterService(ServiceName);
    m_connection.unregisterObject(ObjectPath);
}

QVariantMap ApplicationBus::platformDataOfThisStart()
{
    QVariantMap platformData;
    if (const QString startupId = qEnvironmentVariable("DESKTOP_STARTUP_ID"); !startupId.isEmpty())
        platformData.insert(StartupIdKey, startupId);
    if (const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN"); !token.isEmpty())
        platformData.insert(ActivationTokenKey, token);
    return platformData;
}

bool ApplicationBus::handOverToRunningProgram(const QList<QByteArray> &paths, const QVariantMap &platformData,
                                              const QDBusConnection &connection)
{
    if (!connection.isConnected())
        return false;
    QStringList uris;
    for (const QByteArray &path : paths) {
        if (!path.isEmpty() && !path.startsWith('-')) // an option the program does not know, as at start
            uris.append(fileUriOf(absolutePath(path)));
    }
    QDBusMessage call = QDBusMessage::createMethodCall(ServiceName, ObjectPath, InterfaceName,
                                                       uris.isEmpty() ? u"Activate"_qs : u"Open"_qs);
    // When the program that held the name has just gone, this start opens the window: the bus is not to
    // start another one for the call.
    call.setAutoStartService(false);
    if (!uris.isEmpty())
        call << uris;
    call << platformData;
    return connection.call(call, QDBus::Block, AnswerTimeoutMilliseconds).type()
        == QDBusMessage::ReplyMessage;
}

ApplicationBus::HandOver ApplicationBus::handOverIfRunning(const QList<QByteArray> &paths,
                                                           const QVariantMap &platformData,
                                                           const QDBusConnection &connection)
{
    // Asked first, as it is answered by the bus itself at once: a call to a name nobody holds would be too,
    // but a program that holds it and hangs keeps the call waiting, and the caller is then not to ask again.
    if (!connection.isConnected() || !connection.interface()->isServiceRegistered(ServiceName).value())
        return HandOver::NobodyHoldsTheName;
    return handOverToRunningProgram(paths, platformData, connection) ? HandOver::Taken : HandOver::NotTaken;
}

bool ApplicationBus::windowTakesCalls()
{
    // A window not shown yet, or closed on the program's way out, would take photos where nobody sees them.
    if (m_window && m_window->isVisible())
        return true;
    // For the calling program's log; the user sees the window the caller opens instead.
    sendErrorReply(QDBusError::Failed, u"The window of the running program is not open"_qs);
    return false;
}

void ApplicationBus::Activate(const QVariantMap &platformData)
{
    if (windowTakesCalls())
        bringToFront(*m_window, platformData);
}

void ApplicationBus::Open(const QStringList &uris, const QVariantMap &platformData)
{
    if (!windowTakesCalls())
        return;
    QList<QByteArray> paths;
    for (const QString &uri : uris) {
        const QUrl url(uri);
        // Only files on this machine can be renamed; a file manager hands those over as file: URIs.
        if (url.isLocalFile())
            paths.append(FileSystem::pathFromFileUrl(url));
    }
    // Answered before the window takes them: a box it shows (a path that names nothing) must not keep the
    // caller waiting until it gives up and opens a window of its own with the same photos.
    QMetaObject::invokeMethod(
        this,
        [this, paths, platformData] {
            if (!m_window)
                return;
            bringToFront(*m_window, platformData);
            emit openRequested(paths);
        },
        Qt::QueuedConnection);
}

void ApplicationBus::ActivateAction(const QString &actionName, const QVariantList &parameter,
                                    const QVariantMap &platformData)
{
    Q_UNUSED(parameter);
    Q_UNUSED(platformData);
    // For the calling program's log, as the bus's own errors are.
    sendErrorReply(QDBusError::NotSupported, u"Olvo Photo Renamer has no action \"%1\""_qs.arg(actionName));
}
