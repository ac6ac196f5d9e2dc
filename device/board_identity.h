#pragma once

#include "device/port_description.h"
#include "device/port_list.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The board an operation works on: the device name it is reached by and the USB serial number
// its port reported when the operation started. On the chip's USB Serial/JTAG the serial number
// is the chip's MAC address, so it tells boards of one kind apart and finds a board again under
// another name. A port without one (most USB bridges) is known by its name alone.
struct BoardIdentity {
    QString device_name{};
    QString serial_number{};
};

// Whether two device names reach one port: the same name as the system compares them (COM
// names regardless of case on Windows), or two paths that lead to one node, as a link in
// /dev/serial/by-id does.
bool same_device(const QString &first, const QString &second, PortPlatform platform);

// `device_name` with the serial number its port reports in `ports`; none when it is not listed.
BoardIdentity identify_board(const QString &device_name, const QList<PortDescription> &ports,
                             PortPlatform platform);

// Where a board with a serial number is among the ports listed now.
struct BoardWhereabouts {
    enum class Kind {
        Here,       // under the name it was reached by
        CameBackAs, // under `device_name`, a name of its own
        Replaced,   // gone, and a board with `serial_number` is under its name
        Away,       // not listed
    };
    Kind kind = Kind::Away;
    QString device_name{};
    QString serial_number{};
};
BoardWhereabouts locate_board(const BoardIdentity &board, const QList<PortDescription> &ports,
                              PortPlatform platform);

// The first two of `boards` that are one board: two names that reach one port, or one serial
// number under two names. None when each board is named once.
std::optional<std::pair<QString, QString>> board_named_twice(const QList<BoardIdentity> &boards,
                                                             PortPlatform platform);
