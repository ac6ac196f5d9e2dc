#include "device/device_reset.h"
#include "device/port_list.h"
#include "device/serial_command.h"
#include "device/simulated_board.h"
#include "support/stdout_capture.h"

#include <QtTest>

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
};

QTEST_GUILESS_MAIN(TestSimulatedBoard)
#include "test_simulated_board.moc"
