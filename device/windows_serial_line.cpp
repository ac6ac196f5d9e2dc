#include "device/system_serial_line.h"

#include "core/user_facing_error.h"
#include "device/port_claim.h"

#include <QDeadlineTimer>
#include <QThread>

#include <windows.h>

namespace {

// A console command is a few bytes; a port that has not taken them by then is stuck.
constexpr DWORD WRITE_TIMEOUT_MS = 1000;
// Within a read, a pause this long after some bytes hands those bytes back to the loop, which
// reads on until the count or the deadline.
constexpr DWORD READ_INTERVAL_MS = 20;
// More than a console's answer or a start-up's lines; a read that does not wait takes in at most
// this much at a time.
constexpr qsizetype IMMEDIATE_READ_SIZE = 4096;

// The system's own words for `code`, as Windows shows them ("Access is denied.").
QString system_text(DWORD code)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    // Windows has words for every code these calls report; a code without any is shown as
    // Windows shows an unknown one.
    if (length == 0)
        return QStringLiteral("0x") +
               QStringLiteral("%1").arg(code, 8, 16, QLatin1Char('0')).toUpper();
    const QString message = QString::fromWCharArray(text, length).trimmed();
    LocalFree(text);
    return message;
}

[[noreturn]] void fail(DWORD code = GetLastError())
{
    throw UserFacingError(system_text(code));
}

// A COM port through a handle of its own, with the DCB, COMMTIMEOUTS and EscapeCommFunction
// calls of Windows' communications API. Runs on whichever thread calls it: every wait is one of
// the system's blocking calls.
class WindowsSerialLine final : public SerialLine {
public:
    ~WindowsSerialLine() override { close(); }

    void open(const QString &device_name, qint32 baud) override
    {
        // No sharing: the open fails while another program, the flashing tool above all, has
        // the port open, and no program can open it while this line has it. The path of the
        // device namespace reaches COM10 and above too, which the bare name does not.
        const QString path = QStringLiteral("\\\\.\\") + device_name;
        handle = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()),
                             GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD code = GetLastError();
            if (code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION)
                throw UserFacingError(port_in_use_message(device_name));
            fail(code);
        }
        try {
            configure(baud);
        } catch (const UserFacingError &) {
            close();
            throw;
        }
    }

    // Where the port has no modem lines (a pseudo-terminal behind a Wine COM port, some virtual
    // ports), the system refuses these with its own words, as it refuses them for any other
    // reason: a reset cannot work there, and the board line's close goes on without them.
    void set_data_terminal_ready(bool active) override { escape(active ? SETDTR : CLRDTR); }
    void set_request_to_send(bool active) override { escape(active ? SETRTS : CLRRTS); }

    void write(const QByteArray &bytes) override
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            DWORD written = 0;
            if (!WriteFile(handle, bytes.constData() + sent,
                           static_cast<DWORD>(bytes.size() - sent), &written, nullptr))
                fail();
            // The write's time-out ran out with bytes left over.
            if (written == 0)
                fail(ERROR_TIMEOUT);
            sent += written;
        }
    }

    void pause(std::chrono::milliseconds duration) override
    {
        QThread::msleep(static_cast<unsigned long>(duration.count()));
    }

    qint64 bytes_waiting() override
    {
        receive(0, 0);
        return received.size();
    }

    QByteArray read(qint64 count, std::chrono::milliseconds timeout) override
    {
        const QDeadlineTimer deadline(timeout);
        while (received.size() < count && !deadline.hasExpired())
            receive(count - received.size(), static_cast<DWORD>(deadline.remainingTime()));
        const QByteArray bytes = received.left(count);
        received.remove(0, bytes.size());
        return bytes;
    }

    void close() override
    {
        if (handle == INVALID_HANDLE_VALUE)
            return;
        CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
        received.clear();
    }

private:
    // 8 data bits, no parity, 1 stop bit, no flow control, DTR and RTS active as the system
    // raises them when a port opens: the reset sequence starts from there, and an open never
    // makes the combination that holds the chip in reset.
    void configure(qint32 baud)
    {
        DCB settings{};
        settings.DCBlength = sizeof(settings);
        if (!GetCommState(handle, &settings))
            fail();
        settings.BaudRate = static_cast<DWORD>(baud);
        settings.ByteSize = 8;
        settings.Parity = NOPARITY;
        settings.StopBits = ONESTOPBIT;
        settings.fBinary = TRUE;
        settings.fParity = FALSE;
        settings.fOutxCtsFlow = FALSE;
        settings.fOutxDsrFlow = FALSE;
        settings.fDtrControl = DTR_CONTROL_ENABLE;
        settings.fDsrSensitivity = FALSE;
        settings.fOutX = FALSE;
        settings.fInX = FALSE;
        settings.fErrorChar = FALSE;
        settings.fNull = FALSE;
        settings.fRtsControl = RTS_CONTROL_ENABLE;
        settings.fAbortOnError = FALSE;
        if (!SetCommState(handle, &settings))
            fail();
        set_read_timeouts(0, 0);
    }

    // The next ReadFile returns once `total_ms` has run out, or READ_INTERVAL_MS after the last
    // byte that came; with `total_ms` 0, at once with what the system holds.
    void set_read_timeouts(DWORD total_ms, DWORD interval_ms)
    {
        COMMTIMEOUTS timeouts{};
        timeouts.ReadIntervalTimeout = total_ms == 0 ? MAXDWORD : interval_ms;
        timeouts.ReadTotalTimeoutConstant = total_ms;
        timeouts.WriteTotalTimeoutConstant = WRITE_TIMEOUT_MS;
        if (!SetCommTimeouts(handle, &timeouts))
            fail();
    }

    // Takes in up to `count` bytes within `wait_ms`; with `wait_ms` 0, whatever the system
    // holds right now. Nothing arriving is no failure.
    void receive(qint64 count, DWORD wait_ms)
    {
        set_read_timeouts(wait_ms, READ_INTERVAL_MS);
        QByteArray buffer(wait_ms == 0 ? IMMEDIATE_READ_SIZE : count, Qt::Uninitialized);
        DWORD got = 0;
        if (!ReadFile(handle, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr))
            fail();
        received.append(buffer.constData(), got);
    }

    void escape(DWORD function)
    {
        if (!EscapeCommFunction(handle, function))
            fail();
    }

    HANDLE handle = INVALID_HANDLE_VALUE;
    QByteArray received;
};

} // namespace

std::unique_ptr<SerialLine> make_system_serial_line()
{
    return std::make_unique<WindowsSerialLine>();
}
