// The port menu built from whatever the system's enumeration reports: every entry leads to its
// own device, the maker's board is named as such exactly when it is one and listed before the
// other ports, and only ports a board can be reached through are listed.

#include "device/port_list.h"
#include "fuzz_expect.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

namespace {

const QString BOARD_IDS = QStringLiteral("VID:PID=303A:1001");

// Systems name ports from a small alphabet (Windows "COM5", udev's safe characters), with no
// spaces or brackets, which keeps "name (device)" unambiguous. The prefixes are the ones the
// filters decide on, plus near misses.
QString device_name(FuzzedDataProvider &input)
{
    static const char *const prefixes[] = {"COM",
                                           "com",
                                           "Com",
                                           "CO",
                                           "LPT",
                                           "/dev/ttyUSB",
                                           "/dev/ttyACM",
                                           "/dev/cu.usb",
                                           "/dev/serial",
                                           "/dev/ttyS",
                                           "/dev/tty.usb",
                                           "/dev/ttyusb",
                                           ""};
    static const QString alphabet =
        QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ#+-.:=@_/");
    QString name = QString::fromLatin1(input.PickValueInArray(prefixes));
    const std::string suffix = input.ConsumeRandomLengthString(16);
    for (const char byte : suffix)
        name += alphabet[static_cast<unsigned char>(byte) % alphabet.size()];
    return name;
}

// Texts often carry the board's ids or the word "usb", which random bytes seldom spell.
QString text(FuzzedDataProvider &input)
{
    static const QString words[] = {BOARD_IDS, QStringLiteral("uSb"), QString()};
    QString text = QString::fromStdString(input.ConsumeRandomLengthString(48));
    if (input.ConsumeBool())
        text.insert(input.ConsumeIntegralInRange<qsizetype>(0, text.size()),
                    input.PickValueInArray(words));
    return text;
}

std::optional<quint16> id(FuzzedDataProvider &input, quint16 board_id)
{
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return std::nullopt;
    case 1:
        return board_id;
    default:
        return input.ConsumeIntegral<quint16>();
    }
}

PortDescription port(FuzzedDataProvider &input)
{
    PortDescription port;
    port.device_name = device_name(input);
    port.description = text(input);
    port.hardware_id = text(input);
    port.usb_product = text(input);
    port.usb_manufacturer = text(input);
    port.vendor_id = id(input, 0x303A);
    port.product_id = id(input, 0x1001);
    return port;
}

// Only the ASCII letters count: Qt's case-insensitive search would also take the long s ("ſ")
// for an "s", which no USB text means.
bool contains_usb(const QString &text)
{
    QString lowered = text;
    for (QChar &c : lowered) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return lowered.contains(QLatin1String("usb"));
}

bool is_listed(const PortDescription &port, PortPlatform platform)
{
    if (platform == PortPlatform::Windows) {
        return port.device_name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive) &&
               (port.vendor_id || contains_usb(port.hardware_id) ||
                contains_usb(port.description) || contains_usb(port.usb_product) ||
                contains_usb(port.usb_manufacturer));
    }
    for (const char *prefix : {"/dev/ttyUSB", "/dev/ttyACM", "/dev/cu.usb", "/dev/serial"}) {
        if (port.device_name.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

bool is_board(const PortDescription &port)
{
    return (port.vendor_id == 0x303A && port.product_id == 0x1001) ||
           port.description.contains(BOARD_IDS) || port.usb_product.contains(BOARD_IDS) ||
           port.usb_manufacturer.contains(BOARD_IDS);
}

QString described(const QList<PortDescription> &ports, PortPlatform platform)
{
    QString text = platform == PortPlatform::Windows ? QStringLiteral("Windows")
                                                     : QStringLiteral("other system");
    for (const PortDescription &port : ports) {
        text += QStringLiteral("\n[%1] description=[%2] hardware_id=[%3] product=[%4] "
                               "manufacturer=[%5] vendor=%6 product_id=%7")
                    .arg(port.device_name, port.description, port.hardware_id, port.usb_product,
                         port.usb_manufacturer,
                         port.vendor_id ? QString::number(*port.vendor_id, 16) : QString(),
                         port.product_id ? QString::number(*port.product_id, 16) : QString());
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const PortPlatform platform = input.ConsumeBool() ? PortPlatform::Windows : PortPlatform::Other;
    QList<PortDescription> ports;
    while (input.remaining_bytes() > 0 && ports.size() < 8)
        ports.append(port(input));

    const PortList list = build_port_list(ports, platform);
    const auto context = [&] { return described(ports, platform); };

    // The boards come first, then the other ports, each group in the enumeration's order.
    QList<PortDescription> expected;
    for (const PortDescription &port : std::as_const(ports)) {
        if (is_listed(port, platform))
            expected.append(port);
    }
    std::stable_partition(expected.begin(), expected.end(), is_board);

    qsizetype shown = 0;
    for (const PortDescription &port : std::as_const(expected)) {
        expect(shown < list.display_names.size(), "every port the filter keeps is listed", context);
        const QString &display_name = list.display_names[shown++];
        expect(list.port_map.value(display_name) == port.device_name,
               "every display name leads to its own device", context);
        expect(display_name.endsWith(QStringLiteral(" (%1)").arg(port.device_name)),
               "every display name ends with its device", context);
        expect(display_name.startsWith(QLatin1String("kestova one (")) == is_board(port),
               "the board is named as such exactly when it is one", context);
    }
    expect(shown == list.display_names.size(), "only ports the filter keeps are listed", context);
    return 0;
}
