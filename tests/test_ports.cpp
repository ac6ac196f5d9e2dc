/*
 * Checks, row by row, how port descriptions turn into port menu entries and how Windows device
 * properties turn into such descriptions. Data functions fill tables that QtTest feeds one row at
 * a time to the test of the matching name, which calls the code under test and compares plain
 * strings and lists. The platform is passed as an argument, so the Windows rules are exercised on
 * whatever system the tests are built for; only the enumeration test looks at the ports of the
 * machine itself. The tests share no state and can run singly or in any order.
 */
#include "device/port_enumeration.h"
#include "device/port_list.h"
#include "device/windows_port_properties.h"

#include <QtTest>

// QtTest keeps table values as QVariant, so each custom column type needs a metatype, declared at
// global scope. Lists of ports need no line of their own, since Qt covers its containers once the
// element type is known.
Q_DECLARE_METATYPE(PortDescription)
Q_DECLARE_METATYPE(PortPlatform)
Q_DECLARE_METATYPE(WindowsPortProperties)

namespace {

// Every field of a port in one line, so that a table row can name what it expects at a glance.
QString fields_of(const std::optional<PortDescription> &port)
{
    // The empty optional gets a text of its own, so a row can expect a rejected device in the same
    // string column as a described one.
    if (!port)
        return QStringLiteral("not a serial port");
    // Ids become four upper-case hex digits, padded with zeros: 0x0403 gives "0403". A missing id
    // gives "-", which keeps it distinct from an id of zero, "0000".
    const auto id = [](std::optional<quint16> value) {
        return value ? QStringLiteral("%1").arg(*value, 4, 16, QLatin1Char('0')).toUpper()
                     : QStringLiteral("-");
    };
    // Passing all texts to a single arg() call fills the places in one pass, so a "%1" inside a
    // device's own text would not be replaced. Empty fields keep the blanks around their
    // separators, which is why expected rows contain "|  |" and may end in "| ".
    return QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6:%7 | %8")
        .arg(port->device_name, port->description, port->hardware_id, port->usb_product,
             port->usb_manufacturer, id(port->vendor_id), id(port->product_id),
             port->serial_number);
}

} // namespace

// Device name -> the serial number looked up for it.
using SerialNumbers = QHash<QString, QString>;

class TestPorts : public QObject {
    Q_OBJECT

private slots:
    // QtTest finds a table by adding _data to the test's name, so the two functions of a pair must
    // be renamed together. The tests without such a partner run once.
    void lists_and_names_ports_data();
    void lists_and_names_ports();
    void keeps_serial_numbers_beside_devices_data();
    void keeps_serial_numbers_beside_devices();
    void no_devices_text_names_the_platform();
    void enumeration_gives_openable_device_names();
    void describes_windows_ports_data();
    void describes_windows_ports();
};

