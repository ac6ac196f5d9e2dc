#include "device/sysfs_ports.h"
#include "support/test_files.h"

#include <QtTest>

namespace {

// A folder laid out as the kernel lays out /sys: devices under devices/, their attributes as
// files ending in a line break, each terminal in a "tty" folder below its device with a link
// "device" back up to it, and one link per terminal in class/tty.
class SysfsTree {
public:
    bool isValid() const { return folder.isValid(); }
    QString tty_class() const { return folder.filePath(QStringLiteral("class/tty")); }

    void add_device(const QString &path, const QHash<QString, QByteArray> &attributes = {})
    {
        const QString directory = folder.filePath(QStringLiteral("devices/") + path);
        QVERIFY(QDir().mkpath(directory));
        for (auto attribute = attributes.cbegin(); attribute != attributes.cend(); ++attribute)
            QVERIFY(write_file(directory + '/' + attribute.key(), attribute.value() + '\n'));
    }

    // A terminal of the device at `device_path`; `type` is a serial port's UART type.
    void add_tty(const QString &name, const QString &device_path, const QByteArray &type = {})
    {
        const QString tty_path = device_path + QStringLiteral("/tty/") + name;
        add_device(tty_path, type.isEmpty() ? QHash<QString, QByteArray>{}
                                            : QHash<QString, QByteArray>{{"type", type}});
        QVERIFY(QFile::link("../../../" + device_path.section('/', -1),
                            folder.filePath("devices/" + tty_path + "/device")));
        link_class_entry(name, tty_path);
    }

    // A terminal with no device behind it.
    void add_virtual_tty(const QString &name)
    {
        add_device("virtual/tty/" + name);
        link_class_entry(name, "virtual/tty/" + name);
    }

private:
    void link_class_entry(const QString &name, const QString &tty_path)
    {
        QVERIFY(QDir().mkpath(tty_class()));
        QVERIFY(QFile::link("../../devices/" + tty_path, tty_class() + '/' + name));
    }

    QTemporaryDir folder;
};

const QString XHCI = QStringLiteral("pci0000:00/0000:00:14.0/usb1");

// The machine the reader is run on: the board, a CP2102 bridge and two further USB devices
// behind an xHCI controller's root hub, built-in UARTs, and terminals without devices.
void build_machine(SysfsTree &sysfs)
{
    sysfs.add_device(XHCI, {{"idVendor", "1d6b"},
                            {"idProduct", "0002"},
                            {"product", "xHCI Host Controller"},
                            {"manufacturer", "Linux 6.1.0 xhci-hcd"}});
    // Hub port 10, which sorts before port 2.
    sysfs.add_device(XHCI + "/1-10", {{"uevent", "DEVTYPE=usb_device\nDRIVER=usb"},
                                      {"idVendor", "303a"},
                                      {"idProduct", "1001"},
                                      {"product", "kestova one"},
                                      {"manufacturer", "Espressif"},
                                      {"serial", "F4:12:FA:5C:7E:08"}});
    sysfs.add_device(XHCI + "/1-10/1-10:1.0", {{"bInterfaceClass", "02"}});
    sysfs.add_tty("ttyACM0", XHCI + "/1-10/1-10:1.0");

    sysfs.add_device(XHCI + "/1-2", {{"idVendor", "10c4"},
                                     {"idProduct", "ea60"},
                                     {"product", "CP2102 USB to UART Bridge Controller"},
                                     {"manufacturer", "Silicon Labs"},
                                     {"serial", "0001"}});
    sysfs.add_device(XHCI + "/1-2/1-2:1.0/ttyUSB0", {{"port_number", "0"}});
    sysfs.add_tty("ttyUSB0", XHCI + "/1-2/1-2:1.0/ttyUSB0");

    // Neither strings nor serial number, as cheap CH340 bridges come.
    sysfs.add_device(XHCI + "/1-3", {{"idVendor", "1a86"}, {"idProduct", "7523"}});
    sysfs.add_device(XHCI + "/1-3/1-3:1.0/ttyUSB1");
    sysfs.add_tty("ttyUSB1", XHCI + "/1-3/1-3:1.0/ttyUSB1");

    // Strings as a careless or hostile device may send them.
    sysfs.add_device(XHCI + "/1-4", {{"idVendor", "0403"},
                                     {"idProduct", "6010"},
                                     {"product", "  Dual\tRS232\x1b[2J  Bridge "},
                                     {"manufacturer", "Plug \xf0\x9f\x94\x8c Works"},
                                     {"serial", " FT4ZQ1 "}});
    sysfs.add_device(XHCI + "/1-4/1-4:1.0");
    sysfs.add_tty("ttyACM1", XHCI + "/1-4/1-4:1.0");

    // A UART the firmware describes, below the serial core's controller and port devices.
    sysfs.add_device("pnp0/00:00/00:00:0/00:00:0.0");
    sysfs.add_tty("ttyS0", "pnp0/00:00/00:00:0/00:00:0.0", "4");
    // The 8250 driver's slots: one empty, one with a UART at a legacy address.
    sysfs.add_device("platform/serial8250/serial8250:0/serial8250:0.1");
    sysfs.add_tty("ttyS1", "platform/serial8250/serial8250:0/serial8250:0.1", "0");
    sysfs.add_device("platform/serial8250/serial8250:0/serial8250:0.2");
    sysfs.add_tty("ttyS2", "platform/serial8250/serial8250:0/serial8250:0.2", "4");

    for (const char *name : {"console", "ptmx", "tty", "tty1", "rfcomm0", "ttyGS0"})
        sysfs.add_virtual_tty(QString::fromLatin1(name));
}

QString hex(std::optional<quint16> id)
{
    return id ? QString::number(*id, 16) : QStringLiteral("-");
}

// Every field the reader fills, on one line that a failed comparison shows whole.
QString fields(const PortDescription &port)
{
    return QStringList{port.device_name, port.description,    port.usb_manufacturer,
                       port.hardware_id, hex(port.vendor_id), hex(port.product_id),
                       port.usb_product, port.serial_number}
        .join(QLatin1String(" | "));
}

} // namespace

