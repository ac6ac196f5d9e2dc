// The main window's side of the board console: opening it from the Tools menu, and moving it
// out of the way while the program itself uses the board's port.

#include "app/recovery_tool_app.h"

#include "app/board_console.h"
#include "app/message_dialog.h"

void RecoveryToolApp::tool_board_console()
{
    if (board_console) {
        board_console->raise();
        board_console->activateWindow();
        return;
    }
    const std::optional<QString> port = _get_selected_port();
    if (!port) {
        show_error(this, tr("No Device"), tr("Select a port first."));
        return;
    }
    QString serial_number;
    for (const PortDescription &description : port_source()) {
        if (description.device_name == *port)
            serial_number = description.serial_number;
    }
    board_console =
        new BoardConsole(serial_lines, port_source, *port, serial_number, choose_log_file, this);
    board_console->show();
}

void RecoveryToolApp::console_aside(const QString &port, const QString &reason)
{
    if (board_console && board_console->device() == port)
        board_console->step_aside(reason);
}

void RecoveryToolApp::console_back(const QString &start_up)
{
    if (board_console)
        board_console->come_back(start_up);
}
