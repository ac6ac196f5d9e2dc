/*
 * Times the event deliveries in which a watched window emits its drain signal. The watch overloads
 * tie that signal to a flag; notify clears the flag before an outermost delivery, reads two clocks
 * around it, and stores both differences if the flag was set meanwhile.
 */
#include "drain_tick_clock.h"

#include "app/board_console.h"
#include "app/recovery_tool_app.h"

#include <QThread>

#include <ctime>

namespace {

qint64 clock_ns(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

void DrainTickClock::watch(const RecoveryToolApp &window)
{
    connect(&window, &RecoveryToolApp::queue_drained, this, [this] { drained_in_delivery = true; });
}

void DrainTickClock::watch(const BoardConsole &console)
{
    connect(&console, &BoardConsole::drained, this, [this] { drained_in_delivery = true; });
}

bool DrainTickClock::notify(QObject *receiver, QEvent *event)
{
    // Deliveries on other threads belong to no tick, and one nested in a delivery belongs to
    // the tick that delivery may be.
    if (QThread::currentThread() != thread())
        return QApplication::notify(receiver, event);
    // A handler that sends another event re-enters notify at depth 1; that inner call neither
    // clears the flag nor stores a tick.
    const bool outermost = delivery_depth == 0;
    if (outermost)
        drained_in_delivery = false;
    const qint64 started_ns = clock_ns(CLOCK_MONOTONIC);
    const qint64 started_busy_ns = clock_ns(CLOCK_THREAD_CPUTIME_ID);
    ++delivery_depth;
    const bool handled = QApplication::notify(receiver, event);
    --delivery_depth;
    // Read after the delivery, so a slot that stops recording during it keeps this tick out.
    if (outermost && drained_in_delivery && recording) {
        recorded.push_back({clock_ns(CLOCK_MONOTONIC) - started_ns,
                            clock_ns(CLOCK_THREAD_CPUTIME_ID) - started_busy_ns});
    }
    return handled;
}