// Each row streams its values in the order of the columns, and each value must have exactly its
// column's type. That is why even an empty list is written as QStringList{}.
void TestPorts::lists_and_names_ports_data()
{
    QTest::addColumn<PortPlatform>("platform");
    QTest::addColumn<QList<PortDescription>>("ports");
    // Display name and device name of every listed port, in menu order.
    QTest::addColumn<QStringList>("display_names");
    // Read by index alongside display_names, so both lists of a row must have the same length.
    QTest::addColumn<QStringList>("device_names");

    const auto windows = PortPlatform::Windows;
    const auto other = PortPlatform::Other;

    // The id pair 303A:1001 decides the name here. The system's description, which already ends in
    // "(COM5)", and the manufacturer do not show up in the entry.
    QTest::newRow("board on Windows") << windows
                                      << QList<PortDescription>{{
                                             .device_name = "COM5",
                                             .description = "USB Serial Device (COM5)",
                                             .usb_manufacturer = "Microsoft",
                                             .vendor_id = 0x303A,
                                             .product_id = 0x1001,
                                         }}
                                      << QStringList{"kestova one (COM5)"} << QStringList{"COM5"};
    // Extras follow the description after " - ", in the order product, manufacturer, ids, joined
    // by " / ". The short ids 0x1A and 0x2B show the padding to 001A:002B.
    QTest::newRow("bridge on Linux")
        << other
        << QList<PortDescription>{{
               .device_name = "/dev/ttyUSB0",
               .description = "Bridge",
               .usb_product = "Adapter",
               .usb_manufacturer = "Maker",
               .vendor_id = 0x1A,
               .product_id = 0x2B,
           }}
        << QStringList{"Bridge - Adapter / Maker / VID:PID=001A:002B (/dev/ttyUSB0)"}
        << QStringList{"/dev/ttyUSB0"};
    // The node name is what keeps this port out: /dev/ttyACM0 with just as little known about it
    // is listed further down.
    QTest::newRow("built-in UART on Linux")
        << other << QList<PortDescription>{{.device_name = "/dev/ttyS0"}} << QStringList{}
        << QStringList{};
    // No field mentions USB and there are no ids, so the port is left out although its name is a
    // valid COM name. The rows below show that a single USB trait is enough to be listed.
    QTest::newRow("COM port without USB traits") << windows
                                                 << QList<PortDescription>{{
                                                        .device_name = "COM1",
                                                        .description = "Communications Port (COM1)",
                                                        .hardware_id = "ACPI\\PNP0501\\0",
                                                        .usb_manufacturer = "(Standard port types)",
                                                    }}
                                                 << QStringList{} << QStringList{};
    QTest::newRow("no description, no extras")
        << other << QList<PortDescription>{{.device_name = "/dev/ttyACM0"}}
        << QStringList{"Unknown Device (/dev/ttyACM0)"} << QStringList{"/dev/ttyACM0"};
    // A description of nothing but white space counts as missing, so the fallback name is used
    // instead of an empty one.
    QTest::newRow("blank description")
        << other << QList<PortDescription>{{.device_name = "/dev/ttyACM0", .description = " \t "}}
        << QStringList{"Unknown Device (/dev/ttyACM0)"} << QStringList{"/dev/ttyACM0"};
    // The blanks around the product survive, hence the double spaces in the expected name, while
    // the description loses both its leading blanks and its line break.
    QTest::newRow("description trimmed, extras kept as they are")
        << other
        << QList<PortDescription>{{
               .device_name = "/dev/ttyUSB0",
               .description = "  CP2102 Bridge\n",
               .usb_product = " USB Product ",
           }}
        << QStringList{"CP2102 Bridge -  USB Product  (/dev/ttyUSB0)"}
        << QStringList{"/dev/ttyUSB0"};
    // The COM prefix matches in either case and the name is shown as given. A vendor id alone
    // serves as the USB trait, but without a product id no VID:PID text is added.
    QTest::newRow("lower-case COM name")
        << windows << QList<PortDescription>{{.device_name = "com3", .vendor_id = 0x0403}}
        << QStringList{"Unknown Device (com3)"} << QStringList{"com3"};
    // This row and the next three each carry a single USB trait, in a different field, so a
    // failure points at the field that is no longer searched. "Usb" and "UsbLink" also show that
    // case does not matter. The hardware id itself never appears in the entry.
    QTest::newRow("USB seen in the hardware id only")
        << windows
        << QList<PortDescription>{{.device_name = "COM4", .hardware_id = "Usb\\VID_10C4"}}
        << QStringList{"Unknown Device (COM4)"} << QStringList{"COM4"};
    QTest::newRow("USB seen in the description only")
        << windows
        << QList<PortDescription>{{.device_name = "COM6", .description = "USB-SERIAL CH340"}}
        << QStringList{"USB-SERIAL CH340 (COM6)"} << QStringList{"COM6"};
    QTest::newRow("USB seen in the product only")
        << windows << QList<PortDescription>{{.device_name = "COM7", .usb_product = "UsbLink"}}
        << QStringList{"Unknown Device - UsbLink (COM7)"} << QStringList{"COM7"};
    QTest::newRow("USB seen in the manufacturer only")
        << windows
        << QList<PortDescription>{{.device_name = "COM8", .usb_manufacturer = "USBWorks"}}
        << QStringList{"Unknown Device - USBWorks (COM8)"} << QStringList{"COM8"};
    // Both ports carry a USB trait, one by its vendor id and one by its description, so only their
    // names can keep them out.
    QTest::newRow("Windows lists COM ports only")
        << windows
        << QList<PortDescription>{{.device_name = "/dev/ttyUSB0", .vendor_id = 0x0403},
                                  {.device_name = "LPT1", .description = "USB Printer Port"}}
        << QStringList{} << QStringList{};
    // Near misses for the node prefixes: wrong case, the tty. form instead of cu., and a node
    // without /dev/. COM5 has the board's ids and is still left out, so ids do not make up for a
    // name that does not match.
    QTest::newRow("other systems match node prefixes exactly")
        << other
        << QList<PortDescription>{{.device_name = "COM5",
                                   .vendor_id = 0x303A,
                                   .product_id = 0x1001},
                                  {.device_name = "/dev/ttyusb0"},
                                  {.device_name = "/dev/tty.usbmodem1101"},
                                  {.device_name = "ttyACM0"},
                                  {.device_name = "/dev/cu.usbmodem1101"},
                                  {.device_name = "/dev/serial/by-id/usb-Maker_Bridge-if00"}}
        << QStringList{"Unknown Device (/dev/cu.usbmodem1101)",
                       "Unknown Device (/dev/serial/by-id/usb-Maker_Bridge-if00)"}
        << QStringList{"/dev/cu.usbmodem1101", "/dev/serial/by-id/usb-Maker_Bridge-if00"};
    // A missing product must not leave an empty place or a stray " / " before the manufacturer.
    QTest::newRow("manufacturer without product")
        << other
        << QList<PortDescription>{{
               .device_name = "/dev/ttyUSB1",
               .description = "Bridge",
               .usb_manufacturer = "Maker",
           }}
        << QStringList{"Bridge - Maker (/dev/ttyUSB1)"} << QStringList{"/dev/ttyUSB1"};
    QTest::newRow("ids without texts, upper-case hex")
        << other
        << QList<PortDescription>{{.device_name = "/dev/ttyACM1",
                                   .vendor_id = 0xbeef,
                                   .product_id = 0x0a}}
        << QStringList{"Unknown Device - VID:PID=BEEF:000A (/dev/ttyACM1)"}
        << QStringList{"/dev/ttyACM1"};
    // Half an id pair is neither shown nor taken for the board, even though the vendor id is the
    // board's. The next row checks the same for the product id.
    QTest::newRow("vendor id alone")
        << other
        << QList<PortDescription>{{.device_name = "/dev/ttyACM0",
                                   .description = "JTAG",
                                   .vendor_id = 0x303A}}
        << QStringList{"JTAG (/dev/ttyACM0)"} << QStringList{"/dev/ttyACM0"};
    QTest::newRow("product id alone")
        << other
        << QList<PortDescription>{{.device_name = "/dev/ttyACM0",
                                   .description = "JTAG",
                                   .product_id = 0x1001}}
        << QStringList{"JTAG (/dev/ttyACM0)"} << QStringList{"/dev/ttyACM0"};
    // Both ids must match for the board's name to be used. With product 1002 the port keeps its
    // own description and shows its ids like any other device.
    QTest::newRow("same vendor, other product")
        << other
        << QList<PortDescription>{{
               .device_name = "/dev/ttyACM0",
               .description = "USB JTAG/serial debug unit",
               .vendor_id = 0x303A,
               .product_id = 0x1002,
           }}
        << QStringList{"USB JTAG/serial debug unit - VID:PID=303A:1002 (/dev/ttyACM0)"}
        << QStringList{"/dev/ttyACM0"};
    // The board moves from third place to first and /dev/ttyS0 drops out. The others keep their
    // enumeration order: sorting by name would put /dev/ttyACM0 ahead of /dev/ttyUSB3.
    QTest::newRow("board first, the rest in enumeration order")
        << other
        << QList<PortDescription>{{.device_name = "/dev/ttyUSB3", .description = "Bridge"},
                                  {.device_name = "/dev/ttyS0"},
                                  {.device_name = "/dev/ttyACM2",
                                   .description = "USB JTAG/serial debug unit",
                                   .usb_manufacturer = "Espressif",
                                   .vendor_id = 0x303A,
                                   .product_id = 0x1001},
                                  {.device_name = "/dev/ttyACM0", .description = "Modem"},
                                  {.device_name = "/dev/ttyUSB1", .description = "Bridge"}}
        << QStringList{"kestova one (/dev/ttyACM2)", "Bridge (/dev/ttyUSB3)",
                       "Modem (/dev/ttyACM0)", "Bridge (/dev/ttyUSB1)"}
        << QStringList{"/dev/ttyACM2", "/dev/ttyUSB3", "/dev/ttyACM0", "/dev/ttyUSB1"};
    // Boards are moved ahead as a group without being sorted: COM9 was enumerated before COM5 and
    // stays before it, and COM3 and COM4 then follow in their own order.
    QTest::newRow("boards first in their own order, after a bridge")
        << windows
        << QList<PortDescription>{{.device_name = "COM3", .description = "USB-SERIAL CH340"},
                                  {.device_name = "COM9",
                                   .vendor_id = 0x303A,
                                   .product_id = 0x1001},
                                  {.device_name = "COM4", .hardware_id = "USB\\VID_10C4"},
                                  {.device_name = "COM5",
                                   .vendor_id = 0x303A,
                                   .product_id = 0x1001}}
        << QStringList{"kestova one (COM9)", "kestova one (COM5)", "USB-SERIAL CH340 (COM3)",
                       "Unknown Device (COM4)"}
        << QStringList{"COM9", "COM5", "COM3", "COM4"};
    // Display names are the keys by which a device is looked up, so two boards of the same kind
    // need the device name in the text to remain two entries.
    QTest::newRow("two boards keep apart by device")
        << windows
        << QList<PortDescription>{{.device_name = "COM9",
                                   .vendor_id = 0x303A,
                                   .product_id = 0x1001},
                                  {.device_name = "COM5",
                                   .vendor_id = 0x303A,
                                   .product_id = 0x1001}}
        << QStringList{"kestova one (COM9)", "kestova one (COM5)"} << QStringList{"COM9", "COM5"};
    QTest::newRow("nothing enumerated")
        << windows << QList<PortDescription>{} << QStringList{} << QStringList{};
}

