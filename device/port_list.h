#pragma once

#include "device/port_description.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Windows names its ports COM1, COM2, ... and hides what is attached behind them; every other
// system names the device node, so the two are filtered differently.
enum class PortPlatform { Windows, Other };

// The port menu's contents: the display names in enumeration order, which device each display
// name stands for, and the USB serial number of each listed device that reports one.
struct PortList {
    QStringList display_names{};
    QHash<QString, QString> port_map{};
    QHash<QString, QString> serial_numbers{};
};

// Keeps the ports a board can be reached through and names each after what is attached,
// the maker's own board as "kestova one".
PortList build_port_list(const QList<PortDescription> &ports, PortPlatform platform);

// The devices of the listed ports that are named after the maker's board, in list order.
QStringList board_devices(const PortList &list);

// The USB serial number of a listed device; empty when it reports none or is not listed.
QString serial_number_of(const PortList &list, const QString &device);

// "VID:PID=303A:1001": the form in which both USB ids appear in port names and hardware ids.
QString vid_pid_text(quint16 vendor_id, quint16 product_id);

// "USB VID:PID=303A:1001 SER=...", the form users know from other serial tools, for a port whose
// description carries both USB ids; empty for any other port.
QString usb_hardware_id(const PortDescription &port, const QString &serial_number);

// The port menu's only entry when no port was kept.
QString no_devices_text(PortPlatform platform);

PortPlatform current_port_platform();
