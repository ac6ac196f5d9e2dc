#pragma once

#include <QString>

// What the user is told when another program (the flashing tool, above all) holds a port.
QString port_in_use_message(const QString &device_name);

#ifndef Q_OS_WIN
// Tells other programs that this one is using a serial port, and finds out whether one of them
// already is, the way the flashing tool marks the port for its own runs: an exclusive advisory
// lock (flock) on the device node. Windows needs none: there the line opens its port for itself
// alone (device/windows_serial_line.cpp), which fails while another program has it open.
class PortClaim {
public:
    // Throws UserFacingError when another program holds the port. A port that cannot even be
    // looked at here is left to the open that follows, which says why in the system's words.
    explicit PortClaim(const QString &device_name);
    ~PortClaim();
    PortClaim(const PortClaim &) = delete;
    PortClaim &operator=(const PortClaim &) = delete;

private:
    int descriptor = -1;
};
#endif
