#include "device/device_node.h"

#include "core/message_queue.h"
#include "core/redirect_text.h"
#include "core/user_facing_error.h"
#include "device/frontend.h"
#include "device/simulated_board.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <thread>

#ifdef Q_OS_WIN
#include "device/port_enumeration.h"
#else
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

void wait_for_device_node(const QString &device_name,
                          const std::function<void(const QString &line)> &log_line,
                          const StartOver &start_over, std::chrono::milliseconds patience)
{
    if (device_node_present(device_name))
        return;
    log_line(
        QCoreApplication::translate("DeviceNode", "Waiting for the board to come back on %1...")
            .arg(device_name));
    const QDeadlineTimer deadline(patience);
    while (!deadline.hasExpired()) {
        std::this_thread::sleep_for(
            std::min<std::chrono::nanoseconds>(LOOK_INTERVAL, deadline.remainingTimeAsDuration()));
        if (device_node_present(device_name))
            return;
    }
    if (frontend() == Frontend::CommandLine) {
        throw UserFacingError(
            //: %2 is kestova-flash's command that starts the work again ("recover",
            //: "chip-id"); keep it as it is.
            QCoreApplication::translate("DeviceNode",
                                        "The board was not found again on %1 after it "
                                        "restarted. Unplug it, plug it back in, and then run "
                                        "%2 again.")
                .arg(device_name, start_over.command));
    }
    throw UserFacingError(
        //: %2 is the name of the control that starts the operation again ("Recover Device",
        //: "Read Chip ID").
        QCoreApplication::translate("DeviceNode",
                                    "The board was not found again on %1 after it restarted. "
                                    "Unplug it, plug it back in, and then press %2.")
            .arg(device_name, start_over.control));
}

void wait_for_board_before_run(const QString &device_name, RedirectText &sink)
{
    wait_for_device_node(
        device_name, [&sink](const QString &line) { sink.write(line + QLatin1Char('\n')); },
        //: The first line of the window's RECOVER DEVICE button; use that button's translation.
        {QCoreApplication::translate("DeviceNode", "Recover Device"), QStringLiteral("recover")});
}

std::optional<QString> wait_for_board_before_chip_reading(const QString &device_name,
                                                          MessageQueue &queue)
{
    try {
        wait_for_device_node(
            device_name,
            [&queue](const QString &line) { queue.post(worker::Log{line + QLatin1Char('\n')}); },
            //: The Tools menu's entry; use its translation.
            {QCoreApplication::translate("DeviceNode", "Read Chip ID"), QStringLiteral("chip-id")});
        return std::nullopt;
    } catch (const UserFacingError &error) {
        return error.message();
    }
}
