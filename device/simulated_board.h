#pragma once

#include "device/port_description.h"
#include "device/serial_line.h"

#include <memory>

// The try-it mode's board (./dev.sh demo): a kestova one that is not there. Its port is listed as
// a board's is, yet no serial port stands behind it: the demo's stand-in flashing tool needs
// none, and the Tools menu reaches the board through make_simulated_board_line.
PortDescription simulated_board_port();

// A line that plays the board's side: it takes the reset and the console commands and tells of
// each on standard output (the demo's terminal). It answers no command; after a restart its ROM
// prints its first lines, and its app keeps its console elsewhere.
std::unique_ptr<SerialLine> make_simulated_board_line();
