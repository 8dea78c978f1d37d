#include "ApplicationBus.h"
#include "ApplicationIcon.h"
#include "MainWindow.h"
#include "MainWindowLayout.h"
#include "OlvoApplication.h"
#include "ProgramInfo.h"
#include "SystemDesktop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QScopeGuard>

#include <clocale>

namespace {

/// A file manager's "Open with" hands the files over as arguments.
QList<QByteArray> argumentsOf(int argc, char *argv[])
{
    QList<QByteArray> arguments;
    for (int argument = 1; argument < argc; ++argument)
        arguments.append(QByteArray(argv[argument]));
    return arguments;
}

/// Hands the files to the program running, if one holds the name, before anything of a window is made:
/// a core application and a call, where the widgets' start (fonts, style, the display) would cost ten
/// times as much. A start given options goes the long way, as Qt takes its own out of the arguments first.
ApplicationBus::HandOver handOverBeforeStart(int &argc, char *argv[], const QVariantMap &platformData)
{
    for (int argument = 1; argument < argc; ++argument) {
        if (argv[argument][0] == '-')
            return ApplicationBus::HandOver::NobodyHoldsTheName;
    }
    const QCoreApplication core(argc, argv);
    // A connection of its own, gone with the core application: the session bus's shared connection, made
    // now, would hold back the calls to the window until this application's event loop ran, which it never
    // does.
    const QString name = u"hand-over"_qs;
    const auto disconnect = qScopeGuard([&] { QDBusConnection::disconnectFromBus(name); });
    return ApplicationBus::handOverIfRunning(
        argumentsOf(argc, argv), platformData,
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, name));
}

} // namespace

int main(int argc, char *argv[])
{
    // Letter case and collation of paths follow the locale of the environment.
    std::setlocale(LC_ALL, "");
    const QVariantMap platformData = ApplicationBus::platformDataOfThisStart();
    const ApplicationBus::HandOver early = handOverBeforeStart(argc, argv, platformData);
    if (early == ApplicationBus::HandOver::Taken)
        return 0;
    OlvoApplication application(argc, argv);
    OlvoApplication::setApplicationName(ProgramInfo::applicationName());
    OlvoApplication::setApplicationVersion(QLatin1StringView(ProgramFileVersion));
    // The desktop entry's name, by which a Wayland desktop finds the window's icon and name.
    OlvoApplication::setDesktopFileName(ApplicationBus::ServiceName);
    OlvoApplication::setWindowIcon(applicationIcon());

    // Qt has taken its own options out.
    const QList<QByteArray> handedOver = argumentsOf(argc, argv);
    // One window on the desktop: a later start hands its files to the program running, if that answers. A
    // program that took the name since the first question is asked now; one that did not answer then is
    // not asked again.
    ApplicationBus bus;
    if (!bus.takeName() && early == ApplicationBus::HandOver::NobodyHoldsTheName
        && ApplicationBus::handOverToRunningProgram(handedOver, platformData))
        return 0;

    // The quick-start picture's text is the costliest part of the window's first paint: not drawn where
    // photos were handed over, the first of which replaces it at once.
    if (!handedOver.isEmpty())
        MainWindowLayout::startBlankForPhotos();
    SystemDesktop desktop;
    MainWindow window(desktop);
    const FailureReporter showFailure = [&window](const QString &message) {
        window.showFailure(message);
    };
    application.setFailureReporter(showFailure);
    application.setFileOpenHandler([&](const QList<QByteArray> &paths) {
        runGuarded(showFailure, [&] { window.addDroppedFiles(paths); });
    });
    window.show();
    bus.setWindow(&window);
    QObject::connect(&bus, &ApplicationBus::openRequested, &window, [&](const QList<QByteArray> &paths) {
        runGuarded(showFailure, [&] { window.openFromAnotherStart(paths); });
    });
    runGuarded(showFailure, [&] { window.openAtStart(handedOver); });
    return OlvoApplication::exec();
}
