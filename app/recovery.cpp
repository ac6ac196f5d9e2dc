#include "app/program_exit.h"
#include "app/recovery_tool_app.h"
#include "app/theme.h"
#include "core/config.h"
#include "core/env_file.h"
#include "core/paths.h"
#include "core/version.h"
#include "device/simulated_board.h"

#include <QApplication>
#include <QDir>

#ifdef Q_OS_WIN
#include "app/dpi_awareness.h"
#endif

namespace {

// The try-it mode of ./dev.sh demo, which alone sets this variable: the port list holds only a
// simulated board, and the Tools menu talks to it.
void use_simulated_board_if_asked(RecoveryToolApp &window)
{
    if (!qEnvironmentVariableIsSet("KESTOVA_DEMO_SIMULATED_BOARD"))
        return;
    window.port_source = [] { return QList<PortDescription>{simulated_board_port()}; };
    window.serial_lines = make_simulated_board_line;
    window.refresh_ports();
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    declare_dpi_awareness();
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestova Utility"));
    QApplication::setApplicationVersion(QLatin1String(KESTOVA_VERSION));
    // Desktops that match windows to menu entries by name (Wayland's app id) find the
    // installed kestova-utility.desktop, and with it the icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("kestova-utility"));

    const QDir base(get_base_path());
    load_env_file(base.filePath(QStringLiteral(".env")));
    const Config config = Config::from_environment();
    Theme theme = load_theme(base.filePath(QStringLiteral("kestova_theme.json")));

    RecoveryToolApp window(config, std::move(theme));
    use_simulated_board_if_asked(window);
    window.show();
    const int exit_code = QApplication::exec();

    // Closing the window ends the program, an operation in progress included.
    end_program(exit_code);
}
