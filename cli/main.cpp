// kestova-flash: the window's operations without a window, on several boards at once, for
// scripts, repair benches and production lines.

#include "cli/command_line.h"
#include "cli/program.h"
#include "core/diagnostics.h"
#include "core/translations.h"
#include "core/version.h"
#include "device/frontend.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <optional>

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

bool input_is_terminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stdin)) != 0;
#else
    return ::isatty(STDIN_FILENO) != 0;
#endif
}

struct TerminalSize {
    int columns = 0;
    int rows = 0;
};

TerminalSize terminal_size()
{
#ifdef Q_OS_WIN
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info))
        return {info.srWindow.Right - info.srWindow.Left + 1,
                info.srWindow.Bottom - info.srWindow.Top + 1};
    return {};
#else
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0)
        return {};
    return {size.ws_col, size.ws_row};
#endif
}

// The console as the live lines need it: cursor movement by escape sequences, and UTF-8 for
// the ports' and the messages' non-ASCII letters. Windows consoles before Windows 10 1511
// refuse the first; the lines are then plain.
bool prepare_console()
{
#ifdef Q_OS_WIN
#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
    constexpr DWORD ENABLE_VIRTUAL_TERMINAL_PROCESSING = 0x0004;
#endif
    const bool utf8 = SetConsoleOutputCP(CP_UTF8) != 0;
    const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    return utf8 && GetConsoleMode(console, &mode) &&
           SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
#else
    return true;
#endif
}

std::optional<QString> read_line(QTextStream &in)
{
    QString line;
    if (!in.readLineInto(&line))
        return std::nullopt;
    return line;
}

} // namespace

int main(int argc, char *argv[])
{
#ifndef Q_OS_WIN
    // A reader of the output that goes away (kestova-flash ... | head) must not end the run
    // in the middle of a write: the write fails instead, and the boards are written to the end.
    ::signal(SIGPIPE, SIG_IGN);
#endif
    QCoreApplication app(argc, argv);
    set_frontend(Frontend::CommandLine);
    QCoreApplication::setApplicationName(QStringLiteral("kestova-flash"));
    QCoreApplication::setApplicationVersion(QLatin1String(KESTOVA_VERSION));
    install_translations();
    // Standard output is for the results alone, --json's in particular.
    send_diagnostics_to_standard_error();

    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);
    const TerminalSize size = terminal_size();
    const bool out_is_terminal = output_is_terminal();
    ProgramContext context{
        .out = out,
        .err = err,
        .out_is_terminal = out_is_terminal,
        .terminal_columns = size.columns,
        .terminal_rows = size.rows,
        .terminal_draws_in_place = out_is_terminal && prepare_console(),
        .in_is_terminal = input_is_terminal(),
        .read_answer = [&in] { return read_line(in); },
        .port_source = enumerate_ports,
        .on_interrupt = {},
    };
    run_to_the_end(QCoreApplication::arguments(), context);
}
