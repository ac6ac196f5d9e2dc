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
        if (holding_in_reset && !active)
            print_line(QStringLiteral("Simulated kestova one: restarted"));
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

    qint64 bytes_waiting() override { return 0; }
    QByteArray read(qint64, std::chrono::milliseconds) override { return {}; }
    void close() override {}

private:
    bool holding_in_reset = false;
};

} // namespace

PortDescription simulated_board_port()
{
    // Named like the board's own USB serial device, which is what the port list keeps, and
    // unlike any the system makes.
    return PortDescription{.device_name = QStringLiteral("/dev/ttyACM-sim"),
                           .description = QStringLiteral("USB JTAG/serial debug unit"),
                           .vendor_id = 0x303A,
                           .product_id = 0x1001};
}

std::unique_ptr<SerialLine> make_simulated_board_line()
{
    return std::make_unique<SimulatedBoardLine>();
}
