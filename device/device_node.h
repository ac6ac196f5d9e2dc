#pragma once

#include "device/board_identity.h"
#include "device/port_enumeration.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class MessageQueue;
class RedirectText;

// Whether the device `device_name` names is attached right now: its node exists (Linux, macOS),
// or the system enumerates its COM name (Windows). The demo's simulated board always is.
bool device_node_present(const QString &device_name);

// Where `board` is now. A board with a serial number is looked for among the listed ports alone
// (the system lists a port once its node is there); one without, by its name alone, as Here or
// Away, and `ports` is not asked.
BoardWhereabouts board_whereabouts(const BoardIdentity &board, const PortSource &ports);

// The log's line for a board reached by another name than before, `device_name`.
QString came_back_line(const QString &device_name);

// What starts the work over: the window's control, or kestova-flash's command.
struct StartOver {
    QString control;
    QString command;
};

// The board's own USB interface leaves the bus whenever the flashing tool resets the chip and
// comes back a moment later, as a rule under the same name; under another when something still
// holds the old node. Before each run of the tool, this waits up to `patience` for `board` to be
// there again, first telling `log_line` that it waits, and returns the name it is reached by
// now. A board with a serial number is looked for among `ports` by it: found under another name,
// the wait says so in the log and returns that name; another board under its name ends the
// wait at once. A board without one is looked for by its name alone, and `ports` is not asked.
// Throws UserFacingError when the board does not come back or another is in its place, advising
// what to do and then to start over (`start_over`, as the running program offers it).
QString wait_for_device_node(const BoardIdentity &board, const PortSource &ports,
                             const std::function<void(const QString &line)> &log_line,
                             const StartOver &start_over,
                             std::chrono::milliseconds patience = std::chrono::seconds(5));

// Before each run of the tool in a recover or flash operation: the lines go into the
// operation's log, the failure, thrown as above, advises starting a recover over, and `board`
// takes the name the board is reached by now.
void wait_for_board_before_run(BoardIdentity &board, const PortSource &ports, RedirectText &sink);

// Before the Tools menu's chip reading: the waiting line goes into the log; returns the message
// for the user when the board did not come back.
std::optional<QString> wait_for_board_before_chip_reading(const QString &device_name,
                                                          MessageQueue &queue);
