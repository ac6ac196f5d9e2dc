// The contender of the start-up figures: the least a Qt Widgets program does to put a window of
// the main window's size on screen. Started by the bench driver; it reports when its first
// event-loop tick after show() ran and how much memory it then holds idle.

#include "startup_report.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(700, 400);
    window.show();
    QTimer::singleShot(0, &report_started_then_idle_memory);
    return QApplication::exec();
}
