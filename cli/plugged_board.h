#pragma once

#include "device/board_identity.h"

#include <QList>

#include <functional>

// The boards plugged in now, each with the serial number its port reports, as a station sees
// them.
using PluggedBoardSource = std::function<QList<BoardIdentity>()>;
