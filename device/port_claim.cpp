#include "device/port_claim.h"

#include <QCoreApplication>

#ifndef Q_OS_WIN
#include "core/user_facing_error.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

QString port_in_use_message(const QString &device_name)
{
    return QCoreApplication::translate(
               "PortClaim",
               "Another program is using %1. Wait until it has finished, then try again.")
        .arg(device_name);
}

#ifndef Q_OS_WIN
PortClaim::PortClaim(const QString &device_name)
{
    // Non-blocking, or the open would wait for a carrier that a board never raises. A port that
    // is already open keeps its line settings and control lines through this second open.
    descriptor = ::open(QFile::encodeName(device_name).constData(),
                        O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return;
    const bool held_elsewhere = errno == EWOULDBLOCK;
    ::close(descriptor);
    descriptor = -1;
    if (held_elsewhere)
        throw UserFacingError(port_in_use_message(device_name));
}

PortClaim::~PortClaim()
{
    if (descriptor >= 0)
        ::close(descriptor);
}
#endif
