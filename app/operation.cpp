// The recover and flash operation as the window sees it: the checks before it starts, the busy
// state while it runs and the result when it ends. The work itself runs on a background thread.

#include "app/recovery_tool_app.h"

#include "app/action_button_texts.h"
#include "app/fraction_progress_bar.h"
#include "app/message_dialog.h"

#include <QLabel>
#include <QPushButton>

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
