#pragma once

#include <QByteArray>
#include <QString>

// A probe is a small program the bench driver starts for one measurement. It hands its figures
// back on standard output, one "figure NAME VALUE" line each; the driver ignores every other
// line, so what the product itself prints does no harm.
void report_figure(const QByteArray &name, const QString &value);
void report_figure(const QByteArray &name, double value);

// The current moment in nanoseconds on CLOCK_MONOTONIC. Every process on the machine reads the
// same clock, so a moment taken in a probe can be set against one taken in the driver.
qint64 monotonic_ns();
