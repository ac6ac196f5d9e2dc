/*
 * Opens the master side of a pseudo-terminal, keeps the other side's name for the program to open,
 * and exchanges bytes through the master, with a deadline on reading.
 */
#include "support/pseudo_terminal.h"

#include <QDeadlineTimer>
#include <QtGlobal>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal()
{
    // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal.
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        qFatal("No pseudo-terminal could be made");
    device_path = QString::fromLocal8Bit(ptsname(master));
}

PseudoTerminal::~PseudoTerminal()
{
    ::close(master);
}

QByteArray PseudoTerminal::receive(qsizetype count, std::chrono::milliseconds wait)
{
    QByteArray received;
    const QDeadlineTimer deadline(wait);
    while (received.size() < count) {
        pollfd readable{master, POLLIN, 0};
        // A hang-up only means that the program has closed the port for now.
        if (::poll(&readable, 1, static_cast<int>(deadline.remainingTime())) <= 0 ||
            !(readable.revents & POLLIN))
            break;
        char buffer[256];
        // Never asks for more than is still wanted, so later bytes stay for the next call: for 300
        // bytes the first read asks for 256 and, if it gets them, the second for 44.
        const ssize_t got =
            ::read(master, buffer, qMin<qsizetype>(sizeof buffer, count - received.size()));
        if (got <= 0)
            break;
        received.append(buffer, got);
    }
    return received;
}

void PseudoTerminal::send(const QByteArray &bytes)
{
    if (::write(master, bytes.constData(), bytes.size()) != bytes.size())
        qWarning("The pseudo-terminal took only part of what was sent");
}
