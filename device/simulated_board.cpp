#include "device/simulated_board.h"

#include "core/diagnostics.h"

#include <QThread>

namespace {

class SimulatedBoardLine final : public SerialLine {
public:
    void open(const QString &, qint32) override {}
    void set_data_terminal_ready(bool) override {}

    void set_request_to_send(bool active) override
    {
        // RTS holds the chip in reset; letting it go starts the board again.
        if (holding_in_reset && !active) {
            print_line(QStringLiteral("Simulated kestova one: restarted"));
            start_up = "ESP-ROM:esp32c6-20220919\r\nBuild:Sep 19 2022\r\n"
                       "rst:0x15 (USB_UART_HPSYS),boot:0xc (SPI_FAST_FLASH_BOOT)\r\n"
                       "entry 0x4086c11a\r\n"
                       "\x1b[0;32mI (23) boot: ESP-IDF v5.3.1 2nd stage bootloader\x1b[0m\r\n"
                       "\x1b[0;32mI (24) boot: chip revision: v0.1\x1b[0m\r\n"
                       "\x1b[0;32mI (36) boot.esp32c6: SPI Flash Size : 4MB\x1b[0m\r\n"
                       "\x1b[0;32mI (140) boot: Loaded app from partition at offset "
                       "0x20000\x1b[0m\r\n"
                       "\x1b[0;33mW (145) flash_encrypt: Flash encryption is enabled in "
                       "development mode\x1b[0m\r\n";
        }
        holding_in_reset = active;
    }

    void write(const QByteArray &bytes) override
    {
        print_line(QStringLiteral("Simulated kestova one: received %1")
                       .arg(QString::fromUtf8(bytes).trimmed()));
    }

    void pause(std::chrono::milliseconds duration) override
    {
        QThread::msleep(static_cast<unsigned long>(duration.count()));
    }

    qint64 bytes_waiting() override { return start_up.size(); }

    // After a restart the board's ROM and bootloader speak; its app keeps quiet.
    QByteArray read(qint64 count, std::chrono::milliseconds timeout) override
    {
        if (start_up.isEmpty()) {
            pause(timeout);
            return {};
        }
        const QByteArray taken = start_up.left(count);
        start_up.remove(0, taken.size());
        return taken;
    }
    void close() override {}

private:
    bool holding_in_reset = false;
    QByteArray start_up;
};

} // namespace

PortDescription simulated_board_port()
{
    // Named like the board's own USB serial device, which is what the port list keeps (a COM
    // port on Windows), and unlike any the system makes.
#ifdef Q_OS_WIN
    const QString device_name = QStringLiteral("COM-sim");
#else
    const QString device_name = QStringLiteral("/dev/ttyACM-sim");
#endif
    return PortDescription{.device_name = device_name,
                           .description = QStringLiteral("USB JTAG/serial debug unit"),
                           .vendor_id = 0x303A,
                           .product_id = 0x1001};
}

std::unique_ptr<SerialLine> make_simulated_board_line()
{
    return std::make_unique<SimulatedBoardLine>();
}