class TestSysfsPorts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void describes_each_port_data();
    void describes_each_port();
    void lists_ports_in_device_path_order();
    void unreadable_class_folder_lists_nothing();

private:
    SysfsTree sysfs;
};

void TestSysfsPorts::initTestCase()
{
    QVERIFY(sysfs.isValid());
    build_machine(sysfs);
}

void TestSysfsPorts::describes_each_port_data()
{
    QTest::addColumn<QString>("device_name");
    // fields() of the listed port; empty when it is not listed.
    QTest::addColumn<QString>("expected");

    QTest::newRow("board on cdc-acm")
        << "/dev/ttyACM0"
        << "/dev/ttyACM0 | kestova one | Espressif | USB VID:PID=303A:1001 SER=F4:12:FA:5C:7E:08 "
           "| 303a | 1001 |  | F4:12:FA:5C:7E:08";
    QTest::newRow("bridge on usb-serial")
        << "/dev/ttyUSB0"
        << "/dev/ttyUSB0 | CP2102 USB to UART Bridge Controller | Silicon Labs | "
           "USB VID:PID=10C4:EA60 SER=0001 | 10c4 | ea60 |  | 0001";
    QTest::newRow("USB device without strings")
        << "/dev/ttyUSB1"
        << "/dev/ttyUSB1 |  |  | USB VID:PID=1A86:7523 | 1a86 | 7523 |  | ";
    QTest::newRow("strings made printable and tidy")
        << "/dev/ttyACM1"
        << "/dev/ttyACM1 | Dual RS232 [2J Bridge | Plug \U0001F50C Works | "
           "USB VID:PID=0403:6010 SER=FT4ZQ1 | 403 | 6010 |  | FT4ZQ1";
    QTest::newRow("UART on pnp") << "/dev/ttyS0"
                                 << "/dev/ttyS0 |  |  |  | - | - |  | ";
    QTest::newRow("empty 8250 slot") << "/dev/ttyS1"
                                     << "";
    QTest::newRow("8250 slot with a UART") << "/dev/ttyS2"
                                           << "/dev/ttyS2 |  |  |  | - | - |  | ";
    QTest::newRow("virtual console") << "/dev/tty1"
                                     << "";
    QTest::newRow("console") << "/dev/console"
                             << "";
    QTest::newRow("pseudo-terminal multiplexer") << "/dev/ptmx"
                                                 << "";
    QTest::newRow("Bluetooth RFCOMM link") << "/dev/rfcomm0"
                                           << "/dev/rfcomm0 |  |  |  | - | - |  | ";
    QTest::newRow("USB gadget port") << "/dev/ttyGS0"
                                     << "/dev/ttyGS0 |  |  |  | - | - |  | ";
}

void TestSysfsPorts::describes_each_port()
{
    QFETCH(QString, device_name);
    QFETCH(QString, expected);

    QString listed;
    for (const PortDescription &port : read_sysfs_ports(sysfs.tty_class(), "/dev")) {
        if (port.device_name == device_name)
            listed = fields(port);
    }
    QCOMPARE(listed, expected);
}

// By path: the board on hub port 10 before port 2, USB before the platform's and the firmware's
// UARTs, the terminals without devices last; neither by name nor as the folder lists them.
void TestSysfsPorts::lists_ports_in_device_path_order()
{
    QStringList names;
    for (const PortDescription &port : read_sysfs_ports(sysfs.tty_class(), "/devices"))
        names.append(port.device_name);
    QCOMPARE(names, (QStringList{"/devices/ttyACM0", "/devices/ttyUSB0", "/devices/ttyUSB1",
                                 "/devices/ttyACM1", "/devices/ttyS2", "/devices/ttyS0",
                                 "/devices/rfcomm0", "/devices/ttyGS0"}));
}

void TestSysfsPorts::unreadable_class_folder_lists_nothing()
{
    QVERIFY(read_sysfs_ports(sysfs.tty_class() + "/missing", "/dev").isEmpty());
}

QTEST_GUILESS_MAIN(TestSysfsPorts)
#include "test_sysfs_ports.moc"
