#include "device/sysfs_ports.h"

#include "device/port_list.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

// The kernel is asked directly: a link costs one system call (readlink), an attribute three
// (open, read, close). QFile and QFileInfo would stat each path once or twice more, and libudev,
// which QSerialPortInfo asks, resolves every component of every path itself: thousands of calls
// for one enumeration.

namespace {

struct DirectoryCloser {
    void operator()(DIR *directory) const { ::closedir(directory); }
};

QStringList entry_names(const QString &directory)
{
    QStringList names;
    const std::unique_ptr<DIR, DirectoryCloser> listing(
        ::opendir(QFile::encodeName(directory).constData()));
    if (!listing)
        return names;
    while (const dirent *entry = ::readdir(listing.get())) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names.append(name);
    }
    return names;
}

// What a link holds, as written: sysfs links are relative to the folder the link is in.
std::optional<QString> link_text(const QString &path)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    if (length <= 0 || length >= ssize_t(sizeof target))
        return std::nullopt;
    return QFile::decodeName(QByteArray(target, length));
}

QString resolved(const QString &folder, const QString &link)
{
    return QDir::cleanPath(link.startsWith(QLatin1Char('/')) ? link
                                                             : folder + QLatin1Char('/') + link);
}

// An attribute's text, at most a page long; none when the device has no such attribute.
std::optional<QByteArray> attribute(const QString &directory, const char *name)
{
    const QByteArray path = QFile::encodeName(directory) + '/' + name;
    const int file = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return std::nullopt;
    QByteArray content(4096, Qt::Uninitialized);
    const ssize_t length = ::read(file, content.data(), content.size());
    ::close(file);
    if (length < 0)
        return std::nullopt;
    content.truncate(length);
    return content;
}

// A USB device's strings are its own: UTF-8 as the kernel decoded them, with a line break at the
// end. Characters that do not print become spaces, as they did through udev (which turned them
// into underscores, and Qt those into spaces), so that no device can slip a terminal's escape
// sequences into a port's name; runs of white space become one space.
QString device_text(const std::optional<QByteArray> &raw)
{
    if (!raw)
        return {};
    QString text;
    for (const uint code_point : QString::fromUtf8(*raw).toUcs4())
        text += QChar::fromUcs4(QChar::isPrint(char32_t(code_point)) ? code_point : U' ');
    return text.simplified();
}

std::optional<quint16> hex_id(const std::optional<QByteArray> &raw)
{
    bool ok = false;
    const quint16 id = raw ? raw->trimmed().toUShort(&ok, 16) : 0;
    return ok ? std::optional<quint16>(id) : std::nullopt;
}

// Terminals without a device are virtual consoles and pseudo-terminals, except three kinds that
// stand for serial lines: Bluetooth RFCOMM links, tty0tty's null modems and USB gadget ports.
bool is_serial_line_without_device(const QString &name)
{
    for (const char *prefix : {"rfcomm", "tnt", "ttyGS"}) {
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

// The 8250 driver sets up ttyS0 to ttyS31 (or as many as the kernel is told) whether or not a
// UART answers at their addresses; the kernel's port type is 0 (PORT_UNKNOWN) for the empty
// ones. Qt asks the node the same (TIOCGSERIAL), which takes the right to open it, and only when
// the terminal's parent is driven by serial8250, which since Linux 6.5 it no longer is (a
// serial-base port device sits between them); the attribute answers on every kernel, for every
// user.
bool is_empty_uart_slot(const QString &tty_path)
{
    const std::optional<QByteArray> type = attribute(tty_path, "type");
    return type && type->trimmed() == "0";
}

// The USB device a port belongs to is the first ancestor of the port's device that has USB ids:
// cdc-acm's device is one of its interfaces, usb-serial's a port below an interface. The root
// hub further up has ids too, which is why the first one counts. The product string is the
// description, as it was through udev, and is not repeated as a product text of its own.
void describe_usb_device(QString directory, const QString &devices_root, PortDescription &port)
{
    for (; directory.startsWith(devices_root + QLatin1Char('/'));
         directory.truncate(directory.lastIndexOf(QLatin1Char('/')))) {
        const std::optional<QByteArray> vendor = attribute(directory, "idVendor");
        if (!vendor)
            continue;
        port.vendor_id = hex_id(vendor);
        port.product_id = hex_id(attribute(directory, "idProduct"));
        port.description = device_text(attribute(directory, "product"));
        port.usb_manufacturer = device_text(attribute(directory, "manufacturer"));
        port.serial_number = device_text(attribute(directory, "serial"));
        port.hardware_id = usb_hardware_id(port, port.serial_number);
        return;
    }
}

struct FoundPort {
    QString tty_path;
    PortDescription description;
};

} // namespace

QList<PortDescription> read_sysfs_ports(const QString &tty_class_directory,
                                        const QString &device_directory)
{
    const QString devices_root =
        QDir::cleanPath(tty_class_directory + QLatin1String("/../../devices"));
    // The kernel puts every terminal without a device in one folder, so that one listing settles
    // the many consoles and pseudo-terminals without a look at each. The link to the device is
    // what decides; the folder only spares asking for links that are not there.
    const QStringList virtual_names = entry_names(devices_root + QLatin1String("/virtual/tty"));
    const QSet<QString> virtual_ttys(virtual_names.cbegin(), virtual_names.cend());
    QList<FoundPort> found;
    for (const QString &name : entry_names(tty_class_directory)) {
        if (!is_serial_line_without_device(name) && virtual_ttys.contains(name))
            continue;
        const QString entry = tty_class_directory + QLatin1Char('/') + name;
        const std::optional<QString> device_link = link_text(entry + QLatin1String("/device"));
        if (!device_link && !is_serial_line_without_device(name))
            continue;
        const std::optional<QString> tty_link = link_text(entry);
        const QString tty_path = tty_link ? resolved(tty_class_directory, *tty_link) : entry;
        if (is_empty_uart_slot(tty_path))
            continue;
        PortDescription port{.device_name = device_directory + QLatin1Char('/') + name};
        if (device_link)
            describe_usb_device(resolved(tty_path, *device_link), devices_root, port);
        found.append({tty_path, port});
    }
    // udev lists the devices it finds ordered by their paths in sysfs, which is the order
    // QSerialPortInfo kept; the order of a sysfs folder's entries is not promised at all.
    std::sort(found.begin(), found.end(),
              [](const FoundPort &a, const FoundPort &b) { return a.tty_path < b.tty_path; });
    QList<PortDescription> ports;
    for (const FoundPort &port : found)
        ports.append(port.description);
    return ports;
}
