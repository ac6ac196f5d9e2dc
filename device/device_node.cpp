#include "device/device_node.h"

#include "core/message_queue.h"
#include "core/redirect_text.h"
#include "core/user_facing_error.h"
#include "device/frontend.h"
#include "device/simulated_board.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <thread>

#ifndef Q_OS_WIN
#include <QFileInfo>
#endif

namespace {

// Short enough that the tool starts within a blink of the board's return, long enough that a
// wait of seconds costs next to nothing; it only runs while an operation waits.
constexpr std::chrono::milliseconds LOOK_INTERVAL{100};

} // namespace

bool device_node_present(const QString &device_name)
{
    if (device_name == simulated_board_port().device_name)
        return true;
#ifdef Q_OS_WIN
    // A COM name has no node to look at; the system's enumeration is what knows it.
    const QList<PortDescription> ports = enumerate_ports();
    return std::any_of(ports.cbegin(), ports.cend(), [&device_name](const PortDescription &port) {
        return port.device_name.compare(device_name, Qt::CaseInsensitive) == 0;
    });
#else
    // exists() follows links, so a /dev/serial/by-id name counts once its target is back.
    return QFileInfo::exists(device_name);
#endif
}

BoardWhereabouts board_whereabouts(const BoardIdentity &board, const PortSource &ports)
{
    if (board.serial_number.isEmpty() || board.device_name == simulated_board_port().device_name) {
        return {device_node_present(board.device_name) ? BoardWhereabouts::Kind::Here
                                                       : BoardWhereabouts::Kind::Away};
    }
    return locate_board(board, ports(), current_port_platform());
}

QString came_back_line(const QString &device_name)
{
    //: %1 is the port the board is reached by now, e.g. /dev/ttyACM1.
    return QCoreApplication::translate("DeviceNode", "The board came back as %1.").arg(device_name);
}

namespace {

// The frontend's way of saying "start over": "press Recover Device", "run recover again".
QString not_found_message(const QString &device_name, const StartOver &start_over)
{
    if (frontend() == Frontend::CommandLine) {
        //: %2 is kestova-flash's command that starts the work again ("recover",
        //: "chip-id"); keep it as it is.
        return QCoreApplication::translate("DeviceNode",
                                           "The board was not found again on %1 after it "
                                           "restarted. Unplug it, plug it back in, and then run "
                                           "%2 again.")
            .arg(device_name, start_over.command);
    }
    //: %2 is the name of the control that starts the operation again ("Recover Device",
    //: "Read Chip ID").
    return QCoreApplication::translate("DeviceNode",
                                       "The board was not found again on %1 after it restarted. "
                                       "Unplug it, plug it back in, and then press %2.")
        .arg(device_name, start_over.control);
}

QString replaced_message(const BoardIdentity &board, const QString &other_serial_number,
                         const StartOver &start_over)
{
    if (frontend() == Frontend::CommandLine) {
        //: %1 is the port, %2 and %3 USB serial numbers, %4 kestova-flash's command that
        //: starts the work again ("recover"); keep it as it is.
        return QCoreApplication::translate(
                   "DeviceNode",
                   "Another board (serial number %2) is on %1 now, not the board this started "
                   "on (serial number %3). Nothing was done to the other board. Plug in the "
                   "board you meant, and then run %4 again.")
            .arg(board.device_name, other_serial_number, board.serial_number, start_over.command);
    }
    //: %1 is the port, %2 and %3 USB serial numbers, %4 the name of the control that starts
    //: the operation again ("Recover Device").
    return QCoreApplication::translate(
               "DeviceNode",
               "Another board (serial number %2) is on %1 now, not the board this started on "
               "(serial number %3). Nothing was done to the other board. Plug in the board you "
               "meant, choose it, and then press %4.")
        .arg(board.device_name, other_serial_number, board.serial_number, start_over.control);
}

// The name `board` is reached by now, if it is there; throws when another board is in its place.
std::optional<QString> look_for(const BoardIdentity &board, const PortSource &ports,
                                const StartOver &start_over)
{
    const BoardWhereabouts found = board_whereabouts(board, ports);
    switch (found.kind) {
    case BoardWhereabouts::Kind::Here:
        return board.device_name;
    case BoardWhereabouts::Kind::CameBackAs:
        return found.device_name;
    case BoardWhereabouts::Kind::Replaced:
        throw UserFacingError(replaced_message(board, found.serial_number, start_over));
    case BoardWhereabouts::Kind::Away:
        break;
    }
    return std::nullopt;
}

} // namespace

QString wait_for_device_node(const BoardIdentity &board, const PortSource &ports,
                             const std::function<void(const QString &line)> &log_line,
                             const StartOver &start_over, std::chrono::milliseconds patience)
{
    std::optional<QString> found = look_for(board, ports, start_over);
    if (!found) {
        log_line(
            QCoreApplication::translate("DeviceNode", "Waiting for the board to come back on %1...")
                .arg(board.device_name));
        const QDeadlineTimer deadline(patience);
        while (!found && !deadline.hasExpired()) {
            std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(
                LOOK_INTERVAL, deadline.remainingTimeAsDuration()));
            found = look_for(board, ports, start_over);
        }
    }
    if (!found)
        throw UserFacingError(not_found_message(board.device_name, start_over));
    if (*found != board.device_name)
        log_line(came_back_line(*found));
    return *found;
}

void wait_for_board_before_run(BoardIdentity &board, const PortSource &ports, RedirectText &sink)
{
    board.device_name = wait_for_device_node(
        board, ports, [&sink](const QString &line) { sink.write(line + QLatin1Char('\n')); },
        //: The first line of the window's RECOVER DEVICE button; use that button's translation.
        {QCoreApplication::translate("DeviceNode", "Recover Device"), QStringLiteral("recover")});
}

std::optional<QString> wait_for_board_before_chip_reading(const QString &device_name,
                                                          MessageQueue &queue)
{
    try {
        wait_for_device_node(
            {device_name}, {},
            [&queue](const QString &line) { queue.post(worker::Log{line + QLatin1Char('\n')}); },
            //: The Tools menu's entry; use its translation.
            {QCoreApplication::translate("DeviceNode", "Read Chip ID"), QStringLiteral("chip-id")});
        return std::nullopt;
    } catch (const UserFacingError &error) {
        return error.message();
    }
}
