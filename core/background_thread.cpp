#include "core/background_thread.h"

#include <QCoreApplication>
#include <QThread>

#include <memory>
#include <mutex>

void start_background(std::function<void()> work)
{
    // A thread of Qt's own rather than a std::thread: the work runs event loops (a QProcess's),
    // and Qt tidies up after those on the thread itself as it ends. After a thread it did not
    // start, Qt on Windows tidies up from a watcher thread instead, which crashed kestova-flash
    // when one board's thread ended while another's was still running, and the window when the
    // thread that decoded its icon ended.
    // Qt starts its threads out of ThreadSanitizer's sight: a mutex taken here and first thing
    // on the thread shows it the order.
    auto handed_over = std::make_shared<std::mutex>();
    QThread *thread = QThread::create([work = std::move(work), handed_over] {
        {
            const std::lock_guard lock(*handed_over);
        }
        work();
    });
    {
        const std::lock_guard lock(*handed_over);
    }
    // Deleted by the application's loop once finished; never waited for.
    if (QCoreApplication *application = QCoreApplication::instance())
        thread->moveToThread(application->thread());
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
