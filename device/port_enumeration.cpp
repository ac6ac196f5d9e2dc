#include "device/port_enumeration.h"

#include "device/port_list.h"

#include <QSerialPortInfo>

#include <future>
#include <mutex>

// Where QSerialPortInfo takes its texts from, which decides what the port menu shows:
//
// - Linux: through udev, description() is the USB product string (ID_MODEL, underscores turned
//   into spaces) and manufacturer() the USB vendor string (ID_VENDOR); without udev the same
//   strings come from the USB device's "product" and "manufacturer" files in sysfs. Built-in
//   UARTs (/dev/ttyS*) come without texts or ids.
// - Windows: description() is the driver's device description ("USB Serial Device", without the
//   "(COM5)" that Device Manager appends) and manufacturer() the driver's manufacturer
//   ("Microsoft" for the in-box CDC driver). The ids are parsed from the device instance path,
//   which for PCI serial cards holds VEN_/DEV_ ids as well, so such a card counts as USB too.
// - macOS: description() is the registry's product name (USB product string, or the Bluetooth
//   name) and manufacturer() the USB vendor string; every port is reported twice, as its
//   call-out node /dev/cu.* and its dial-in node /dev/tty.*.
//
// Qt has no field for the hardware identification or for a USB product text of its own.

namespace {

// The device name the port is opened by: the bare "COM5" on Windows, where portName() is the
// name and systemLocation() the "\\.\COM5" namespace path; the full node path elsewhere, where
// portName() drops the "/dev/" that the port filter and the flashing tool need.
QString device_name(const QSerialPortInfo &info)
{
#ifdef Q_OS_WIN
    return info.portName();
#else
    return info.systemLocation();
#endif
}

// Composed in the form users know from other serial tools ("USB VID:PID=303A:1001 SER=..."),
// and only for ports that carry both USB ids; other ports have none.
QString hardware_id(const QSerialPortInfo &info)
{
    if (!info.hasVendorIdentifier() || !info.hasProductIdentifier())
        return {};
    QString id =
        QStringLiteral("USB ") + vid_pid_text(info.vendorIdentifier(), info.productIdentifier());
    if (!info.serialNumber().isEmpty())
        id += QStringLiteral(" SER=") + info.serialNumber();
    return id;
}

PortDescription describe(const QSerialPortInfo &info)
{
    PortDescription port;
    port.device_name = device_name(info);
    port.description = info.description();
    port.hardware_id = hardware_id(info);
    port.usb_manufacturer = info.manufacturer();
    // The USB product string is already the description on Linux and macOS, and Windows does
    // not report it; repeating the description here would print every name twice.
    if (info.hasVendorIdentifier())
        port.vendor_id = info.vendorIdentifier();
    if (info.hasProductIdentifier())
        port.product_id = info.productIdentifier();
    return port;
}

QList<PortDescription> ask_the_system()
{
    QList<PortDescription> ports;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        ports.append(describe(info));
    return ports;
}

std::mutex early_enumeration_mutex;
std::future<QList<PortDescription>> early_enumeration;

} // namespace

QList<PortDescription> enumerate_ports()
{
    {
        const std::lock_guard lock(early_enumeration_mutex);
        if (early_enumeration.valid())
            return early_enumeration.get();
    }
    return ask_the_system();
}

void begin_enumerating_ports()
{
    const std::lock_guard lock(early_enumeration_mutex);
    early_enumeration = std::async(std::launch::async, ask_the_system);
}
