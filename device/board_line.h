#pragma once

#include "device/serial_line.h"

#include <QString>

#include <memory>

// A line open on a board's port for talking to its console, without restarting the board on the
// way in or out. On the USB Serial/JTAG, RTS active with DTR inactive holds the chip in reset,
// and the system drops both lines when a port closes: the open leaves the lines as the system
// set them, and the close first makes RTS inactive, then DTR, so the chip never sees that
// combination. A close that the holder does not make happens when this goes.
class BoardLine {
public:
    // Throws UserFacingError, with the system's text, when the port cannot be opened.
    BoardLine(const SerialLineFactory &lines, const QString &port, qint32 baud = DEVICE_BAUD);
    ~BoardLine();
    BoardLine(const BoardLine &) = delete;
    BoardLine &operator=(const BoardLine &) = delete;

    SerialLine *operator->() const { return line.get(); }

    // Restarts the board while the port stays open, so that its start-up is heard from the
    // first line: the reboot sequence of reset_device.
    void restart_board();

    // Throws UserFacingError when the port's close fails; a port without control lines (most
    // USB bridges, a pseudo-terminal) is closed all the same.
    void close();

private:
    std::unique_ptr<SerialLine> line;
    bool open = false;
};
