#include "ApplicationBus.h"
#include "ApplicationIcon.h"
#include "MainWindow.h"
#include "OlvoApplication.h"
#include "ProgramInfo.h"
#include "SystemDesktop.h"

#include <clocale>

int main(int argc, char *argv[])
{
    // Letter case and collation of paths follow the locale of the environment.
    std::setlocale(LC_ALL, "");
    const QVariantMap platformData = ApplicationBus::platformDataOfThisStart();
    OlvoApplication application(argc, argv);
    OlvoApplication::setApplicationName(ProgramInfo::applicationName());
    OlvoApplication::setApplicationVersion(QLatin1StringView(ProgramFileVersion));
    // The desktop entry's name, by which a Wayland desktop finds the window's icon and name.
    OlvoApplication::setDesktopFileName(ApplicationBus::ServiceName);
    OlvoApplication::setWindowIcon(applicationIcon());

    // A file manager's "Open with" hands the files over as arguments; Qt has taken its own options out.
    QList<QByteArray> handedOver;
    for (int argument = 1; argument < argc; ++argument)
        handedOver.append(QByteArray(argv[argument]));
    // One window on the desktop: a later start hands its files to the program running, if that answers.
    ApplicationBus bus;
    if (!bus.takeName() && ApplicationBus::handOverToRunningProgram(handedOver, platformData))
        return 0;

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
