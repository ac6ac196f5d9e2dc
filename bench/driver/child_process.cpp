/*
 * Runs benchmark programs to completion, one at a time, and gives back either the figures they
 * print or the wall time they took. run_probe and run_timed both go through run_to_end, which
 * blocks and turns a failed start, a timeout, a crash or a nonzero exit code into a BenchError.
 */
#include "child_process.h"

#include "bench_error.h"
#include "probe_report.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// Applies to the start and to the run separately.
constexpr int TIME_LIMIT_MS = 300000;

// Starts the program and waits for its end; throws BenchError unless it ended with status 0.
void run_to_end(QProcess &process, const QString &program, const QStringList &args)
{
    process.start(program, args);
    const QString name = QFileInfo(program).fileName();
    if (!process.waitForStarted(TIME_LIMIT_MS))
        throw BenchError(QStringLiteral("%1 did not start: %2").arg(name, process.errorString()));
    if (!process.waitForFinished(TIME_LIMIT_MS)) {
        process.kill();
        // kill() only requests the end, so this waits for the process to be gone before the
        // QProcess is destroyed.
        process.waitForFinished();
        throw BenchError(QStringLiteral("%1 ran longer than %2 s and was stopped")
                             .arg(name)
                             .arg(TIME_LIMIT_MS / 1000));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw BenchError(
            QStringLiteral("%1 failed (exit status %2): %3")
                .arg(name)
                .arg(process.exitCode())
                .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed()));
    }
}

} // namespace

QProcessEnvironment offscreen_environment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

QString ProbeRun::text(const QString &name) const
{
    const auto figure = figures.constFind(name);
    if (figure == figures.cend())
        throw BenchError(QStringLiteral("a probe did not report \"%1\"").arg(name));
    return *figure;
}

double ProbeRun::number(const QString &name) const
{
    // A missing figure throws in text(), but a figure that is not a number gives 0.
    return text(name).toDouble();
}

ProbeRun run_probe(const QString &program, const QStringList &args,
                   const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    ProbeRun run;
    // Taken before the launch, so that process creation falls after this point.
    run.started_ns = monotonic_ns();
    run_to_end(process, program, args);
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    const QByteArray marker = "figure ";
    for (const QByteArray &line : lines) {
        // The search begins behind the marker, so in "figure load_ms 12.5" it finds the space
        // after "load_ms" and stores "12.5" under that name. Other lines are ignored, and a
        // repeated name keeps its last value.
        const qsizetype name_end = line.indexOf(' ', marker.size());
        if (line.startsWith(marker) && name_end > 0) {
            run.figures.insert(QString::fromUtf8(line.mid(marker.size(), name_end - marker.size())),
                               QString::fromUtf8(line.mid(name_end + 1)));
        }
    }
    return run;
}

double run_timed(const QString &program, const QStringList &args,
                 const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    const qint64 started_ns = monotonic_ns();
    run_to_end(process, program, args);
    return static_cast<double>(monotonic_ns() - started_ns) / 1e9;
}
