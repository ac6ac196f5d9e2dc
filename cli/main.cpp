// kestova-flash: the window's operations without a window, on several boards at once, for
// scripts, repair benches and production lines.

#include "cli/command_line.h"
#include "cli/program.h"
#include "core/translations.h"
#include "core/version.h"
#include "device/frontend.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

bool output_is_terminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stdout)) != 0;
#else
    return ::isatty(STDOUT_FILENO) != 0;
#endif
}

int terminal_columns()
{
#ifdef Q_OS_WIN
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info))
        return info.srWindow.Right - info.srWindow.Left + 1;
    return 0;
#else
    winsize size{};
    return ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    set_frontend(Frontend::CommandLine);
    QCoreApplication::setApplicationName(QStringLiteral("kestova-flash"));
    QCoreApplication::setApplicationVersion(QLatin1String(KESTOVA_VERSION));
    install_translations();

    QTextStream out(stdout);
    QTextStream err(stderr);
    ProgramContext context{out, err, output_is_terminal(), terminal_columns(), enumerate_ports, {}};
    run_to_the_end(QCoreApplication::arguments(), context);
}
