// The window's side of the worker message channel: the drain and the handlers of the general
// message kinds. The handlers of other kinds live with the feature that posts them.

#include "app/recovery_tool_app.h"

#include "app/fraction_progress_bar.h"
#include "app/terminal_console.h"
#include "device/flash_plan.h"

#include <QLabel>
#include <QTimer>

namespace {

constexpr int MAX_MESSAGES_PER_DRAIN = 50;
constexpr int DRAIN_INTERVAL_MS = 20;

// Lets std::visit take a set of lambdas.
template <class... Handlers> struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Spelt out for compilers without aggregate deduction (clang before 17, Apple's clang).
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

void RecoveryToolApp::check_queue()
{
    QString log_buffer;
    for (int handled = 0; handled < MAX_MESSAGES_PER_DRAIN; ++handled) {
        std::optional<WorkerMessage> message = msg_queue->try_take();
        if (!message)
            break;
        std::visit(Overloaded{
                       [&log_buffer](const worker::Log &log) { log_buffer += log.text; },
                       [this](const auto &other) { handle(other); },
                   },
                   *message);
    }
    if (!log_buffer.isEmpty()) {
        console->append_output(log_buffer);
        if (console_frame->isVisible())
            console->scroll_to_end();
    }
    emit queue_drained();
    // Armed only now, so a handler that waits on a dialog pauses the drain until it closes.
    QTimer::singleShot(DRAIN_INTERVAL_MS, this, &RecoveryToolApp::check_queue);
}

void RecoveryToolApp::handle(const worker::Status &message)
{
    lbl_status->setText(message.text);
}

void RecoveryToolApp::handle(const worker::SetStep &message)
{
    current_step_base = message.base;
    current_step_scale = message.scale;
    progress_bar->set_fraction(message.base);
    lbl_status->setText(message.text);
}

void RecoveryToolApp::handle(const worker::PercentUpdate &message)
{
    progress_bar->set_fraction(
        operation_fraction(current_step_base, current_step_scale, message.percent));
}
