#pragma once

#include "device/serial_line.h"

#include <QString>

// Restarts the device on `port` through the control lines of a line from `lines`: after the
// open (which leaves DTR and RTS active), the reset pulse below, then the close. Throws
// UserFacingError, with the system's text, when the port cannot be opened or its lines cannot be
// set.
void reset_device(const SerialLineFactory &lines, const QString &port);

// The reset pulse on a line that is open: DTR inactive, RTS active, 0.1 s, RTS inactive. Blocks
// its thread for the 0.1 s.
void pulse_reset(SerialLine &line);
