// The program's own start, as main() runs it (open_main_window), in a process of its own.
// Started by the bench driver; it reports when the shown window finished its first drain of the
// message queue, and how much memory the program then holds idle.

#include "app/recovery_tool_app.h"
#include "app/startup.h"
#include "startup_report.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    start_early_work();
    QApplication app(argc, argv);
    const std::unique_ptr<RecoveryToolApp> window = open_main_window();
    // The window drained once while it was being built, before show(); the first drain seen
    // from here is the first one of the shown window.
    QObject::connect(window.get(), &RecoveryToolApp::queue_drained, &app,
                     &report_started_then_idle_memory, Qt::SingleShotConnection);
    const int exit_code = QApplication::exec();
    // Ends the way the program does, without waiting for its background threads.
    std::fflush(nullptr);
    std::quick_exit(exit_code);
}