void TestPorts::lists_and_names_ports()
{
    QFETCH(PortPlatform, platform);
    QFETCH(QList<PortDescription>, ports);
    QFETCH(QStringList, display_names);
    QFETCH(QStringList, device_names);

    const PortList list = build_port_list(ports, platform);

    QCOMPARE(list.display_names, display_names);
    // Equal sizes rule out both surplus entries and two names falling together under one key. The
    // order is checked on display_names above, as a lookup by name says nothing about it.
    QCOMPARE(list.port_map.size(), display_names.size());
    // value() yields an empty string for an unknown name, which cannot equal the device names in
    // the table, so a missing entry fails here too.
    for (qsizetype i = 0; i < display_names.size(); ++i)
        QCOMPARE(list.port_map.value(display_names[i]), device_names[i]);
}

void TestPorts::keeps_serial_numbers_beside_devices_data()
{
    QTest::addColumn<PortPlatform>("platform");
    QTest::addColumn<QList<PortDescription>>("ports");
    // The serial number looked up for each device, empty where none is kept.
    QTest::addColumn<SerialNumbers>("serial_numbers");

    // The two boards differ only in node and serial number, so a lookup that went by kind or by
    // ids would mix them up.
    const PortDescription board_a{.device_name = "/dev/ttyACM0",
                                  .vendor_id = 0x303A,
                                  .product_id = 0x1001,
                                  .serial_number = "60:55:F9:F7:2C:A2"};
    const PortDescription board_b{.device_name = "/dev/ttyACM1",
                                  .vendor_id = 0x303A,
                                  .product_id = 0x1001,
                                  .serial_number = "F4:12:FA:5C:7E:08"};

    QTest::newRow("two boards of one kind told apart")
        << PortPlatform::Other << QList<PortDescription>{board_a, board_b}
        << SerialNumbers{{"/dev/ttyACM0", "60:55:F9:F7:2C:A2"},
                         {"/dev/ttyACM1", "F4:12:FA:5C:7E:08"}};
    // A listed port without a serial number must give an empty string, not the number of the board
    // next to it.
    QTest::newRow("bridge without a serial number")
        << PortPlatform::Other
        << QList<PortDescription>{{.device_name = "/dev/ttyUSB0", .description = "CH340"}, board_a}
        << SerialNumbers{{"/dev/ttyUSB0", ""}, {"/dev/ttyACM0", "60:55:F9:F7:2C:A2"}};
    // The port does have a serial number, "0001", but the list leaves out /dev/ttyS0, and its
    // number must go with it.
    QTest::newRow("port left out keeps no serial number")
        << PortPlatform::Other
        << QList<PortDescription>{{.device_name = "/dev/ttyS0", .serial_number = "0001"}}
        << SerialNumbers{{"/dev/ttyS0", ""}};
    // COM6 is not among the ports at all; looking up an unknown device gives an empty string as
    // well.
    QTest::newRow("board on Windows")
        << PortPlatform::Windows
        << QList<PortDescription>{{.device_name = "COM5",
                                   .description = "USB Serial Device",
                                   .vendor_id = 0x303A,
                                   .product_id = 0x1001,
                                   .serial_number = "60:55:F9:F7:2C:A2"}}
        << SerialNumbers{{"COM5", "60:55:F9:F7:2C:A2"}, {"COM6", ""}};
}

