/*
 * Recognises boards by port name and serial number, within the port lists the caller passes in.
 * identify_board() records both, and locate_board() compares that record with a later list. Names
 * are compared through same_device(), so a link and its node count as one port.
 */
#include "device/board_identity.h"

#include <QFileInfo>

namespace {

const PortDescription *port_reached_by(const QString &device_name,
                                       const QList<PortDescription> &ports, PortPlatform platform)
{
    for (const PortDescription &port : ports) {
        if (same_device(port.device_name, device_name, platform))
            return &port;
    }
    return nullptr;
}

} // namespace

bool same_device(const QString &first, const QString &second, PortPlatform platform)
{
    if (platform == PortPlatform::Windows)
        return first.compare(second, Qt::CaseInsensitive) == 0;
    if (first == second)
        return true;
    // Names of nodes that are not there cannot be followed; they are told apart by name.
    const QString first_node = QFileInfo(first).canonicalFilePath();
    return !first_node.isEmpty() && first_node == QFileInfo(second).canonicalFilePath();
}

BoardIdentity identify_board(const QString &device_name, const QList<PortDescription> &ports,
                             PortPlatform platform)
{
    const PortDescription *port = port_reached_by(device_name, ports, platform);
    return {device_name, port ? port->serial_number : QString()};
}

BoardWhereabouts locate_board(const BoardIdentity &board, const QList<PortDescription> &ports,
                              PortPlatform platform)
{
    using Kind = BoardWhereabouts::Kind;
    const PortDescription *under_its_name = port_reached_by(board.device_name, ports, platform);
    // With no serial number only the name can be checked, so a different board plugged in under it
    // also reads as Here.
    if (board.serial_number.isEmpty())
        return {under_its_name ? Kind::Here : Kind::Away};
    if (under_its_name && under_its_name->serial_number == board.serial_number)
        return {Kind::Here};
    // Searched before a replacement is considered: if the board moved from ttyACM0 to ttyACM1 and
    // another took ttyACM0, the answer is CameBackAs ttyACM1, not Replaced.
    for (const PortDescription &port : ports) {
        if (port.serial_number == board.serial_number)
            return {Kind::CameBackAs, port.device_name};
    }
    // A port that reports no serial number cannot show that the board was swapped, so that case
    // ends as Away.
    if (under_its_name && !under_its_name->serial_number.isEmpty())
        return {Kind::Replaced, {}, under_its_name->serial_number};
    return {Kind::Away};
}

std::optional<std::pair<QString, QString>> board_named_twice(const QList<BoardIdentity> &boards,
                                                             PortPlatform platform)
{
    // The pair whose later board comes first wins: if boards 0 and 3 match and 1 and 2 match, 1
    // and 2 are returned.
    for (qsizetype later = 1; later < boards.size(); ++later) {
        for (qsizetype earlier = 0; earlier < later; ++earlier) {
            const BoardIdentity &first = boards[earlier];
            const BoardIdentity &second = boards[later];
            // Empty serial numbers are left out, or two ports without one would pass as one board.
            if (same_device(first.device_name, second.device_name, platform) ||
                (!first.serial_number.isEmpty() && first.serial_number == second.serial_number))
                return std::pair(first.device_name, second.device_name);
        }
    }
    return std::nullopt;
}
