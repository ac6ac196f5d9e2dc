#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class MessageQueue;
class RedirectText;

// Whether the device `device_name` names is attached right now: its node exists (Linux, macOS),
// or the system enumerates its COM name (Windows). The demo's simulated board always is.
bool device_node_present(const QString &device_name);

// What starts the work over: the window's control, or kestova-flash's command.
struct StartOver {
    QString control;
    QString command;
};

// The board's own USB interface leaves the bus whenever the flashing tool resets the chip and
// comes back a moment later under the same name. Before each run of the tool, this waits up to
// `patience` for the device to be there again, first telling `log_line` that it waits. Returns
// at once when it is there; throws UserFacingError when it does not come back, advising to
// replug the board and then start over (`start_over`, as the running program offers it).
void wait_for_device_node(const QString &device_name,
                          const std::function<void(const QString &line)> &log_line,
                          const StartOver &start_over,
                          std::chrono::milliseconds patience = std::chrono::seconds(5));

// Before each run of the tool in a recover or flash operation: the waiting line goes into the
// operation's log, and the failure, thrown as above, advises starting a recover over.
void wait_for_board_before_run(const QString &device_name, RedirectText &sink);

// Before the Tools menu's chip reading: the waiting line goes into the log; returns the message
// for the user when the board did not come back.
std::optional<QString> wait_for_board_before_chip_reading(const QString &device_name,
                                                          MessageQueue &queue);
