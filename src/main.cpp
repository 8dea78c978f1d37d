#include "ApplicationIcon.h"
#include "OlvoApplication.h"
#include "ProgramInfo.h"
#include "SystemDesktop.h"
#include "UnitPrinc.h"

#include <clocale>

int main(int argc, char *argv[])
{
    // Letter case and collation of paths follow the locale of the environment.
    std::setlocale(LC_ALL, "");
    OlvoApplication application(argc, argv);
    OlvoApplication::setApplicationName(InfoPrograma[0]);
    OlvoApplication::setApplicationVersion(QString::fromLatin1(ProgramFileVersion));
    OlvoApplication::setWindowIcon(applicationIcon());

    SystemDesktop desktop;
    TfrmOlvoRenomeia frmOlvoRenomeia(desktop);
    application.setFailureReporter([&frmOlvoRenomeia](const QString &message) {
        frmOlvoRenomeia.ApplicationProperties1Exception(message);
    });
    application.setFileOpenHandler([&frmOlvoRenomeia](const QList<QByteArray> &paths) {
        runGuarded([&frmOlvoRenomeia](
                       const QString &message) { frmOlvoRenomeia.ApplicationProperties1Exception(message); },
                   [&] { frmOlvoRenomeia.FormDropFiles(paths); });
    });
    frmOlvoRenomeia.show();
    return OlvoApplication::exec();
}
