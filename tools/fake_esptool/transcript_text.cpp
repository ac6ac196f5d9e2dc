/*
 * Builds the tool's output as strings and prints nothing itself; the caller chooses the stream.
 * Small functions supply pieces for larger ones: connected_block includes mac_block, and the port
 * errors go through port_not_opened into fatal. The functions keep no state, so each text depends
 * only on its arguments.
 */
#include "fake_esptool/transcript_text.h"

namespace transcript {

namespace {

const QString kTroubleshooting =
    QStringLiteral("For troubleshooting steps visit: "
                   "https://docs.espressif.com/projects/esptool/en/latest/troubleshooting.html");

} // namespace

// "erase_flash" gives a warning that recommends "erase-flash". A word without an underscore, such
// as "chip-id", gives an empty string, so callers can prepend the result without a test.
QString deprecation_warning(const QString &command_word)
{
    if (!command_word.contains(QLatin1Char('_')))
        return {};
    QString replacement = command_word;
    replacement.replace(QLatin1Char('_'), QLatin1Char('-'));
    return QStringLiteral("Warning: Deprecated: Command '%1' is deprecated. Use '%2' instead.\n")
        .arg(command_word, replacement);
}

QString version_line()
{
    return QStringLiteral("esptool v5.3.1\n");
}

QString serial_port_line(const QString &port)
{
    return QStringLiteral("Serial port %1:\n").arg(port);
}

QString connected_block(const QString &port, bool detected_chip, const QString &baud,
                        const QString &base_mac)
{
    QString text;
    // Without --chip the real tool names the chip it found before connecting properly.
    if (detected_chip)
        text += QStringLiteral("\nDetecting chip type... ESP32-C6\n");
    text += QStringLiteral("\nConnected to ESP32-C6 on %1:\n"
                           "Chip type:          ESP32-C6 (QFN40) (revision v0.1)\n"
                           "Features:           Wi-Fi 6, BT 5 (LE), IEEE802.15.4, Single Core + "
                           "LP Core, 160MHz, Unknown Embedded Flash\n"
                           "Crystal frequency:  40MHz\n"
                           "\n")
                .arg(port);
    text += mac_block(base_mac);
    text += QStringLiteral("\n"
                           "Uploading stub flasher...\n"
                           "Running stub flasher...\n"
                           "Stub flasher running.\n");
    // The rate is announced only when it differs from 115200. An empty baud, as chip-id has, means
    // that none was requested, so these lines are left out.
    if (!baud.isEmpty() && baud != QLatin1String("115200"))
        text += QStringLiteral("Changing baud rate to %1...\nChanged.\n").arg(baud);
    return text + QLatin1Char('\n');
}

QString mac_block(const QString &base_mac)
{
    // The ESP32-C6's EUI-64: the base address with ff:fe between its two halves.
    const QString eui64 = base_mac.left(8) + QStringLiteral(":ff:fe") + base_mac.mid(8);
    return QStringLiteral("MAC:                %1\n"
                          "BASE MAC:           %2\n"
                          "MAC_EXT:            ff:fe\n")
        .arg(eui64, base_mac);
}

QString hard_reset()
{
    return QStringLiteral("\nHard resetting via RTS pin...\n\n");
}

// Supplies the line breaks around the message. A message that ends in its own newline, as from
// port_not_opened, is therefore followed by a blank line.
QString fatal(const QString &message)
{
    return QStringLiteral("\nA fatal error occurred: %1\n").arg(message);
}

// pySerial's exception in brackets, then esptool's hint for the ones it knows.
QString port_not_opened(const QString &port, const QString &exception, const QString &hint)
{
    QString message =
        QStringLiteral("Could not open %1, the port is busy or doesn't exist.\n(%2)\n")
            .arg(port, exception);
    // An empty hint drops the whole paragraph, as for the busy and locked cases.
    if (!hint.isEmpty())
        message += QStringLiteral("\nHint: %1\n").arg(hint);
    return fatal(message);
}

QString no_such_port(const QString &port)
{
    return port_not_opened(
        port,
        QStringLiteral("[Errno 2] could not open port %1: [Errno 2] No such file or directory: "
                       "'%1'")
            .arg(port),
        QStringLiteral("Check if the port is correct and ESP connected"));
}

QString port_error(const QString &port, const QString &reason)
{
    if (reason == QLatin1String("permission"))
        return port_not_opened(
            port,
            QStringLiteral("[Errno 13] could not open port %1: [Errno 13] Permission denied: '%1'")
                .arg(port),
            QStringLiteral("Try to add user into dialout or uucp group."));
    if (reason == QLatin1String("busy"))
        return port_not_opened(port,
                               QStringLiteral("[Errno 16] could not open port %1: [Errno 16] "
                                              "Device or resource busy: '%1'")
                                   .arg(port),
                               {});
    // Reached for "locked" and for any reason not matched above. A new entry in
    // port_error_reasons() needs its own branch before this, or it will be reported as a lock
    // failure.
    return port_not_opened(port,
                           QStringLiteral("[Errno 11] Could not exclusively lock port %1: [Errno "
                                          "11] Resource temporarily unavailable")
                               .arg(port),
                           {});
}

QString no_answer()
{
    return fatal(QStringLiteral("Failed to connect to ESP32-C6: No serial data received.\n") +
                 kTroubleshooting);
}

QString address(quint64 value)
{
    // Eight digits is a minimum, not a limit: 0xf000 becomes "0x0000f000", while a value above 32
    // bits keeps all its digits.
    return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0'));
}

QString seconds(double value)
{
    return QString::number(value, 'f', 1);
}

QString progress(quint64 at, quint64 done, quint64 total)
{
    constexpr quint64 kBar = 30;
    // Multiplies before dividing, as done / total alone would be 0 in integers until the end.
    // 16384 of 65536 bytes gives 30 * 16384 / 65536 = 7. A total of 0 counts as complete and
    // avoids dividing by zero.
    const quint64 filled = total == 0 ? kBar : kBar * done / total;
    QString bar;
    // The bar stays 30 characters wide in each case. The arrow head is one of the filled cells:
    // with 7 filled, 6 equals signs, the arrow and 23 spaces. The first branch also catches done
    // above total, where the count of spaces would go wrong.
    if (filled >= kBar)
        bar = QString(kBar, QLatin1Char('='));
    else if (filled == 0)
        bar = QString(kBar, QLatin1Char(' '));
    else
        bar = QString(filled - 1, QLatin1Char('=')) + QLatin1Char('>') +
              QString(kBar - filled, QLatin1Char(' '));
    const double percent = total == 0 ? 100.0 : 100.0 * static_cast<double>(done) / total;
    // The percentage is padded to five characters, so " 25.0" and "100.0" line up.
    return QStringLiteral("\rWriting at %1 [%2] %3% %4/%5 bytes... \n")
        .arg(address(at), bar)
        .arg(percent, 5, 'f', 1)
        .arg(done)
        .arg(total);
}

} // namespace transcript

// These are the words port_error() accepts, so the two must change together.
QStringList port_error_reasons()
{
    return {QStringLiteral("permission"), QStringLiteral("busy"), QStringLiteral("locked")};
}
