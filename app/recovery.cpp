#include "app/recovery_tool_app.h"
#include "app/startup.h"

#include <QApplication>

#ifdef Q_OS_WIN
#include "app/dpi_awareness.h"
#endif

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    declare_dpi_awareness();
#endif
    QApplication app(argc, argv);

    const std::unique_ptr<RecoveryToolApp> window = open_main_window();
    const int exit_code = QApplication::exec();

    // Background work is abandoned, not waited for: end the process without running static
    // destructors underneath threads that may still be using the network or the queue.
    std::fflush(nullptr);
    std::quick_exit(exit_code);
}
