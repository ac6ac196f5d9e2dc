#include "device/serial_command.h"

#include "core/user_facing_error.h"
#include "device/board_line.h"
#include "device/system_serial_line.h"

namespace {

// Long enough for a console to answer a command it knows right away.
constexpr std::chrono::milliseconds ANSWER_PAUSE{100};
constexpr qint64 LONGEST_ANSWER = 1024;

} // namespace

std::optional<QString> run_serial_command(const SerialLineFactory &lines, const QString &port,
                                          const QString &command, qint32 baud,
                                          std::chrono::milliseconds timeout)
{
    try {
        BoardLine line(lines, port, baud);
        line->write(command.toUtf8() + "\r\n");
        line->pause(ANSWER_PAUSE);
        // An answer that is already there is taken as it stands, so a console that answers at
        // once costs only the pause; a silent one costs the whole time-out.
        const qint64 waiting = line->bytes_waiting();
        const QByteArray answer = line->read(waiting > 0 ? waiting : LONGEST_ANSWER, timeout);
        line.close();
        return QString::fromUtf8(answer);
    } catch (const UserFacingError &) {
        // The answer is a courtesy of the firmware: callers that get none carry on without it.
        return std::nullopt;
    }
}

std::optional<QString> run_serial_command(const QString &port, const QString &command, qint32 baud,
                                          std::chrono::milliseconds timeout)
{
    return run_serial_command(make_system_serial_line, port, command, baud, timeout);
}
