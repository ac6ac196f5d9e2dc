// The Tools menu of the main window: acting on the chosen port, while an operation runs too.
// Reboot and clear-screen block the window for their short waits; the chip reading runs in the
// background.

#include "app/recovery_tool_app.h"

#include "app/message_dialog.h"
#include "core/background_thread.h"
#include "core/user_facing_error.h"
#include "device/chip_id.h"
#include "device/device_reset.h"
#include "device/serial_command.h"

#include <QLabel>

namespace {

// Every entry acts on the port menu's choice; without one there is nothing to act on.
std::optional<QString> port_for_tools(RecoveryToolApp *window)
{
    std::optional<QString> port = window->_get_selected_port();
    if (!port)
        show_error(window, RecoveryToolApp::tr("No Device"),
                   RecoveryToolApp::tr("Select a port first."));
    return port;
}

} // namespace

void RecoveryToolApp::tool_reboot_device()
{
    const std::optional<QString> port = port_for_tools(this);
    if (!port)
        return;
    //: Why the board console closed its port: "Port closed: %1."
    console_aside(*port, tr("the program restarts the board"));
    try {
        reset_device(serial_lines, *port);
    } catch (const UserFacingError &error) {
        console_back();
        show_error(this, tr("Reboot Failed"), error.message());
        return;
    }
    console_back();
    lbl_status->setText(tr("Device rebooted."));
}

void RecoveryToolApp::tool_read_chip_id()
{
    const std::optional<QString> port = port_for_tools(this);
    if (!port)
        return;
    //: Why the board console closed its port: "Port closed: %1."
    console_aside(*port, tr("the program reads the chip's identification"));
    start_background([port = *port, queue = msg_queue] { _read_chip_id_worker(port, *queue); });
}

void RecoveryToolApp::tool_clear_screen()
{
    const std::optional<QString> port = port_for_tools(this);
    if (!port)
        return;
    // The firmware clears its own screen; what it answers, if anything, tells the user nothing.
    //: Why the board console closed its port: "Port closed: %1."
    console_aside(*port, tr("the program clears the board's screen"));
    run_serial_command(serial_lines, *port, QStringLiteral("clear_screen"));
    console_back();
}

void RecoveryToolApp::handle(const worker::ChipIdResult &message)
{
    console_back();
    // Whatever the tool said is the answer, its refusals included; there is no error dialog.
    show_info(this, tr("Chip Info"), message.text.trimmed());
}
