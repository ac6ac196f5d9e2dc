/*
 * Reports the time of the call at once, then lets one-shot timers on the running event loop report
 * the settled memory and, on request, the idle processor share, the last of them quitting the
 * loop.
 */
#include "startup_report.h"

#include "probe_report.h"
#include "process_memory.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <ctime>

namespace {

constexpr std::chrono::seconds SETTLE_TIME{1};

// The processor time of the whole process, every thread's, in nanoseconds.
qint64 process_cpu_ns()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The seconds asked for with --idle-cpu-seconds, or 0.
int idle_cpu_seconds()
{
    const QStringList args = QCoreApplication::arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--idle-cpu-seconds"));
    // A missing or non-numeric value gives 0 too: value() past the end is an empty string, which
    // toInt() turns into 0.
    return at >= 0 ? args.value(at + 1).toInt() : 0;
}

void report_idle_cpu_then_quit(int seconds)
{
    const qint64 cpu_before = process_cpu_ns();
    const qint64 wall_before = monotonic_ns();
    QTimer::singleShot(std::chrono::seconds(seconds), [cpu_before, wall_before] {
        const double cpu = static_cast<double>(process_cpu_ns() - cpu_before);
        const double wall = static_cast<double>(monotonic_ns() - wall_before);
        // 100 stands for one core kept busy: 0.5 s of processor time over 10 s gives 5, and
        // several busy threads can exceed 100.
        report_figure("idle_cpu_percent", 100.0 * cpu / wall);
        QCoreApplication::quit();
    });
}

} // namespace

void report_started_then_idle_memory()
{
    report_figure("ready_ns", QString::number(monotonic_ns()));
    QTimer::singleShot(SETTLE_TIME, [] {
        if (const std::optional<qint64> resident = process_memory_kib("VmRSS"))
            report_figure("idle_rss_kib", QString::number(*resident));
        if (const int seconds = idle_cpu_seconds(); seconds > 0)
            report_idle_cpu_then_quit(seconds);
        else
            QCoreApplication::quit();
    });
}
