#pragma once

#include "device/serial_line.h"
#include "support/pseudo_terminal.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <memory>
#include <mutex>

// A board of the tests' own behind a pseudo-terminal. The program opens the terminal through
// lines(): the system's serial line, whose control-line changes are recorded here instead (a
// pseudo-terminal takes none). Letting RTS go while DTR is inactive restarts the board, which
// then prints `start_up` through the terminal, as the chip's ROM, bootloader and app would.
// Safe to use from the program's threads while the test plays the board.
class SimulatedBoardTerminal {
public:
    explicit SimulatedBoardTerminal(QByteArray start_up = {});

    // The terminal's name; a new one after each plug_in_again().
    QString path() const;
    SerialLineFactory lines();

    // The control-line changes and the opens and closes of every line so far, in order:
    // "open", "dtr off", "rts on", "rts off", "close".
    QStringList line_changes() const;
    int restarts() const;

    // What the program sent, and the board's own output.
    QByteArray receive(qsizetype count, std::chrono::milliseconds wait)
    {
        return terminal->receive(count, wait);
    }
    void send(const QByteArray &bytes) { terminal->send(bytes); }

    // The board leaves the bus: the terminal is closed, and an open line sees its port gone.
    // plug_in_again() gives the board a new terminal, under another name.
    void unplug();
    void plug_in_again();

private:
    friend class BoardSideLine;
    void note(const QString &change);
    void restarted();

    std::unique_ptr<PseudoTerminal> terminal;
    QString unplugged_path;
    QByteArray start_up;
    mutable std::mutex mutex;
    QStringList changes;
    int restart_count = 0;
};

// Lines that reach whichever of `boards` has the port that they open.
SerialLineFactory lines_to(const QList<SimulatedBoardTerminal *> &boards);
