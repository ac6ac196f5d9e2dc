#pragma once

#include "device/port_enumeration.h"
#include "device/start_check.h"
#include "device/system_serial_line.h"

#include <QStringList>

#include <functional>

class QTextStream;

// What the program runs with besides its arguments; tests give their own.
struct ProgramContext {
    QTextStream &out;
    QTextStream &err;
    // Standard output is a terminal: progress is drawn in place there.
    bool out_is_terminal = false;
    // The terminal's width in characters; 0 when unknown.
    int terminal_columns = 0;
    PortSource port_source = enumerate_ports;
    // Set while boards are being written: what an interruption must do before the program ends.
    std::function<void()> on_interrupt;
    // The lines that the start check and the monitor open: the system's serial ports.
    SerialLineFactory serial_lines = make_system_serial_line;
    std::chrono::milliseconds start_listen_time = START_LISTEN_TIME;
};

// The whole program but for its start and end: reads the command line, does what it asks and
// returns the exit status (see command_line.h).
int run_program(const QStringList &arguments, ProgramContext &context);
