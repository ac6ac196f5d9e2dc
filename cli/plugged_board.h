#pragma once

#include <QList>
#include <QString>

#include <functional>

// A board plugged in, as a station sees it.
struct PluggedBoard {
    QString device_name;
    // The board's USB serial number (its MAC address); empty when the port reports none.
    QString serial_number;
};

using PluggedBoardSource = std::function<QList<PluggedBoard>()>;
