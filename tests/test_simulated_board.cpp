#include "device/device_reset.h"
#include "device/port_list.h"
#include "device/serial_command.h"
#include "device/simulated_board.h"
#include "device/start_check.h"
#include "release_images/release_images.h"
#include "support/stdout_capture.h"
#include "support/test_files.h"

#include <QtTest>

namespace {

// The demo's stand-in flash: 4 MiB, erased, with `app` in the first app slot when given.
QByteArray flash_holding(const QByteArray &app)
{
    QByteArray flash(4 * 1024 * 1024, '\xff');
    flash.replace(0x20000, app.size(), app);
    return flash;
}

StartCheckOutcome start_check_on_the_simulated_board()
{
    // The full listening time: a board that names no version is listened to until its end, and
    // a shorter one could end before a slow machine has read what the board said.
    const StartCheckSettings settings{.lines = make_simulated_board_line};
    const BoardIdentity board{.device_name = simulated_board_port().device_name};
    StartCheckOutcome outcome;
    printed_by([&] {
        outcome = check_board_start(settings, board,
                                    [] { return QList<PortDescription>{simulated_board_port()}; });
    });
    return outcome;
}

} // namespace

// The try-it mode's board: the window must list it as the board, and the Tools menu's reboot
// and console command must go through on it as on a board that answers nothing.
class TestSimulatedBoard : public QObject {
    Q_OBJECT

private slots:
    // By the rule of the system it runs on (Windows keeps only COM ports).
    void listed_as_the_board()
    {
        const QString port = simulated_board_port().device_name;
        const PortList list = build_port_list({simulated_board_port()}, current_port_platform());
        QCOMPARE(list.display_names, QStringList{"kestova one (" + port + ")"});
        QCOMPARE(list.port_map.value(list.display_names.first()), port);
    }

    void takes_the_reboot_and_the_console_command()
    {
        const QString port = simulated_board_port().device_name;
        std::optional<QString> answer;
        const QString printed = printed_by([&] {
            reset_device(make_simulated_board_line, port);
            answer = run_serial_command(make_simulated_board_line, port, "clear_screen");
        });
        QCOMPARE(answer, std::optional<QString>(QString()));
        QCOMPARE(printed, QString("Simulated kestova one: restarted\n"
                                  "Simulated kestova one: received clear_screen\n"));
    }

    void reads_the_version_of_the_app_written()
    {
        const QByteArray app = make_app_image(64 * 1024, "1.5.0", 7);
        QCOMPARE(app_version_in_partition(app), std::optional<QString>("1.5.0"));
        QCOMPARE(app_version_in_partition(make_app_image(64 * 1024, "v1.4.2-rc1", 7)),
                 std::optional<QString>("v1.4.2-rc1"));
        // Erased, cut short, or an image without the description ESP-IDF puts first.
        QCOMPARE(app_version_in_partition(QByteArray(4096, '\xff')), std::nullopt);
        QCOMPARE(app_version_in_partition(app.left(40)), std::nullopt);
        QByteArray no_description = app;
        no_description[32] = 0;
        QCOMPARE(app_version_in_partition(no_description), std::nullopt);
    }

    // After the demo's write, the board names the release the stand-in tool wrote, so the start
    // check hears it at once instead of waiting out its time; with no app in the flash only the
    // ROM and the bootloader speak, and the log says that no version was named.
    void starts_the_release_written()
    {
        QTemporaryDir flash_dir;
        qputenv("KESTOVA_FAKE_ESPTOOL_DIR", flash_dir.path().toUtf8());
        const QString flash_file = flash_dir.filePath("flash.bin");

        QVERIFY(write_file(flash_file, flash_holding(make_app_image(64 * 1024, "1.5.0", 3))));
        StartCheckOutcome outcome = start_check_on_the_simulated_board();
        QCOMPARE(outcome.verdict.kind, StartupVerdict::Kind::Started);
        QCOMPARE(outcome.verdict.version, QString("1.5.0"));
        QVERIFY(outcome.transcript.startsWith("ESP-ROM:esp32c6-20220919\r\n"));
        QVERIFY(outcome.transcript.contains("app_init: App version:      1.5.0"));

        QVERIFY(write_file(flash_file, flash_holding({})));
        outcome = start_check_on_the_simulated_board();
        QCOMPARE(outcome.verdict.kind, StartupVerdict::Kind::Undecided);
        QVERIFY(outcome.transcript.contains("boot: Loaded app from partition"));
        QCOMPARE(undecided_start_line(outcome),
                 QString("The board's start-up named no version; firmware that keeps its app's "
                         "console elsewhere is normal."));
        qunsetenv("KESTOVA_FAKE_ESPTOOL_DIR");
    }

    void says_when_nothing_was_heard()
    {
        QCOMPARE(undecided_start_line(StartCheckOutcome{}),
                 QString("The board's start-up could not be heard; firmware that keeps its "
                         "console elsewhere is normal."));
    }
};

QTEST_GUILESS_MAIN(TestSimulatedBoard)
#include "test_simulated_board.moc"
