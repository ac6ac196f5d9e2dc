#include "startup_report.h"

#include "probe_report.h"
#include "process_memory.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>

namespace {

constexpr std::chrono::seconds SETTLE_TIME{1};

} // namespace

void report_started_then_idle_memory()
{
    report_figure("ready_ns", QString::number(monotonic_ns()));
    QTimer::singleShot(SETTLE_TIME, [] {
        if (const std::optional<qint64> resident = process_memory_kib("VmRSS"))
            report_figure("idle_rss_kib", QString::number(*resident));
        QCoreApplication::quit();
    });
}
