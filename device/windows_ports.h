#pragma once

#include "device/windows_port_properties.h"

#include <QList>

// The properties of every present device of the Ports class and of the COM port interface, each
// device once, in SetupAPI's order, then the ports that only the serial device map names, with
// their names alone. Windows only; a system that cannot be asked yields none.
QList<WindowsPortProperties> read_windows_ports();
