// The least a Qt Widgets window takes to start on this machine: a main window of the program's size with a
// menu bar and a line of text, nothing else. bench_realwindow starts it as it starts the program, so that
// the program's start-up is read beside the floor that Qt and the system set.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Qt window"));
    window.menuBar()->addMenu(QStringLiteral("List"));
    window.setCentralWidget(new QLabel(QStringLiteral("A window and a line of text"), &window));
    window.resize(884, 585);
    window.show();
    return QApplication::exec();
}
