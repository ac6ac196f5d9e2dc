// The program's own start, as main() runs it (open_main_window), in a process of its own.
// Started by the bench driver; it reports when its first event-loop tick after show() ran, the
// same moment as the bare window's, and how much memory the program then holds idle.

#include "app/recovery_tool_app.h"
#include "app/startup.h"
#include "startup_report.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    start_early_work();
    QApplication app(argc, argv);
    const std::unique_ptr<RecoveryToolApp> window = open_main_window();
    QTimer::singleShot(0, &report_started_then_idle_memory);
    const int exit_code = QApplication::exec();
    // Ends the way the program does, without waiting for its background threads.
    std::fflush(nullptr);
    std::quick_exit(exit_code);
}
