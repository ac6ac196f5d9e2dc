// The recover and flash operation as the window sees it: the checks before it starts, the busy
// state while it runs and the result when it ends. The work itself runs on a background thread.

#include "app/recovery_tool_app.h"

#include "app/action_button_texts.h"
#include "app/fraction_progress_bar.h"
#include "app/message_dialog.h"
#include "app/option_menu.h"
#include "app/terminal_console.h"
#include "core/background_thread.h"
#include "core/release_record.h"
#include "device/flash_plan.h"
#include "device/port_list.h"
#include "device/recovery_operation.h"
#include "store/release_manager.h"

#include <QLabel>
#include <QPushButton>

void RecoveryToolApp::start_recovery_process()
{
    start_operation(RECOVER_MODE);
}

void RecoveryToolApp::start_flash_process()
{
    start_operation(FLASH_MODE);
}

void RecoveryToolApp::start_operation(const QString &mode)
{
    const QString selected = port_var;
    const QString port = port_map.value(selected, selected);
    if (selected.isEmpty() || selected == no_devices_text(PortPlatform::Windows) ||
        selected == no_devices_text(PortPlatform::Other) || port.isEmpty()) {
        show_error(this, QStringLiteral("Connection Error"),
                   QStringLiteral("Please select a valid COM port."));
        return;
    }
    if (!latest_release || latest_release->isEmpty()) {
        show_error(this, QStringLiteral("Config Error"),
                   QStringLiteral("No firmware release information found. Please check internet "
                                  "connection and try again."));
        return;
    }
    const QJsonObject release = *latest_release;
    const QString version = release_version(release).value_or(QStringLiteral("Unknown"));

    recovery_running = true;
    btn_recover->setEnabled(false);
    btn_flash->setEnabled(false);
    QPushButton *pressed = mode == RECOVER_MODE ? btn_recover : btn_flash;
    pressed->setText(mode == RECOVER_MODE ? QStringLiteral("RECOVERING...")
                                          : QStringLiteral("FLASHING..."));

    console->clear();
    console->append_output(QStringLiteral("Starting %1 operation on %2...\n").arg(mode, port));
    console->append_output(QStringLiteral("Target Version: %1\n").arg(version));
    progress_bar->set_fraction(0.0);
    lbl_status->setText(QStringLiteral("Initializing..."));

    start_background([port, mode, release, manager = release_manager, queue = msg_queue] {
        run_process(port, mode, release, *manager, *queue);
    });
}

void RecoveryToolApp::handle(const worker::Done &message)
{
    recovery_running = false;
    progress_bar->set_fraction(message.success ? 1.0 : 0.0);
    lbl_status->setText(message.success ? QStringLiteral("Operation Complete")
                                        : QStringLiteral("Failed"));
    btn_recover->setText(RECOVER_BUTTON_TEXT);
    btn_flash->setText(FLASH_BUTTON_TEXT);
    btn_recover->setEnabled(true);
    btn_flash->setEnabled(true);
    if (message.success)
        show_info(this, QStringLiteral("Success"), message.message);
    else
        show_error(this, QStringLiteral("Error"), message.message);
}
