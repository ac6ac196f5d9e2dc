#include "device/board_line.h"

#include "core/user_facing_error.h"
#include "device/device_reset.h"

BoardLine::BoardLine(const SerialLineFactory &lines, const QString &port, qint32 baud)
    : line(lines())
{
    line->open(port, baud);
    open = true;
}

BoardLine::~BoardLine()
{
    try {
        close();
    } catch (const UserFacingError &) {
        // Leaving early already; the close's own trouble changes nothing for the caller.
    }
}

void BoardLine::restart_board()
{
    pulse_reset(*line);
}

void BoardLine::close()
{
    if (!open)
        return;
    open = false;
    for (const auto &clear :
         {&SerialLine::set_request_to_send, &SerialLine::set_data_terminal_ready}) {
        try {
            ((*line).*clear)(false);
        } catch (const UserFacingError &) {
            // Lines that cannot be set cannot reset the chip either.
        }
    }
    line->close();
}
