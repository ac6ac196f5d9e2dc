#pragma once

#include "device/port_enumeration.h"
#include "device/serial_line.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

class QThread;

// A board console's connection to one board, kept on a thread of its own so that a board that
// floods its console never holds up the caller. The port is opened as a BoardLine (no restart
// on the way in or out). When the port goes away the link waits for the board to come back:
// under the same name, or, when the board has a USB serial number, under whatever name the port
// list shows that serial number. The caller collects what arrived and what happened as often as
// it likes; everything else returns at once, but for step_aside.
class ConsoleLink {
public:
    struct Event {
        enum class Kind {
            Opened, // `device` is open
            Lost,   // the port went away or could not be opened; `detail` says why
            SteppedAside,
        };
        Kind kind = Kind::Opened;
        QString device;
        QString detail;
    };

    // How long a read waits, which is also how long a step aside may take.
    static constexpr std::chrono::milliseconds READ_SLICE{50};
    // Output kept for a caller that does not collect it; older output is dropped first.
    static constexpr qsizetype OUTPUT_LIMIT = 4 * 1024 * 1024;

    // Follows the board on `device`, known by `serial_number` when it has one, with lines from
    // `lines`; `ports` lists the ports when the board is looked for.
    ConsoleLink(SerialLineFactory lines, PortSource ports, QString device, QString serial_number,
                qint32 baud = DEVICE_BAUD);
    // Closes the port (without a restart) and ends the thread.
    ~ConsoleLink();
    ConsoleLink(const ConsoleLink &) = delete;
    ConsoleLink &operator=(const ConsoleLink &) = delete;

    // Sends `bytes` as they are; false, and nothing sent, when the port is not open: a
    // command kept until the board is back would reach it long after it was meant.
    bool send(const QByteArray &bytes);
    // Restarts the board with the port open (the reboot sequence), so its start-up is heard;
    // false, as above, when the port is not open.
    bool restart_board();
    // Closes the port and returns once it is closed, for another part of the program to use
    // it; resume() opens it again, wherever the board then is.
    void step_aside();
    void resume();

    // What the board said since the last call, and what happened.
    QByteArray take_output();
    QList<Event> take_events();
    // The device the board was last seen on.
    QString device() const;

private:
    void run();
    void look_for_board();
    void post(Event::Kind kind, const QString &detail = {});
    // With the mutex held, as the port closes.
    void forget_requests();

    const SerialLineFactory lines;
    const PortSource ports;
    const QString serial_number;
    const qint32 baud;

    mutable std::mutex mutex;
    std::condition_variable changed;
    QString current_device;
    bool stopping = false;
    bool aside = false;
    bool closed_for_aside = false;
    // Whether the port is open: what is asked of it while it is not is refused, and what was
    // asked but not done when it closes is dropped.
    bool line_open = false;
    bool restart_asked = false;
    std::deque<QByteArray> to_send;
    QByteArray output;
    QList<Event> events;

    // A QThread, as the serial port's notifiers need one.
    std::unique_ptr<QThread> thread;
};
