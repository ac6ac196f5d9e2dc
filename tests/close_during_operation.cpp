// Starts a flash operation in the real window and closes the window while the flashing tool is
// still at work, then ends the way the program does. The test that runs this checks from outside
// that nothing is left behind. Argument: the stand-in store's address.

#include "app/program_exit.h"
#include "app/recovery_tool_app.h"
#include "device/simulated_board.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

namespace {

// The tool has started once its run is on record. The record is one whole line, and the file
// exists a moment before the line is in it: closing the window in that moment ends the tool
// before it has said who it is.
bool tool_has_started()
{
    QFile runs(qEnvironmentVariable("KESTOVA_FAKE_ESPTOOL_DIR") + "/runs.jsonl");
    return runs.open(QIODevice::ReadOnly) && runs.readAll().endsWith('\n');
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

    QTimer step;
    QObject::connect(&step, &QTimer::timeout, &window, [&window] {
        if (!window.recovery_running && window.btn_flash->isEnabled())
            window.btn_flash->click();
        else if (window.recovery_running && tool_has_started())
            window.close();
    });
    step.start(50);
    // Gives up rather than hang the test when the operation never gets going.
    QTimer::singleShot(20000, &app, [] { end_program(3); });

    const int exit_code = QApplication::exec();
    end_program(exit_code);
}
