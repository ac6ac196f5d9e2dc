#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

// A pseudo-terminal standing in for a board's serial port: the program opens path(), the test
// holds the other (master) side and plays the board through it. The control lines of a
// pseudo-terminal cannot be set, which is how a port fails a reset.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    // The port's device name, "/dev/pts/N".
    QString path() const { return device_path; }

    // What the program has written to the port: returns once `count` bytes have come, or when
    // `wait` has run out with fewer.
    QByteArray receive(qsizetype count, std::chrono::milliseconds wait);
    // Sends `bytes` to the program, as the board would.
    void send(const QByteArray &bytes);

private:
    int master = -1;
    QString device_path;
};
