// The peer of the start-up benchmark: a plain Qt main window with a menu
// bar, a tool bar and a status bar. It prints "ready" once its window is
// shown and its first paint is done, and ends when its input closes.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("&File")->addAction("E&xit", &app, &QApplication::quit);
    window.addToolBar("Tools")->addAction("Open");
    window.statusBar()->showMessage("Ready");
    window.resize(1024, 700);
    window.show();
    QTimer::singleShot(0, [&] {
        window.repaint();
        std::printf("ready\n");
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, &QApplication::quit);
    return app.exec();
}
