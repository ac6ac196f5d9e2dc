#include "device/system_serial_line.h"

#include "core/user_facing_error.h"
#include "device/port_claim.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QThread>

#include <optional>

namespace {

// A console command is a few bytes; a port that has not taken them by then is stuck.
constexpr int WRITE_TIMEOUT_MS = 1000;

// Runs on whichever thread calls it, without an event loop: every wait is one of QSerialPort's
// blocking waits.
class SystemSerialLine final : public SerialLine {
public:
    void open(const QString &device_name, qint32 baud) override
    {
        // Claimed first: QSerialPort's open applies its line settings at once, which would
        // change the speed under a flashing tool that is using the port.
        claim.emplace(device_name);
        port.setPortName(device_name);
        // The other settings keep QSerialPort's defaults: 8 data bits, no parity, 1 stop bit,
        // no flow control. The system raises DTR and RTS when it opens the port, and QSerialPort
        // leaves them so: the reset sequence starts from there.
        port.setBaudRate(baud);
        if (!port.open(QIODevice::ReadWrite))
            fail();
    }

    void set_data_terminal_ready(bool active) override
    {
        if (!port.setDataTerminalReady(active))
            fail();
    }

    void set_request_to_send(bool active) override
    {
        if (!port.setRequestToSend(active))
            fail();
    }

    void write(const QByteArray &bytes) override
    {
        if (port.write(bytes) != bytes.size())
            fail();
        // QSerialPort only buffers the bytes; with no event loop they leave while this waits.
        while (port.bytesToWrite() > 0) {
            if (!port.waitForBytesWritten(WRITE_TIMEOUT_MS))
                fail();
        }
    }

    void pause(std::chrono::milliseconds duration) override
    {
        QThread::msleep(static_cast<unsigned long>(duration.count()));
    }

    qint64 bytes_waiting() override
    {
        // QSerialPort learns of received bytes only when it looks for them; a look that does
        // not wait takes in what the system holds right now.
        receive(0);
        return port.bytesAvailable();
    }

    QByteArray read(qint64 count, std::chrono::milliseconds timeout) override
    {
        const QDeadlineTimer deadline(timeout);
        while (port.bytesAvailable() < count && !deadline.hasExpired())
            receive(deadline.remainingTime());
        return port.read(count);
    }

    void close() override
    {
        port.close();
        claim.reset();
    }

private:
    // Takes in whatever arrives within `wait_ms`; nothing arriving is no failure.
    void receive(qint64 wait_ms)
    {
        port.clearError();
        if (port.waitForReadyRead(static_cast<int>(wait_ms)))
            return;
        if (port.error() != QSerialPort::NoError && port.error() != QSerialPort::TimeoutError)
            fail();
    }

    [[noreturn]] void fail() { throw UserFacingError(port.errorString()); }

    // Declared before the port, so that the port is closed before the claim lets go of it.
    std::optional<PortClaim> claim;
    QSerialPort port;
};

} // namespace

std::unique_ptr<SerialLine> make_system_serial_line()
{
    return std::make_unique<SystemSerialLine>();
}
