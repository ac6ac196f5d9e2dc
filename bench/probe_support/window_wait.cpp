/*
 * Nests an event loop whose exit code carries the outcome: 0 once the condition holds, 1 when the
 * timer fires first.
 */
#include "window_wait.h"

#include "app/recovery_tool_app.h"

#include <QEventLoop>
#include <QTimer>

bool wait_for_window(RecoveryToolApp &window, const std::function<bool()> &condition,
                     std::chrono::milliseconds limit)
{
    if (condition())
        return true;
    QEventLoop loop;
    QObject::connect(&window, &RecoveryToolApp::queue_drained, &loop, [&loop, &condition] {
        if (condition())
            loop.quit();
    });
    // Tied to the loop, so an earlier return cancels it.
    QTimer::singleShot(limit, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}