// The serial number is kept by device; the names in the menu stay as they were.
void TestPorts::keeps_serial_numbers_beside_devices()
{
    QFETCH(PortPlatform, platform);
    QFETCH(QList<PortDescription>, ports);
    QFETCH(SerialNumbers, serial_numbers);

    const PortList list = build_port_list(ports, platform);

    // The hash is walked in no particular order, which is fine because each lookup stands alone.
    // The key is the device name, not the name shown in the menu.
    for (auto expected = serial_numbers.cbegin(); expected != serial_numbers.cend(); ++expected)
        QCOMPARE(serial_number_of(list, expected.key()), expected.value());
    // Builds the list a second time from the same ports with their serial numbers removed. Equal
    // display names prove that a serial number affects neither the text nor the order of the menu.
    QList<PortDescription> without_serial_numbers = ports;
    for (PortDescription &port : without_serial_numbers)
        port.serial_number.clear();
    QCOMPARE(list.display_names, build_port_list(without_serial_numbers, platform).display_names);
}

// The texts fit the rules in the table above: on Windows a COM port needs a USB trait to be
// listed, while elsewhere the node name is enough.
void TestPorts::no_devices_text_names_the_platform()
{
    QCOMPARE(no_devices_text(PortPlatform::Windows), QStringLiteral("No USB serial devices found"));
    QCOMPARE(no_devices_text(PortPlatform::Other), QStringLiteral("No serial devices found"));
}

