#pragma once

#include <QHash>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a probe reported, and when the driver started it (on the clock of monotonic_ns()).
struct ProbeRun {
    qint64 started_ns = 0;
    QHash<QString, QString> figures;

    // Throw BenchError when the probe did not report the figure.
    QString text(const QString &name) const;
    double number(const QString &name) const;
};

// The system's environment with Qt's offscreen platform, for probes that open windows.
QProcessEnvironment offscreen_environment();

// Runs a probe to its end and collects its "figure" lines. Throws BenchError when it cannot
// start, fails or runs too long.
ProbeRun
run_probe(const QString &program, const QStringList &args,
          const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// Runs a program to its end and returns the seconds from just before its start to its end.
// Throws BenchError when it cannot start, fails or runs too long.
double run_timed(const QString &program, const QStringList &args,
                 const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
