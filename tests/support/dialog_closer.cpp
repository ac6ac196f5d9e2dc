#include "support/dialog_closer.h"

#include "support/painted_fill.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

// The dialog runs its own event loop, so the closer cannot wait for it from outside; it
// checks on a timer, which keeps firing inside that loop.
DialogCloser::DialogCloser(std::function<void(QWidget *dialog)> inspect)
    : inspect(std::move(inspect))
{
    poll_timer.setInterval(10);
    connect(&poll_timer, &QTimer::timeout, this, &DialogCloser::close_modal_dialog);
    poll_timer.start();
}

void DialogCloser::close_modal_dialog()
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || !dialog->isVisible())
        return;
    poll_timer.stop();

    seen_title = dialog->windowTitle();
    seen_geometry = QRect(dialog->pos(), dialog->size());
    if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("lbl_message")))
        seen_message = label->text();
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btn_ok"));
    if (ok != nullptr)
        seen_button_colour = painted_fill(ok);
    if (inspect)
        inspect(dialog);

    was_closed = true;
    if (ok != nullptr)
        ok->click();
    else
        dialog->close();
}
