#include "device/simulated_board.h"

#include "core/diagnostics.h"
#include "core/release_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

namespace {

// An ESP-IDF app image: its header and first segment's header, then the app description that
// the build puts first in that segment (esp_app_desc_t), with the version 16 bytes in.
constexpr char ESP_IMAGE_MAGIC = '\xE9';
constexpr qsizetype APP_DESCRIPTION_AT = 24 + 8;
constexpr quint32 APP_DESCRIPTION_MAGIC = 0xABCD5432;
constexpr qsizetype VERSION_AT = APP_DESCRIPTION_AT + 16;
constexpr qsizetype VERSION_SIZE = 32;

// The first app slot, where the release's firmware goes.
qint64 app_slot()
{
    for (const ReleaseFile &file : FILES) {
        if (file.key == QLatin1String("firmware"))
            return file.flash_offset;
    }
    Q_UNREACHABLE();
    return 0;
}

// The flash that the demo's stand-in flashing tool keeps: "{port}" in its folder stands for the
// last part of the port's name, as the tool has it.
QString simulated_flash_path()
{
    QString folder = qEnvironmentVariable("KESTOVA_FAKE_ESPTOOL_DIR");
    if (folder.isEmpty())
        return {};
    folder.replace(QLatin1String("{port}"),
                   QFileInfo(simulated_board_port().device_name).fileName());
    return QDir(folder).filePath(QStringLiteral("flash.bin"));
}

std::optional<QString> written_app_version()
{
    const QString path = simulated_flash_path();
    if (path.isEmpty())
        return std::nullopt;
    QFile flash(path);
    if (!flash.open(QIODevice::ReadOnly) || !flash.seek(app_slot()))
        return std::nullopt;
    return app_version_in_partition(flash.read(VERSION_AT + VERSION_SIZE));
}

const char *const ROM_AND_BOOTLOADER =
    "ESP-ROM:esp32c6-20220919\r\nBuild:Sep 19 2022\r\n"
    "rst:0x15 (USB_UART_HPSYS),boot:0xc (SPI_FAST_FLASH_BOOT)\r\n"
    "entry 0x4086c11a\r\n"
    "\x1b[0;32mI (23) boot: ESP-IDF v5.3.1 2nd stage bootloader\x1b[0m\r\n"
    "\x1b[0;32mI (24) boot: chip revision: v0.1\x1b[0m\r\n"
    "\x1b[0;32mI (36) boot.esp32c6: SPI Flash Size : 4MB\x1b[0m\r\n"
    "\x1b[0;32mI (140) boot: Loaded app from partition at offset 0x20000\x1b[0m\r\n"
    "\x1b[0;33mW (145) flash_encrypt: Flash encryption is enabled in development mode\x1b[0m\r\n";

// What an ESP-IDF 5.3 app prints first, as a real kestova one does.
QByteArray app_start(const QString &version)
{
    return "\x1b[0;32mI (164) cpu_start: Unicore app\x1b[0m\r\n"
           "\x1b[0;32mI (173) cpu_start: Pro cpu start user code\x1b[0m\r\n"
           "\x1b[0;32mI (174) app_init: Application information:\x1b[0m\r\n"
           "\x1b[0;32mI (177) app_init: Project name:     kestova_one\x1b[0m\r\n"
           "\x1b[0;32mI (182) app_init: App version:      " +
           version.toUtf8() +
           "\x1b[0m\r\n"
           "\x1b[0;32mI (198) app_init: ESP-IDF:          v5.3.1\x1b[0m\r\n"
           "\x1b[0;32mI (260) main_task: Started on CPU0\x1b[0m\r\n"
           "\x1b[0;32mI (270) main_task: Calling app_main()\x1b[0m\r\n";
}

class SimulatedBoardLine final : public SerialLine {
public:
    void open(const QString &, qint32) override {}
    void set_data_terminal_ready(bool) override {}

    void set_request_to_send(bool active) override
    {
        // RTS holds the chip in reset; letting it go starts the board again, with whatever the
        // flash holds now.
        if (holding_in_reset && !active) {
            print_line(QStringLiteral("Simulated kestova one: restarted"));
            start_up = ROM_AND_BOOTLOADER;
            if (const std::optional<QString> version = written_app_version())
                start_up += app_start(*version);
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

std::optional<QString> app_version_in_partition(const QByteArray &app_partition)
{
    if (app_partition.size() < VERSION_AT + VERSION_SIZE ||
        app_partition.front() != ESP_IMAGE_MAGIC ||
        qFromLittleEndian<quint32>(app_partition.constData() + APP_DESCRIPTION_AT) !=
            APP_DESCRIPTION_MAGIC)
        return std::nullopt;
    const QByteArray field = app_partition.mid(VERSION_AT, VERSION_SIZE);
    const QString version = QString::fromUtf8(field.left(field.indexOf('\0')));
    if (version.isEmpty())
        return std::nullopt;
    return version;
}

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
