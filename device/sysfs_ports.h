#pragma once

#include "device/port_description.h"

#include <QList>
#include <QString>

// Where Linux lists every terminal it has, each entry a link into its device tree.
inline const QString SYSFS_TTY_CLASS_DIRECTORY = QStringLiteral("/sys/class/tty");

// The serial ports of a Linux system, read straight from sysfs: the terminals that QSerialPortInfo
// lists through udev, named by their node in `device_directory`, each with the texts and ids of
// the USB device it belongs to, in the order of their device paths. A test hands in folders of
// its own; a folder that cannot be read yields no ports.
QList<PortDescription> read_sysfs_ports(const QString &tty_class_directory,
                                        const QString &device_directory);
