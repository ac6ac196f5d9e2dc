// The Tools menu of the main window: acting on the chosen port, while an operation runs too.
// Reboot and clear-screen block the window for their short waits; the chip reading and Board
// Info run in the background.

#include "app/recovery_tool_app.h"

#include "app/message_dialog.h"
#include "core/background_thread.h"
#include "core/user_facing_error.h"
#include "device/board_info.h"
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

void RecoveryToolApp::tool_board_info()
{
    const std::optional<QString> port = port_for_tools(this);
    if (!port)
        return;
    //: Why the board console closed its port: "Port closed: %1."
    console_aside(*port, tr("the program restarts the board to read its start-up"));
    start_background([lines = serial_lines, port = *port, listen = start_listen_time,
                      queue = msg_queue] { _read_board_info_worker(lines, port, listen, *queue); });
}

void RecoveryToolApp::handle(const worker::BoardInfoResult &message)
{
    const BoardInfo &info = message.info;
    // The console shows the start-up too, as after a write's check.
    console_back(info.transcript);
    if (info.start == StartVerdict::NotHeard && !info.failure.isEmpty()) {
        show_error(this, tr("Board Info Failed"), board_start_text(info));
        return;
    }
    const std::optional<QList<QJsonObject>> releases =
        available_versions.isEmpty() ? std::nullopt : std::optional(available_versions);
    if (lbl_status->text() != board_info_line)
        status_before_board_info = lbl_status->text();
    board_info_line = board_info_summary(info);
    board_info_device = info.device_name;
    lbl_status->setText(board_info_line);
    show_info(this, tr("Board Info"), board_info_text(info, comparison_text(info, releases)));
}

void RecoveryToolApp::drop_board_info_line_if_moved()
{
    if (board_info_line.isEmpty() || _get_selected_port() == board_info_device)
        return;
    // Whatever took the status line since keeps it.
    if (lbl_status->text() == board_info_line)
        lbl_status->setText(status_before_board_info);
    board_info_line.clear();
    board_info_device.clear();
}

void RecoveryToolApp::handle(const worker::ChipIdResult &message)
{
    console_back();
    // Whatever the tool said is the answer, its refusals included; there is no error dialog.
    show_info(this, tr("Chip Info"), message.text.trimmed());
}
