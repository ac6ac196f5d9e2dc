#pragma once

#include "device/serial_line.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Serial lines without a port, for watching what is done to a line. Every line that factory()
// makes writes each call into `calls`, in order:
//     "open /dev/ttyACM0 115200", "dtr off", "rts on", "pause 100 ms", "write clear_screen\r\n",
//     "waiting", "read 1024 in 2000 ms", "close"
// and the call whose first word is `failing_call` throws UserFacingError(failure_text) after
// being written down. The recorder must outlive its lines.
class SerialLineRecorder {
public:
    SerialLineFactory factory();

    QStringList calls;
    QString failing_call;
    QString failure_text = QStringLiteral("Input/output error");
    // The board's side: what waits to be read after the pause, and what comes later to a read
    // that waits for more.
    QByteArray waiting;
    QByteArray arriving;
};
