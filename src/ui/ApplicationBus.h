#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class QWidget;

/// The program's place on the session bus: it holds the application id as its name and answers
/// org.freedesktop.Application, so that a later start hands its photos to the window already open.
class ApplicationBus : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    /// The application id: the name on the bus, and the desktop entry's name.
    static const QString ServiceName;
    static const QString ObjectPath;
    /// How long a later start waits for the program running to answer before it opens its own window.
    static constexpr int AnswerTimeoutMilliseconds = 2000;

    explicit ApplicationBus(const QDBusConnection &connection = QDBusConnection::sessionBus(),
                            QObject *parent = nullptr);
    ~ApplicationBus() override;

    /// Takes the application id's name and answers under it from now on; false when there is no bus or
    /// another program holds the name.
    bool takeName();
    /// The window the calls bring to the front. Until there is one (and once it is closed) the calls are
    /// refused, and their callers open windows of their own.
    void setWindow(QWidget *window) { m_window = window; }

    /// The X11 startup id and Wayland activation token the desktop gave this start, as a call's platform
    /// data; to be read before Qt's X11 connection takes the startup id out of the environment.
    static QVariantMap platformDataOfThisStart();
    /// Hands the paths to the program running: Open with them, Activate without any. True once it has
    /// taken them; false when no program answers in time, and this start is to open its own window.
    static bool handOverToRunningProgram(const QList<QByteArray> &paths, const QVariantMap &platformData,
                                         const QDBusConnection &connection = QDBusConnection::sessionBus());

    enum class HandOver { Taken, NobodyHoldsTheName, NotTaken };
    /// As handOverToRunningProgram(), asked only when a program holds the name; needs no more than a core
    /// application, so that a later start can ask before it makes anything of a window.
    static HandOver handOverIfRunning(const QList<QByteArray> &paths, const QVariantMap &platformData,
                                      const QDBusConnection &connection = QDBusConnection::sessionBus());

signals:
    /// A later start handed these paths over, the window already brought to the front: they are to be listed,
    /// the first of them shown.
    void openRequested(const QList<QByteArray> &paths);

public slots:
    // Named as the bus names them.
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData);
    Q_SCRIPTABLE void Open(const QStringList &uris, const QVariantMap &platformData);
    /// The program has no actions: every one is refused with an error.
    Q_SCRIPTABLE void ActivateAction(const QString &actionName, const QVariantList &parameter,
                                     const QVariantMap &platformData);

private:
    /// False, with an error for the caller, when there is no window to take the call.
    bool windowTakesCalls();
    void releaseName();

    QDBusConnection m_connection;
    QPointer<QWidget> m_window;
    bool m_registered = false;
};
