#include "device/windows_port_properties.h"

#include "device/port_list.h"

#include <QRegularExpression>

namespace {

// "VID_303A&PID_1001" in a USB id, "VID_0403+PID_6001" in an FTDI bus id.
std::optional<std::pair<quint16, quint16>> usb_ids_in(const QString &id)
{
    static const QRegularExpression pattern(QStringLiteral("VID_([0-9A-F]{4}).PID_([0-9A-F]{4})"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(id);
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair{static_cast<quint16>(match.captured(1).toUInt(nullptr, 16)),
                     static_cast<quint16>(match.captured(2).toUInt(nullptr, 16))};
}

// The USB serial number that ends a USB device's instance id ("USB\VID_303A&PID_1001\<serial>").
// Windows makes up the last part for a device that reports no serial number, and for each
// interface of a composite device ("USB\VID_303A&PID_1001&MI_00\6&2C1F3B7&0&0000"); a made-up
// part always holds an '&', which a serial number Windows accepts never does.
QString usb_serial_number_in(const QString &instance_id)
{
    if (!instance_id.startsWith(QStringLiteral("USB\\"), Qt::CaseInsensitive))
        return {};
    const QStringList parts = instance_id.split(QLatin1Char('\\'));
    if (parts.size() != 3 || parts[2].contains(QLatin1Char('&')))
        return {};
    return parts[2].simplified();
}

// The driver's description names the kind of device, and the friendly name adds " (COM5)" to it;
// the friendly name stands in only where the driver wrote no description.
QString description_of(const WindowsPortProperties &properties)
{
    if (!properties.device_description.trimmed().isEmpty())
        return properties.device_description;
    QString name = properties.friendly_name;
    const QString suffix = QStringLiteral(" (%1)").arg(properties.port_name.trimmed());
    if (name.endsWith(suffix, Qt::CaseInsensitive))
        name.chop(suffix.size());
    return name;
}

} // namespace

std::optional<PortDescription> describe_windows_port(const WindowsPortProperties &properties)
{
    const QString name = properties.port_name.trimmed();
    // The Ports class holds printer ports too; the device layer opens serial ports only.
    if (name.isEmpty() || name.startsWith(QStringLiteral("LPT"), Qt::CaseInsensitive))
        return std::nullopt;

    PortDescription port;
    port.device_name = name;
    port.description = description_of(properties);
    port.usb_manufacturer = properties.manufacturer;
    // Repeating the description as the product would print every name twice.
    if (properties.bus_reported_description.trimmed().compare(port.description.trimmed(),
                                                              Qt::CaseInsensitive) != 0)
        port.usb_product = properties.bus_reported_description;

    // The ids are read from the hardware ids, then from the instance ids: a port of a driver's
    // own bus ("FTDIBUS\COMPORT&VID_0403&PID_6001") has them there, its USB parent always does.
    // Only USB ids count: a serial card's PCI ids (VEN_, DEV_) say nothing of USB.
    QStringList ids = properties.hardware_ids;
    ids << properties.instance_id << properties.parent_instance_id;
    for (const QString &id : std::as_const(ids)) {
        if (const auto usb_ids = usb_ids_in(id)) {
            port.vendor_id = usb_ids->first;
            port.product_id = usb_ids->second;
            break;
        }
    }

    // The serial number is the port's own instance id's for a plain USB device; for one interface
    // of a composite device (the chip's USB Serial/JTAG) or a port on a driver's own bus, it is on
    // the USB device above it.
    port.serial_number = usb_serial_number_in(properties.instance_id);
    if (port.serial_number.isEmpty())
        port.serial_number = usb_serial_number_in(properties.parent_instance_id);

    port.hardware_id = usb_hardware_id(port, port.serial_number);
    if (port.hardware_id.isEmpty() && !properties.hardware_ids.isEmpty())
        port.hardware_id = properties.hardware_ids.first();
    return port;
}
