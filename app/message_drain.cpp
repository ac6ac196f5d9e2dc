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

RecoveryToolApp::~RecoveryToolApp()
{
    // Workers outlive the window; their next post must not wake a window that is gone.
    msg_queue->cancel_wake();
    // Until the log was first shown, the log box belongs to no widget.
    if (console_box && !console_box->parentWidget())
        delete console_box;
}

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
        console()->append_output(log_buffer);
        if (console_frame->isVisible())
            console_box->scroll_to_end();
    }
    emit queue_drained();
    // Armed only now, so a handler that waits on a dialog pauses the drain until it closes.
    last_drain_end.start();
    // An idle window would wake 50 times a second for nothing: while no message waits, the drain
    // sleeps until a worker posts one.
    const bool asleep = msg_queue->wake_on_next_post([this] {
        QMetaObject::invokeMethod(this, &RecoveryToolApp::drain_after_wake, Qt::QueuedConnection);
    });
    if (!asleep)
        QTimer::singleShot(DRAIN_INTERVAL_MS, this, &RecoveryToolApp::check_queue);
}

// The woken drain runs on the tick the 20 ms beat would have reached, so a message is taken when
// a drain that never slept would have taken it.
void RecoveryToolApp::drain_after_wake()
{
    const qint64 into_tick = last_drain_end.elapsed() % DRAIN_INTERVAL_MS;
    QTimer::singleShot(DRAIN_INTERVAL_MS - into_tick, this, &RecoveryToolApp::check_queue);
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
