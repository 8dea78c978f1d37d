// The least a Qt Widgets window takes to start on this machine: a main window of the program's size with a
// menu bar and a line of text, nothing else. bench_realwindow starts it as it starts the program, so that
// the program's start-up is read beside the floor that Qt and the system set. With "--costs" it says on
// its standard output what the parts of Qt's own start took, in milliseconds from the process's main(),
// each part begun by hand in turn, and ends once the window is painted.
#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QInputMethod>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QTextStream>
#include <QTimer>

#include <cstring>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    const bool costs = argc > 1 && std::strcmp(argv[argc - 1], "--costs") == 0;
    QTextStream out(stdout);
    double last = 0;
    const auto part = [&](const char *name) {
        const double now = double(sinceMain.nsecsElapsed()) / 1e6;
        if (costs)
            out << name << ' ' << now - last << Qt::endl;
        last = now;
    };
    // The platform plugin, the connection to the display, the platform theme and the input context.
    QApplication application(argc, argv);
    part("application");
    if (costs) {
        QFontDatabase::families();
        part("font-database");
        QApplication::style();
        part("style");
        QGuiApplication::inputMethod()->locale();
        part("input-method");
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Qt window"));
    window.menuBar()->addMenu(QStringLiteral("List"));
    window.setCentralWidget(new QLabel(QStringLiteral("A window and a line of text"), &window));
    window.resize(884, 585);
    part("window");
    window.show();
    part("shown");
    if (costs)
        QTimer::singleShot(0, [&] {
            part("first-turn");
            QCoreApplication::quit();
        });
    return QApplication::exec();
}
