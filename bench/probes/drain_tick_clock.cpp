#include "drain_tick_clock.h"

#include "app/recovery_tool_app.h"

#include <QElapsedTimer>
#include <QThread>

void DrainTickClock::watch(const RecoveryToolApp &window)
{
    connect(&window, &RecoveryToolApp::queue_drained, this, [this] { drained_in_delivery = true; });
}

bool DrainTickClock::notify(QObject *receiver, QEvent *event)
{
    // Deliveries on other threads belong to no tick, and one nested in a delivery belongs to
    // the tick that delivery may be.
    if (QThread::currentThread() != thread())
        return QApplication::notify(receiver, event);
    const bool outermost = delivery_depth == 0;
    if (outermost)
        drained_in_delivery = false;
    QElapsedTimer timer;
    timer.start();
    ++delivery_depth;
    const bool handled = QApplication::notify(receiver, event);
    --delivery_depth;
    if (outermost && drained_in_delivery && recording)
        ticks_ns.push_back(timer.nsecsElapsed());
    return handled;
}
