#include "device/port_enumeration.h"

#include "device/port_list.h"

#include "core/background_thread.h"

#if defined(Q_OS_LINUX)
#include "device/port_watch.h"
#include "device/sysfs_ports.h"
#elif defined(Q_OS_WIN)
#include "device/windows_ports.h"
#else
#include <QSerialPortInfo>
#endif

#include <future>
#include <mutex>

// Where the ports' texts come from, which decides what the port menu shows:
//
// - Linux: read from sysfs (device/sysfs_ports.cpp) rather than through QSerialPortInfo, whose
//   libudev took 15 ms and 8,900 system calls to enumerate a machine with one serial port among
//   68 terminals, at start-up and again on every change under /dev (sysfs: 0.1 ms, 19 calls).
//   The terminals listed are the ones QSerialPortInfo lists through udev, in the same order. The
//   description is the USB device's "product" string and the manufacturer its "manufacturer"
//   string, as the device wrote them but for characters that do not print; through udev
//   (ID_MODEL, ID_VENDOR) they had every character outside udev's safe set as a space ("USB JTAG
//   serial debug unit"), and the hex ids in place of strings the device lacks. Built-in UARTs
//   (/dev/ttyS*) come without texts or ids.
// - Windows: read through SetupAPI (device/windows_ports.cpp) and turned into a port by one rule
//   (device/windows_port_properties.cpp): the description is the driver's device description
//   ("USB Serial Device", without the "(COM5)" that Device Manager appends), the manufacturer the
//   driver's ("Microsoft" for the in-box CDC driver), the product the text the USB device
//   reported, the ids and the serial number from the hardware and instance ids.
// - macOS: description() is the registry's product name (USB product string, or the Bluetooth
//   name) and manufacturer() the USB vendor string; every port is reported twice, as its
//   call-out node /dev/cu.* and its dial-in node /dev/tty.*.
//
// On macOS Qt has no field for the hardware identification or for a USB product text of its own.

namespace {

#if defined(Q_OS_LINUX)
QList<PortDescription> ask_the_system()
{
    return read_sysfs_ports(SYSFS_TTY_CLASS_DIRECTORY, SYSTEM_DEVICE_DIRECTORY);
}
#elif defined(Q_OS_WIN)
QList<PortDescription> ask_the_system()
{
    QList<PortDescription> ports;
    const QList<WindowsPortProperties> devices = read_windows_ports();
    for (const WindowsPortProperties &device : devices) {
        if (const auto port = describe_windows_port(device))
            ports.append(*port);
    }
    return ports;
}
#else
PortDescription describe(const QSerialPortInfo &info)
{
    PortDescription port;
    // The full node path: portName() drops the "/dev/" that the port filter and the flashing
    // tool need.
    port.device_name = info.systemLocation();
    port.description = info.description();
    port.usb_manufacturer = info.manufacturer();
    // The USB product string is already the description on macOS; repeating it here would print
    // every name twice.
    if (info.hasVendorIdentifier())
        port.vendor_id = info.vendorIdentifier();
    if (info.hasProductIdentifier())
        port.product_id = info.productIdentifier();
    port.serial_number = info.serialNumber().simplified();
    port.hardware_id = usb_hardware_id(port, port.serial_number);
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
#endif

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
    // On Linux, reading sysfs takes the window thread 0.1 to 0.5 ms; a thread of its own for it
    // made the window's first tick later (1.81 against 1.94 times a bare window's start-up), as
    // it competed with QApplication for the processor.
#ifndef Q_OS_LINUX
    const std::lock_guard lock(early_enumeration_mutex);
    early_enumeration = start_background_task(ask_the_system);
#endif
}
