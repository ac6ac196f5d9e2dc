#include "app/startup.h"

#include "app/recovery_tool_app.h"
#include "app/theme.h"
#include "core/config.h"
#include "core/paths.h"
#include "core/translations.h"
#include "core/version.h"
#include "device/esptool_check.h"
#include "device/port_enumeration.h"
#include "device/port_watch.h"
#include "device/simulated_board.h"

#include <QDir>
#include <QGuiApplication>

#ifdef KESTOVA_WARM_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <thread>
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

void start_early_work()
{
    begin_enumerating_ports();
#ifdef KESTOVA_WARM_FONTCONFIG
    // The first widget with text has Qt ask fontconfig for the fonts, and reading the font
    // database is most of what the window's controls cost to build. fontconfig initialises once
    // per process and safely from any thread, so Qt later finds it done (or waits for it).
    // Left to end on its own: it holds nothing the program's end would need to wait for.
    std::thread([] { FcInit(); }).detach();
#endif
}

std::unique_ptr<RecoveryToolApp> open_main_window()
{
    QGuiApplication::setApplicationName(QStringLiteral("Kestova Utility"));
    QGuiApplication::setApplicationVersion(QLatin1String(KESTOVA_VERSION));
    // Desktops that match windows to menu entries by name (Wayland's app id) find the
    // installed kestova-utility.desktop, and with it the icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("kestova-utility"));
    install_translations();

    const Config config = Config::load();
    Theme theme = load_theme(QDir(get_base_path()).filePath(QStringLiteral("kestova_theme.json")));

    auto window = std::make_unique<RecoveryToolApp>(config, std::move(theme));
    use_simulated_board_if_asked(*window);
    window->follow_port_changes(SYSTEM_DEVICE_DIRECTORY);
    window->show();
    // Known before Recover Device or Flash Firmware is pressed, so that neither waits for it.
    ask_esptool_in_background();
    return window;
}
