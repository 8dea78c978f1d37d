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
    OlvoApplication application(argc, argv);
    OlvoApplication::setApplicationName(ProgramInfo::applicationName());
    OlvoApplication::setApplicationVersion(QLatin1StringView(ProgramFileVersion));
    OlvoApplication::setWindowIcon(applicationIcon());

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
    // A file manager's "Open with" hands the files over as arguments; Qt has taken its own options out.
    QList<QByteArray> handedOver;
    for (int argument = 1; argument < argc; ++argument)
        handedOver.append(QByteArray(argv[argument]));
    runGuarded(showFailure, [&] { window.openAtStart(handedOver); });
    return OlvoApplication::exec();
}
