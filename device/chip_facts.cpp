#include "device/chip_facts.h"

#include <QRegularExpression>

namespace {

constexpr qsizetype MAX_LINE = 4096;

// The value after a "Name:" label at the start of a line, without the padding; empty when the
// line has another label.
QString labelled_value(const QString &line, QLatin1String label)
{
    if (!line.startsWith(label))
        return {};
    return line.mid(label.size()).trimmed();
}

// Six or eight hexadecimal pairs separated by colons, as the tool prints MAC addresses.
bool is_mac_address(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}((:[0-9A-Fa-f]{2}){2})?$"));
    return form.match(text).hasMatch();
}

} // namespace

void ChipFactsReader::feed(const QString &text)
{
    // Both facts come within the tool's first lines; nothing after them needs reading.
    if (!found.chip.isEmpty() && mac_is_base)
        return;
    pending += text;
    qsizetype start = 0;
    for (qsizetype end = pending.indexOf(QLatin1Char('\n')); end >= 0;
         end = pending.indexOf(QLatin1Char('\n'), start)) {
        read_line(pending.mid(start, end - start));
        start = end + 1;
    }
    pending.remove(0, start);
    // A line this long is no line of the tool's opening; it is not worth keeping.
    if (pending.size() > MAX_LINE)
        pending.clear();
}

void ChipFactsReader::read_line(const QString &raw_line)
{
    // A progress update starts with "\r"; the facts never do, but a line may end in "\r\n".
    const QString line = raw_line.trimmed();
    if (const QString chip = labelled_value(line, QLatin1String("Chip type:")); !chip.isEmpty()) {
        found.chip = chip;
        return;
    }
    // The ESP32-C6 prints its EUI-64 as "MAC:" and the six-byte address its USB serial number
    // carries as "BASE MAC:"; older chips print only the six bytes, as "MAC:".
    if (const QString mac = labelled_value(line, QLatin1String("BASE MAC:")); is_mac_address(mac)) {
        found.mac = mac.toUpper();
        mac_is_base = true;
        return;
    }
    if (const QString mac = labelled_value(line, QLatin1String("MAC:"));
        !mac_is_base && is_mac_address(mac))
        found.mac = mac.toUpper();
}
