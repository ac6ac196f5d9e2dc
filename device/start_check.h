#pragma once

#include "device/serial_line.h"
#include "device/startup_reading.h"

#include <QString>

#include <chrono>

// How long the board gets to tell how its start-up went, counted from the open.
inline constexpr std::chrono::milliseconds START_LISTEN_TIME = std::chrono::seconds(10);

// Where and for how long the check after a write listens.
struct StartCheckSettings {
    SerialLineFactory lines;
    std::chrono::milliseconds listen = START_LISTEN_TIME;
};

struct StartCheckOutcome {
    StartupVerdict verdict;
    // What the board said, as it arrived (colour codes and all), up to a limit.
    QString transcript;
    // Why nothing could be heard when the port could not be opened or the board not restarted,
    // in the system's words; empty otherwise.
    QString failure;
};

// Opens `port` without restarting the board on the way in or out (a BoardLine), waiting while
// the port is away (the flashing tool's own reset takes the board off the bus for a moment),
// restarts the board through it and reads its start-up until a verdict or the listening time is
// over. A verdict of Started waits a moment longer, for a panic right after the start. Blocks
// its thread for up to `settings.listen`; never throws.
StartCheckOutcome check_board_start(const StartCheckSettings &settings, const QString &port);
