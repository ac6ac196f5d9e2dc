#include "device/port_enumeration.h"
#include "device/port_list.h"

#include <QtTest>

Q_DECLARE_METATYPE(PortDescription)
Q_DECLARE_METATYPE(PortPlatform)

// Device name -> the serial number looked up for it.
using SerialNumbers = QHash<QString, QString>;

class TestPorts : public QObject {
    Q_OBJECT

private slots:
    void lists_and_names_ports_data();
    void lists_and_names_ports();
    void keeps_serial_numbers_beside_devices_data();
    void keeps_serial_numbers_beside_devices();
    void no_devices_text_names_the_platform();
    void enumeration_gives_openable_device_names();
};

void TestPorts::lists_and_names_ports_data()
{
    QTest::addColumn<PortPlatform>("platform");
    QTest::addColumn<QList<PortDescription>>("ports");
    // Display name and device name of every listed port, in menu order.
    QTest::addColumn<QStringList>("display_names");
    QTest::addColumn<QStringList>("device_names");

    const auto windows = PortPlatform::Windows;
    const auto other = PortPlatform::Other;

    QTest::newRow("board on Windows") << windows
                                      << QList<PortDescription>{{
                                             .device_name = "COM5",
                                             .description = "USB Serial Device (COM5)",
                                             .usb_manufacturer = "Microsoft",
                                             .vendor_id = 0x303A,
                                             .product_id = 0x1001,
                                         }}
                                      << QStringList{"kestova one (COM5)"} << QStringList{"COM5"};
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
    QTest::newRow("built-in UART on Linux")
        << other << QList<PortDescription>{{.device_name = "/dev/ttyS0"}} << QStringList{}
        << QStringList{};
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
    QTest::newRow("blank description")
        << other << QList<PortDescription>{{.device_name = "/dev/ttyACM0", .description = " \t "}}
        << QStringList{"Unknown Device (/dev/ttyACM0)"} << QStringList{"/dev/ttyACM0"};
    QTest::newRow("description trimmed, extras kept as they are")
        << other
        << QList<PortDescription>{{
               .device_name = "/dev/ttyUSB0",
               .description = "  CP2102 Bridge\n",
               .usb_product = " USB Product ",
           }}
        << QStringList{"CP2102 Bridge -  USB Product  (/dev/ttyUSB0)"}
        << QStringList{"/dev/ttyUSB0"};
    QTest::newRow("lower-case COM name")
        << windows << QList<PortDescription>{{.device_name = "com3", .vendor_id = 0x0403}}
        << QStringList{"Unknown Device (com3)"} << QStringList{"com3"};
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
    QTest::newRow("Windows lists COM ports only")
        << windows
        << QList<PortDescription>{{.device_name = "/dev/ttyUSB0", .vendor_id = 0x0403},
                                  {.device_name = "LPT1", .description = "USB Printer Port"}}
        << QStringList{} << QStringList{};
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
    QCOMPARE(list.port_map.size(), display_names.size());
    for (qsizetype i = 0; i < display_names.size(); ++i)
        QCOMPARE(list.port_map.value(display_names[i]), device_names[i]);
}

void TestPorts::keeps_serial_numbers_beside_devices_data()
{
    QTest::addColumn<PortPlatform>("platform");
    QTest::addColumn<QList<PortDescription>>("ports");
    // The serial number looked up for each device, empty where none is kept.
    QTest::addColumn<SerialNumbers>("serial_numbers");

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
    QTest::newRow("bridge without a serial number")
        << PortPlatform::Other
        << QList<PortDescription>{{.device_name = "/dev/ttyUSB0", .description = "CH340"}, board_a}
        << SerialNumbers{{"/dev/ttyUSB0", ""}, {"/dev/ttyACM0", "60:55:F9:F7:2C:A2"}};
    QTest::newRow("port left out keeps no serial number")
        << PortPlatform::Other
        << QList<PortDescription>{{.device_name = "/dev/ttyS0", .serial_number = "0001"}}
        << SerialNumbers{{"/dev/ttyS0", ""}};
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

    for (auto expected = serial_numbers.cbegin(); expected != serial_numbers.cend(); ++expected)
        QCOMPARE(serial_number_of(list, expected.key()), expected.value());
    QList<PortDescription> without_serial_numbers = ports;
    for (PortDescription &port : without_serial_numbers)
        port.serial_number.clear();
    QCOMPARE(list.display_names, build_port_list(without_serial_numbers, platform).display_names);
}

void TestPorts::no_devices_text_names_the_platform()
{
    QCOMPARE(no_devices_text(PortPlatform::Windows), QStringLiteral("No USB serial devices found"));
    QCOMPARE(no_devices_text(PortPlatform::Other), QStringLiteral("No serial devices found"));
}

// This machine has no USB serial ports; what can be checked is that whatever the system
// reports comes with a name the port can be opened by.
void TestPorts::enumeration_gives_openable_device_names()
{
    const QList<PortDescription> ports = enumerate_ports();
    for (const PortDescription &port : ports) {
        QVERIFY(!port.device_name.isEmpty());
#ifdef Q_OS_WIN
        QVERIFY2(!port.device_name.startsWith(QLatin1Char('\\')), qPrintable(port.device_name));
#else
        QVERIFY2(port.device_name.startsWith(QStringLiteral("/dev/")),
                 qPrintable(port.device_name));
#endif
    }
}

QTEST_GUILESS_MAIN(TestPorts)
#include "test_ports.moc"
