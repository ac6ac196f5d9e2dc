#pragma once

#include "device/serial_line.h"

#include <memory>

// A line on one of the system's serial ports, through Qt SerialPort. Its open fails while another
// program (the flashing tool, above all) is using the port, rather than disturbing that program.
std::unique_ptr<SerialLine> make_system_serial_line();
