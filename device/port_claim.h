#pragma once

#include <QString>

// Tells other programs that this one is using a serial port, and finds out whether one of them
// already is, the way the flashing tool marks the port for its own runs: an exclusive advisory
// lock (flock) on the device node. Windows hands a port to one program at a time by itself, so
// there a claim holds nothing.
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
