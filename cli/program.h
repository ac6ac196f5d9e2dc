#pragma once

#include "device/port_enumeration.h"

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
    std::function<void()> on_interrupt;
};

// The whole program but for its start and end: reads the command line, does what it asks and
// returns the exit status (see command_line.h).
int run_program(const QStringList &arguments, ProgramContext &context);
