#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

// The rate the board's firmware talks at on its console; the reset uses it too.
inline constexpr qint32 DEVICE_BAUD = 115200;

// One serial port as the Tools menu drives it. Everything the menu does to a port goes through
// these few calls, so the order of line changes, writes and pauses can be watched without a
// board. Every call throws UserFacingError, carrying the system's own text, when it fails.
class SerialLine {
public:
    virtual ~SerialLine() = default;

    // Opens the port for reading and writing at `baud`, eight data bits, no parity, one stop bit,
    // no flow control. The open leaves DTR and RTS active until they are changed.
    virtual void open(const QString &device_name, qint32 baud) = 0;
    virtual void set_data_terminal_ready(bool active) = 0;
    virtual void set_request_to_send(bool active) = 0;
    // Returns once all of `bytes` has been handed to the system.
    virtual void write(const QByteArray &bytes) = 0;
    // Blocks the calling thread for `duration`; nothing of the port is read meanwhile.
    virtual void pause(std::chrono::milliseconds duration) = 0;
    // How many received bytes wait to be read right now.
    virtual qint64 bytes_waiting() = 0;
    // Reads until `count` bytes have arrived or `timeout`, counted from this call, has run out;
    // fewer bytes do not end it early.
    virtual QByteArray read(qint64 count, std::chrono::milliseconds timeout) = 0;
    virtual void close() = 0;
};

// Makes a line that is not open yet.
using SerialLineFactory = std::function<std::unique_ptr<SerialLine>()>;
