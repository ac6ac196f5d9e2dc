#pragma once

#include "device/port_description.h"
#include "device/serial_line.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// The try-it mode's board (./dev.sh demo): a kestova one that is not there. Its port is listed as
// a board's is, yet no serial port stands behind it: the demo's stand-in flashing tool needs
// none, and the Tools menu reaches the board through make_simulated_board_line.
PortDescription simulated_board_port();

// A line that plays the board's side: it takes the reset and the console commands and tells of
// each on standard output (the demo's terminal). It answers no command. After a restart it
// prints a start-up shaped like a real board's: when the flash that the demo's stand-in tool
// wrote (flash.bin in $KESTOVA_FAKE_ESPTOOL_DIR) holds an app, its app names that app's
// version; otherwise only its ROM and bootloader speak, as on a board whose app keeps its
// console elsewhere.
std::unique_ptr<SerialLine> make_simulated_board_line();

// The version that the ESP-IDF app description of the app image at the start of
// `app_partition` names; nothing when no app image with a description is there (an erased or
// half-written slot).
std::optional<QString> app_version_in_partition(const QByteArray &app_partition);
