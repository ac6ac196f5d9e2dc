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

namespace {

// The operation's name as the log's first line gives it.
QString operation_name(const QString &mode)
{
    return mode == RECOVER_MODE ? RecoveryToolApp::tr("recover", "operation name")
                                : RecoveryToolApp::tr("flash", "operation name");
}

} // namespace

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
    if (held_board && !port_map.contains(selected)) {
        // The board chosen last is away; another port is never taken in its place.
        show_error(this, tr("No Device"),
                   //: %1 is the port menu's entry of the board, such as "kestova one (COM5)".
                   tr("%1 is not connected. Plug the board back in, or choose another port.")
                       .arg(held_board->display_name));
        return;
    }
    const QString port = port_map.value(selected, selected);
    if (selected.isEmpty() || selected == no_devices_text(PortPlatform::Windows) ||
        selected == no_devices_text(PortPlatform::Other) || port.isEmpty()) {
        show_error(this, tr("Connection Error"), tr("Please select a valid COM port."));
        return;
    }
    if (!latest_release || latest_release->isEmpty()) {
        show_error(this, tr("Config Error"),
                   tr("No firmware release information found. Please check internet "
                      "connection and try again."));
        return;
    }
    const QJsonObject release = *latest_release;
    //: The firmware version, when the release does not give one.
    const QString version = release_version(release).value_or(tr("Unknown"));

    // Its serial number, when the port reports one, finds the board again should it come back
    // under another name, and keeps the tool off any other board that takes its name.
    const BoardIdentity board = identify_board(port, port_source(), current_port_platform());
    held_board = HeldBoard{board, selected};
    recovery_running = true;
    btn_recover->setEnabled(false);
    btn_flash->setEnabled(false);
    QPushButton *pressed = mode == RECOVER_MODE ? btn_recover : btn_flash;
    //: The pressed action button while its operation runs.
    pressed->setText(mode == RECOVER_MODE ? tr("RECOVERING...") : tr("FLASHING..."));

    //: Why the board console closed its port: "Port closed: %1."
    console_aside(port, tr("the program writes a release to the board"));
    console()->clear();
    //: %1 is the operation's name ("recover" or "flash"), %2 the port.
    console()->append_output(
        tr("Starting %1 operation on %2...\n").arg(operation_name(mode), port));
    console()->append_output(tr("Target Version: %1\n").arg(version));
    progress_bar->set_fraction(0.0);
    lbl_status->setText(tr("Initializing..."));

    start_background([board, ports = port_source, mode, release, manager = release_manager,
                      queue = msg_queue,
                      start_check = StartCheckSettings{serial_lines, start_listen_time}] {
        run_process(board, ports, mode, release, *manager, *queue, start_check);
    });
}

void RecoveryToolApp::handle(const worker::Done &message)
{
    recovery_running = false;
    console_back(message.start_up);
    progress_bar->set_fraction(message.success ? 1.0 : 0.0);
    //: Status line at the end of an operation.
    lbl_status->setText(message.success ? tr("Operation Complete") : tr("Failed"));
    btn_recover->setText(recover_button_text());
    btn_flash->setText(flash_button_text());
    btn_recover->setEnabled(true);
    btn_flash->setEnabled(true);
    // The board stays chosen: shown as not connected when it did not come back.
    update_ports();
    if (message.success)
        //: Title of the message at the end of an operation.
        show_info(this, tr("Success"), message.message);
    else
        //: Title of the message at the end of an operation.
        show_error(this, tr("Error"), message.message);
}
