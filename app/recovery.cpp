#include "app/recovery_tool_app.h"
#include "app/startup.h"
#include "device/program_exit.h"

#include <QApplication>

#ifdef Q_OS_WIN
#include "app/dpi_awareness.h"
#endif

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    declare_dpi_awareness();
#endif
    start_early_work();
    QApplication app(argc, argv);

    const std::unique_ptr<RecoveryToolApp> window = open_main_window();
    const int exit_code = QApplication::exec();

    // Closing the window ends the program, an operation in progress included.
    end_program(exit_code);
}
