#pragma once

#include "device/port_description.h"

#include <QList>

#include <functional>

// The serial ports the system knows of right now, in the system's own order. A system that
// cannot be asked yields an empty list rather than a failure, so a refresh never fails.
QList<PortDescription> enumerate_ports();

// Starts an enumeration on a thread of its own, whose result the next enumerate_ports() call
// returns instead of asking the system itself. main() calls it first thing, so that the ports
// are known by the time the window lists them, with no wait on the window thread. On Linux,
// where the enumeration is cheaper than a thread, it does nothing.
void begin_enumerating_ports();

// Anything that lists ports the way enumerate_ports does.
using PortSource = std::function<QList<PortDescription>()>;
