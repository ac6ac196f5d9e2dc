// Starts a flash operation in the real window and closes the window while the flashing tool is
// still at work, then ends the way the program does. The test that runs this checks from outside
// that nothing is left behind. Arguments: the stand-in store's address, and "--wait-to-be-killed"
// to keep the window open instead, say "tool is writing" once the tool's write has begun, and
// wait for the test to kill this program.

#include "app/recovery_tool_app.h"
#include "app/terminal_console.h"
#include "device/port_description.h"
#include "device/program_exit.h"
#include "device/simulated_board.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

// The tool has started writing once that run is on record, after the program's "esptool
// version" question. The record is one whole line, and the file exists a moment before the line
// is in it: closing the window in that moment ends the tool before it has said who it is.
bool tool_has_started()
{
    QFile runs(qEnvironmentVariable("KESTOVA_FAKE_ESPTOOL_DIR") + "/runs.jsonl");
    if (!runs.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = runs.readAll();
    return text.contains("write_flash") && text.endsWith('\n');
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Config config;
    config.SUPABASE_URL = QApplication::arguments().value(1);
    config.SUPABASE_KEY = QStringLiteral("key");
    config.FIRMWARE_TOKEN = QStringLiteral("token");
    RecoveryToolApp window(config, Theme::blue());
    window.port_source = [] { return QList<PortDescription>{simulated_board_port()}; };
    window.refresh_ports();
    window.show();

    const bool wait_to_be_killed =
        QApplication::arguments().value(2) == QLatin1String("--wait-to-be-killed");
    QTimer step;
    QObject::connect(&step, &QTimer::timeout, &window, [&window, &step, wait_to_be_killed] {
        if (!window.recovery_running) {
            if (window.btn_flash->isEnabled())
                window.btn_flash->click();
        } else if (!wait_to_be_killed) {
            if (tool_has_started())
                window.close();
        } else if (window.console()->toPlainText().contains(QLatin1String("Writing at"))) {
            step.stop();
            std::fputs("tool is writing\n", stdout);
            std::fflush(stdout);
        }
    });
    step.start(50);
    // Gives up rather than hang the test when the operation never gets going.
    QTimer::singleShot(20000, &app, [] { end_program(3); });

    const int exit_code = QApplication::exec();
    end_program(exit_code);
}
