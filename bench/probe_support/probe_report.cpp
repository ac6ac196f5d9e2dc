#include "probe_report.h"

#include <cstdio>
#include <ctime>

void report_figure(const QByteArray &name, const QString &value)
{
    std::printf("figure %s %s\n", name.constData(), qPrintable(value));
    // The driver may be waiting for this line while the probe keeps running.
    std::fflush(stdout);
}

void report_figure(const QByteArray &name, double value)
{
    report_figure(name, QString::number(value, 'f', 3));
}

qint64 monotonic_ns()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}
