// The program's start-up as main.cpp does it, ending as soon as the main window has first been painted:
// bench_preview times it from the process's start.
#include "ApplicationIcon.h"
#include "MainWindow.h"
#include "OlvoApplication.h"
#include "ProgramInfo.h"
#include "SystemDesktop.h"

#include <QTextStream>
#include <QTimer>

#include <clocale>

namespace {

class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Once this paint is done, say so and end.
            QTimer::singleShot(0, [] {
                QTextStream(stdout) << "painted" << Qt::endl;
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    std::setlocale(LC_ALL, "");
    OlvoApplication application(argc, argv);
    OlvoApplication::setApplicationName(ProgramInfo::applicationName());
    OlvoApplication::setWindowIcon(applicationIcon());
    SystemDesktop desktop;
    MainWindow window(desktop);
    FirstPaint firstPaint;
    window.findChild<QWidget *>(QStringLiteral("preview"))->installEventFilter(&firstPaint);
    window.show();
    return OlvoApplication::exec();
}
