#pragma once

#include "device/board_identity.h"
#include "device/port_enumeration.h"
#include "device/serial_line.h"
#include "device/startup_reading.h"

#include <QDeadlineTimer>
#include <QString>

#include <chrono>

// How long the board gets to tell how its start-up went, counted from the open.
inline constexpr std::chrono::milliseconds START_LISTEN_TIME = std::chrono::seconds(10);

// Where and for how long the check after a write listens.
struct StartCheckSettings {
    SerialLineFactory lines;
    std::chrono::milliseconds listen = START_LISTEN_TIME;
};

class BoardLine;

struct StartCheckOutcome {
    StartupVerdict verdict;
    // What the board said, as it arrived (colour codes and all), up to a limit.
    QString transcript;
    // Why nothing could be heard when the board was not found, the port could not be opened or
    // the board not restarted; empty otherwise.
    QString failure;
    // The name the board was listened to on, which is another than before when it came back
    // under a name of its own; empty when it was not found.
    QString device_name;
};

// Finds `board` again as the wait before a tool run does (by its serial number among `ports`
// when it has one: the flashing tool's own reset takes it off the bus for a moment, and it may
// come back under another name), opens its port without restarting the board on the way in or
// out (a BoardLine), restarts the board through it and reads its start-up until a verdict or the
// listening time is over. Another board in its place is never opened. A verdict of Started waits
// a moment longer, for a panic right after the start. Blocks its thread for up to
// `settings.listen`; never throws.
StartCheckOutcome check_board_start(const StartCheckSettings &settings, const BoardIdentity &board,
                                    const PortSource &ports);

// The listening part of the check, on a port already open: restarts the board through `line`,
// reads its start-up until a verdict (Started waits a moment longer) or `deadline`, and closes
// the line. Sets the outcome's verdict, transcript and, when the board could not be restarted
// or its port went away, failure. Never throws.
void hear_start_up(BoardLine &line, const QDeadlineTimer &deadline, StartCheckOutcome &outcome);

// The log's line for a start check that decided nothing: the board said nothing that could be
// heard, or it spoke (its ROM and bootloader, say) but named no version. Neither is a failure:
// firmware may keep its console elsewhere.
QString undecided_start_line(const StartCheckOutcome &outcome);
