#pragma once

#include "cli/plugged_board.h"
#include "device/access_rule.h"
#include "device/port_enumeration.h"
#include "device/port_watch.h"
#include "device/start_check.h"
#include "device/system_serial_line.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTextStream;

// What the program runs with besides its arguments; tests give their own.
struct ProgramContext {
    QTextStream &out;
    QTextStream &err;
    // Standard output is a terminal: progress is drawn in place there.
    bool out_is_terminal = false;
    // The terminal's width and height in characters; 0 when unknown.
    int terminal_columns = 0;
    int terminal_rows = 0;
    // The terminal moves the cursor as told (Windows: once asked to, which older ones refuse).
    bool terminal_draws_in_place = true;
    // Standard input is a terminal: someone is there to answer a question.
    bool in_is_terminal = false;
    // The next line typed on standard input, without its line break; nothing at its end.
    std::function<std::optional<QString>()> read_answer = []() -> std::optional<QString> {
        return std::nullopt;
    };
    PortSource port_source = enumerate_ports;
    // Set while boards are being written: what an interruption must do before the program ends.
    std::function<void()> on_interrupt{};
    // Set while a station runs: asked first when the user interrupts; true when it took the
    // interruption as "no new boards" and the program goes on.
    std::function<bool()> on_wind_down{};
    // Where the system creates the ports' device nodes, which a station watches.
    QString device_directory = SYSTEM_DEVICE_DIRECTORY;
    // The boards plugged in now, for a station; when unset, the ports that port_source lists
    // and the port list names after the board.
    PluggedBoardSource plugged_boards{};
    // The lines that the start check, info and the monitor open: the system's serial ports.
    SerialLineFactory serial_lines = make_system_serial_line;
    std::chrono::milliseconds start_listen_time = START_LISTEN_TIME;
    // Whether this user may open a port's device node (Linux; nothing elsewhere), which check
    // asks of the board's port.
    std::function<std::optional<bool>(const QString &)> may_open_port = may_open_device_node;
};

// The whole program but for its start and end: reads the command line, does what it asks and
// returns the exit status (see command_line.h).
int run_program(const QStringList &arguments, ProgramContext &context);

// main() once the application and the context are made: runs the program, ends it early when
// the user interrupts it (unless a station only winds down), and ends the process with the exit
// status, leaving no tool child and no private folder behind.
[[noreturn]] void run_to_the_end(const QStringList &arguments, ProgramContext &context);