// This machine has no USB serial ports; what can be checked is that whatever the system
// reports comes with a name the port can be opened by.
void TestPorts::enumeration_gives_openable_device_names()
{
    // An empty list passes, because the loop then has nothing to check.
    const QList<PortDescription> ports = enumerate_ports();
    for (const PortDescription &port : ports) {
        QVERIFY(!port.device_name.isEmpty());
#ifdef Q_OS_WIN
        // The plain name, such as COM5, is wanted rather than a device path that begins with
        // backslashes; the list rows above expect COM names in that form.
        QVERIFY2(!port.device_name.startsWith(QLatin1Char('\\')), qPrintable(port.device_name));
#else
        // The full path is required, since a bare node name like "ttyACM0" would be left out by
        // the list rules checked above.
        QVERIFY2(port.device_name.startsWith(QStringLiteral("/dev/")),
                 qPrintable(port.device_name));
#endif
    }
}

// Property sets as SetupAPI reports them for the devices of the Ports class, each with the port
// that is made of it and the entry the port menu shows for it (none where it is left out).
void TestPorts::describes_windows_ports_data()
{
    // The port column holds the text made by fields_of, so each row pins down every field of the
    // description and not just those the menu shows.
    QTest::addColumn<WindowsPortProperties>("properties");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("menu_entry");

    // The device's own instance id ends in "6&2C1F3B7&0&0000", which is no serial number; the
    // parent, with the same VID and PID, ends in the real one. The hardware id is expected in a
    // composed form, "USB VID:PID=303A:1001 SER=...", not as Windows gives it, and the
    // bus-reported text becomes the product.
    QTest::newRow("board, one interface of a composite device: serial number on the parent")
        << WindowsPortProperties{.port_name = "COM5",
                                 .device_description = "USB Serial Device",
                                 .friendly_name = "USB Serial Device (COM5)",
                                 .hardware_ids = {"USB\\VID_303A&PID_1001&REV_0101&MI_00",
                                                  "USB\\VID_303A&PID_1001&MI_00"},
                                 .manufacturer = "Microsoft",
                                 .bus_reported_description = "USB JTAG/serial debug unit",
                                 .instance_id = "USB\\VID_303A&PID_1001&MI_00\\6&2C1F3B7&0&0000",
                                 .parent_instance_id = "USB\\VID_303A&PID_1001\\60:55:F9:F7:2C:A2"}
        << "COM5 | USB Serial Device | USB VID:PID=303A:1001 SER=60:55:F9:F7:2C:A2 | USB "
           "JTAG/serial debug unit | Microsoft | 303A:1001 | 60:55:F9:F7:2C:A2"
        << "kestova one (COM5)";
    QTest::newRow("board whose port name is in lower case")
        << WindowsPortProperties{.port_name = "com5",
                                 .device_description = "USB Serial Device",
                                 .hardware_ids = {"USB\\VID_303A&PID_1001&MI_00"},
                                 .manufacturer = "Microsoft",
                                 .instance_id = "USB\\VID_303A&PID_1001&MI_00\\6&2C1F3B7&0&0000",
                                 .parent_instance_id = "USB\\VID_303A&PID_1001\\60:55:F9:F7:2C:A2"}
        << "com5 | USB Serial Device | USB VID:PID=303A:1001 SER=60:55:F9:F7:2C:A2 |  | "
           "Microsoft | 303A:1001 | 60:55:F9:F7:2C:A2"
        << "kestova one (com5)";
    // Neither id offers a serial number: the last part of the device's own id contains ampersands,
    // and the parent is a hub. The SER= part is therefore absent and the last field is empty.
    QTest::newRow("bridge without a serial number: Windows made up its instance id")
        << WindowsPortProperties{.port_name = "COM3",
                                 .device_description = "USB-SERIAL CH340",
                                 .friendly_name = "USB-SERIAL CH340 (COM3)",
                                 .hardware_ids = {"USB\\VID_1A86&PID_7523&REV_0264",
                                                  "USB\\VID_1A86&PID_7523"},
                                 .manufacturer = "wch.cn",
                                 .bus_reported_description = "USB Serial",
                                 .instance_id = "USB\\VID_1A86&PID_7523\\5&1B3D5F7&0&2",
                                 .parent_instance_id = "USB\\ROOT_HUB30\\4&3A5C7E9&0&0"}
        << "COM3 | USB-SERIAL CH340 | USB VID:PID=1A86:7523 | USB Serial | wch.cn | 1A86:7523 | "
        << "USB-SERIAL CH340 - USB Serial / wch.cn / VID:PID=1A86:7523 (COM3)";
    // Here the last part of the device's own instance id, "0001", is the serial number, and the
    // hub above it contributes nothing.
    QTest::newRow("bridge with a serial number of its own")
        << WindowsPortProperties{.port_name = "COM4",
                                 .device_description = "Silicon Labs CP210x USB to UART Bridge",
                                 .hardware_ids = {"USB\\VID_10C4&PID_EA60&REV_0100"},
                                 .manufacturer = "Silicon Labs",
                                 .bus_reported_description = "CP2102 USB to UART Bridge Controller",
                                 .instance_id = "USB\\VID_10C4&PID_EA60\\0001",
                                 .parent_instance_id = "USB\\ROOT_HUB30\\4&3A5C7E9&0&0"}
        << "COM4 | Silicon Labs CP210x USB to UART Bridge | USB VID:PID=10C4:EA60 SER=0001 | "
           "CP2102 USB to UART Bridge Controller | Silicon Labs | 10C4:EA60 | 0001"
        << "Silicon Labs CP210x USB to UART Bridge - CP2102 USB to UART Bridge Controller / "
           "Silicon Labs / VID:PID=10C4:EA60 (COM4)";
    // The last part of the device's own id would give "0000", and the part before it carries one
    // letter more than the serial number. The expected A50285BI is the last part of the parent's
    // id.
    QTest::newRow("port on a driver's own bus: ids and serial number from the USB parent")
        << WindowsPortProperties{.port_name = "COM7",
                                 .device_description = "USB Serial Port",
                                 .hardware_ids = {"FTDIBUS\\COMPORT&VID_0403&PID_6001"},
                                 .manufacturer = "FTDI",
                                 .instance_id = "FTDIBUS\\VID_0403+PID_6001+A50285BIA\\0000",
                                 .parent_instance_id = "USB\\VID_0403&PID_6001\\A50285BI"}
        << "COM7 | USB Serial Port | USB VID:PID=0403:6001 SER=A50285BI |  | FTDI | 0403:6001 | "
           "A50285BI"
        << "USB Serial Port - FTDI / VID:PID=0403:6001 (COM7)";
    // Unless " (COM8)" is cut from the friendly name, the menu would show the port twice, as it
    // adds the device name itself. The product stays empty although the bus reports a text, and
    // "USB" in the description is what gets the port listed.
    QTest::newRow("no description: the friendly name without its port")
        << WindowsPortProperties{.port_name = "COM8",
                                 .friendly_name = "Virtual USB Port (COM8)",
                                 .bus_reported_description = "Virtual USB Port",
                                 .instance_id = "ROOT\\PORTS\\0000"}
        << "COM8 | Virtual USB Port |  |  |  | -:- | "
        << "Virtual USB Port (COM8)";
    // Without USB ids the hardware id is passed on unchanged. The port still gets a full
    // description; it is build_port_list that leaves it out, for want of a USB trait.
    QTest::newRow("built-in port: its hardware id, and left out")
        << WindowsPortProperties{.port_name = "COM1",
                                 .device_description = "Communications Port",
                                 .friendly_name = "Communications Port (COM1)",
                                 .hardware_ids = {"ACPI\\PNP0501"},
                                 .manufacturer = "(Standard port types)",
                                 .instance_id = "ACPI\\PNP0501\\0",
                                 .parent_instance_id = "ACPI\\PNP0A08\\0"}
        << "COM1 | Communications Port | ACPI\\PNP0501 |  | (Standard port types) | -:- | "
        << QString();
    // VEN_ and DEV_ values must not be read as vendor and product ids, or this card would count as
    // a USB device and appear in the menu.
    QTest::newRow("serial card on PCI: its ids are no USB ids")
        << WindowsPortProperties{.port_name = "COM2",
                                 .device_description = "PCI Serial Port",
                                 .hardware_ids = {"PCI\\VEN_1415&DEV_C158&SUBSYS_00011415"},
                                 .manufacturer = "Oxford",
                                 .instance_id = "PCI\\VEN_1415&DEV_C158\\3&11583659&0&E0"}
        << "COM2 | PCI Serial Port | PCI\\VEN_1415&DEV_C158&SUBSYS_00011415 |  | Oxford | -:- | "
        << QString();
    // Unlike the built-in port, this one gets no description at all, so the list never sees it.
    QTest::newRow("printer port") << WindowsPortProperties{.port_name = "LPT1",
                                                           .device_description = "Printer Port"}
                                  << "not a serial port" << QString();
    // Even the board's ids do not help when there is no port name, as nothing could then be
    // opened.
    QTest::newRow("no port name")
        << WindowsPortProperties{.device_description = "USB Serial Device",
                                 .hardware_ids = {"USB\\VID_303A&PID_1001"}}
        << "not a serial port" << QString();
}

void TestPorts::describes_windows_ports()
{
    QFETCH(WindowsPortProperties, properties);
    QFETCH(QString, port);
    QFETCH(QString, menu_entry);

    const std::optional<PortDescription> described = describe_windows_port(properties);

    QCOMPARE(fields_of(described), port);
    // Sends the result on through the list building, so that both steps are checked together. An
    // empty optional becomes an empty list, which must lead to an empty menu.
    const PortList list = build_port_list(described ? QList{*described} : QList<PortDescription>{},
                                          PortPlatform::Windows);
    // No entry has to be compared as an empty list: a list holding one empty string has size one
    // and would never match.
    QCOMPARE(list.display_names, menu_entry.isEmpty() ? QStringList{} : QStringList{menu_entry});
}

// Runs on a QCoreApplication, so no display is needed. The .moc file included below holds the
// meta-object code of the test class, which is needed because a class with Q_OBJECT is defined in
// a source file here, and it has to come after that class.
QTEST_GUILESS_MAIN(TestPorts)
#include "test_ports.moc"
