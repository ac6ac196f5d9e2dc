#pragma once

#include "device/port_description.h"

#include <QList>

#include <functional>

// The serial ports the system knows of right now, in the system's own order. A system that
// cannot be asked yields an empty list rather than a failure, so a refresh never fails.
QList<PortDescription> enumerate_ports();

// Anything that lists ports the way enumerate_ports does.
using PortSource = std::function<QList<PortDescription>()>;
