#include "device/port_list.h"

#include "core/outside_text.h"

#include <QCoreApplication>

namespace {

// The chip's built-in USB Serial/JTAG interface; every board of ours enumerates with it.
constexpr quint16 KESTOVA_ONE_VENDOR_ID = 0x303A;
constexpr quint16 KESTOVA_ONE_PRODUCT_ID = 0x1001;
const QString BOARD_NAME = QStringLiteral("kestova one");

QString trimmed_description(const PortDescription &port)
{
    const QString description = port.description.trimmed();
    return description.isEmpty() ? QCoreApplication::translate("PortList", "Unknown Device")
                                 : description;
}

// A COM port says little about itself, so any hint of USB in its ids or texts will do.
bool is_usb_com_port(const PortDescription &port)
{
    if (!port.device_name.startsWith(QStringLiteral("COM"), Qt::CaseInsensitive))
        return false;
    if (port.vendor_id)
        return true;
    const QString usb = QStringLiteral("usb");
    for (const QString *text :
         {&port.hardware_id, &port.description, &port.usb_product, &port.usb_manufacturer}) {
        if (text->toLower().contains(usb))
            return true;
    }
    return false;
}

// Other systems name USB serial devices by their node, so the node alone decides; built-in
// UARTs such as /dev/ttyS0 and macOS dial-in nodes (/dev/tty.usb...) stay out.
bool is_usb_device_node(const PortDescription &port)
{
    static const QStringList prefixes = {
        QStringLiteral("/dev/ttyUSB"),
        QStringLiteral("/dev/ttyACM"),
        QStringLiteral("/dev/cu.usb"),
        QStringLiteral("/dev/serial"),
    };
    for (const QString &prefix : prefixes) {
        if (port.device_name.startsWith(prefix))
            return true;
    }
    return false;
}

bool is_listed(const PortDescription &port, PortPlatform platform)
{
    return platform == PortPlatform::Windows ? is_usb_com_port(port) : is_usb_device_node(port);
}

QString friendly_name(const PortDescription &port)
{
    QStringList extras;
    if (!port.usb_product.isEmpty())
        extras.append(port.usb_product);
    if (!port.usb_manufacturer.isEmpty())
        extras.append(port.usb_manufacturer);
    if (port.vendor_id && port.product_id)
        extras.append(vid_pid_text(*port.vendor_id, *port.product_id));

    QString name = trimmed_description(port);
    if (!extras.isEmpty())
        name += QStringLiteral(" - ") + extras.join(QStringLiteral(" / "));
    if (name.contains(vid_pid_text(KESTOVA_ONE_VENDOR_ID, KESTOVA_ONE_PRODUCT_ID)))
        return BOARD_NAME;
    // The descriptions are the USB device's own words.
    return shown_outside_text(name);
}

QString menu_entry(const QString &name, const QString &device)
{
    return QStringLiteral("%1 (%2)").arg(name, device);
}

} // namespace

PortList build_port_list(const QList<PortDescription> &ports, PortPlatform platform)
{
    // The boards come first, each group in the system's order, so that choosing the first port
    // chooses the board even when a bridge or a modem was enumerated before it.
    QStringList boards;
    QStringList others;
    PortList list;
    for (const PortDescription &port : ports) {
        if (!is_listed(port, platform))
            continue;
        const QString name = friendly_name(port);
        const QString display_name = menu_entry(name, port.device_name);
        (name == BOARD_NAME ? boards : others).append(display_name);
        list.port_map.insert(display_name, port.device_name);
        if (!port.serial_number.isEmpty())
            list.serial_numbers.insert(port.device_name, port.serial_number);
    }
    list.display_names = boards + others;
    return list;
}

QStringList board_devices(const PortList &list)
{
    QStringList devices;
    for (const QString &display_name : list.display_names) {
        const QString device = list.port_map.value(display_name);
        if (display_name == menu_entry(BOARD_NAME, device))
            devices.append(device);
    }
    return devices;
}

QString serial_number_of(const PortList &list, const QString &device)
{
    return list.serial_numbers.value(device);
}

QString vid_pid_text(quint16 vendor_id, quint16 product_id)
{
    const auto hex = [](quint16 id) {
        return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0')).toUpper();
    };
    return QStringLiteral("VID:PID=%1:%2").arg(hex(vendor_id), hex(product_id));
}

QString usb_hardware_id(const PortDescription &port, const QString &serial_number)
{
    if (!port.vendor_id || !port.product_id)
        return {};
    QString id = QStringLiteral("USB ") + vid_pid_text(*port.vendor_id, *port.product_id);
    if (!serial_number.isEmpty())
        id += QStringLiteral(" SER=") + serial_number;
    return id;
}

QString no_devices_text(PortPlatform platform)
{
    return platform == PortPlatform::Windows
               ? QCoreApplication::translate("PortList", "No USB serial devices found")
               : QCoreApplication::translate("PortList", "No serial devices found");
}

PortPlatform current_port_platform()
{
#ifdef Q_OS_WIN
    return PortPlatform::Windows;
#else
    return PortPlatform::Other;
#endif
}
