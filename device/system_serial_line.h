#pragma once

#include "device/serial_line.h"

#include <memory>

// A line on one of the system's serial ports: through Qt SerialPort
// (device/system_serial_line.cpp), on Windows through the system's own API
// (device/windows_serial_line.cpp). Its open fails while another program (the flashing tool,
// above all) is using the port, rather than disturbing that program.
std::unique_ptr<SerialLine> make_system_serial_line();
