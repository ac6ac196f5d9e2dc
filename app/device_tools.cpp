// The Tools menu of the main window: acting on the chosen port outside an operation.

#include "app/recovery_tool_app.h"

#include "app/message_dialog.h"

void RecoveryToolApp::handle(const worker::ChipIdResult &message)
{
    // Whatever the tool said is the answer, its refusals included; there is no error dialog.
    show_info(this, QStringLiteral("Chip Info"), message.text.trimmed());
}
