#pragma once

#include "device/serial_line.h"

#include <QString>

#include <chrono>
#include <optional>

// How long the console gets to answer once the command has been sent and the short pause after
// it is over.
inline constexpr std::chrono::milliseconds COMMAND_TIMEOUT = std::chrono::seconds(2);

// Sends `command`, followed by "\r\n" and encoded as UTF-8, to the firmware's console on `port`
// (a line from `lines`, opened and closed here as a BoardLine, never restarting the board), and
// returns its answer decoded as UTF-8 with invalid sequences replaced; nothing when any step fails.
// The answer is what waits 0.1 s after the write, taken at once; when nothing waits by then,
// whatever comes until 1024 bytes have arrived or `timeout` has run out. Blocks its thread for that
// long.
std::optional<QString> run_serial_command(const SerialLineFactory &lines, const QString &port,
                                          const QString &command, qint32 baud = DEVICE_BAUD,
                                          std::chrono::milliseconds timeout = COMMAND_TIMEOUT);

// The same on the system's own serial ports.
std::optional<QString> run_serial_command(const QString &port, const QString &command,
                                          qint32 baud = DEVICE_BAUD,
                                          std::chrono::milliseconds timeout = COMMAND_TIMEOUT);
