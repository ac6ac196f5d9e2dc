#include "app/startup.h"

#include "app/recovery_tool_app.h"
#include "app/theme.h"
#include "core/config.h"
#include "core/env_file.h"
#include "core/paths.h"
#include "core/translations.h"
#include "core/version.h"
#include "device/simulated_board.h"

#include <QDir>
#include <QGuiApplication>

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

std::unique_ptr<RecoveryToolApp> open_main_window()
{
    QGuiApplication::setApplicationName(QStringLiteral("Kestova Utility"));
    QGuiApplication::setApplicationVersion(QLatin1String(KESTOVA_VERSION));
    // Desktops that match windows to menu entries by name (Wayland's app id) find the
    // installed kestova-utility.desktop, and with it the icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("kestova-utility"));
    install_translations();

    const QDir base(get_base_path());
    load_env_file(base.filePath(QStringLiteral(".env")));
    const Config config = Config::from_environment();
    Theme theme = load_theme(base.filePath(QStringLiteral("kestova_theme.json")));

    auto window = std::make_unique<RecoveryToolApp>(config, std::move(theme));
    use_simulated_board_if_asked(*window);
    window->show();
    return window;
}
