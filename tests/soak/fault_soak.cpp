// The fault soak: hundreds of recover and flash operations back to back through the real
// window, each with a fault drawn at random from everything that can go wrong, each checked
// for ending in the one right dialog and leaving nothing behind; at the end, the process must
// hold no more files and threads than before. Run by hand (see README.md):
//
//     QT_QPA_PLATFORM=offscreen build-tests/tests/soak/fault_soak [runs] [seed]
//
// It exits with status 1 when any run or the final count fails, 2 when it cannot start.

#include "soak/outcome_table.h"
#include "soak/process_census.h"
#include "soak/soak_bench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <cstdio>

namespace {

constexpr int DEFAULT_RUNS = 300;
constexpr int PROGRESS_EVERY = 50;
// The detached workers and the stores' stalled connections end by themselves; this is how
// long they get.
constexpr int SETTLE_LIMIT_MS = 30000;
constexpr int CENSUS_INTERVAL_MS = 100;
// Often enough to see the workers and the tool's pipes while a run has them.
constexpr int PEAK_INTERVAL_MS = 10;
// A census counts as settled once this many in a row agree.
constexpr int STEADY_CENSUSES = 10;

QtMessageHandler qt_message_handler = nullptr;

// The offscreen platform warns so for every dialog of a fixed width, hundreds of times a soak,
// which would bury the soak's own lines.
void drop_size_hint_warnings(QtMsgType type, const QMessageLogContext &context,
                             const QString &message)
{
    if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
        qt_message_handler(type, context, message);
}

void print(const QString &text)
{
    std::fputs(qPrintable(text), stdout);
    std::fflush(stdout);
}

QString census_text(const ProcessCensus &census)
{
    return QStringLiteral("%1 open files, %2 threads").arg(census.open_files).arg(census.threads);
}

// The census once the start-up's own background work has ended.
ProcessCensus steady_census()
{
    ProcessCensus census = take_census();
    for (int steady = 0; steady < STEADY_CENSUSES;) {
        QTest::qWait(CENSUS_INTERVAL_MS);
        const ProcessCensus next = take_census();
        steady = next == census ? steady + 1 : 0;
        census = next;
    }
    return census;
}

struct Arguments {
    int runs = DEFAULT_RUNS;
    quint32 seed = 0;
    bool valid = true;
};

Arguments read_arguments(const QStringList &arguments)
{
    Arguments read;
    if (arguments.size() > 1)
        read.runs = arguments[1].toInt(&read.valid);
    bool seed_valid = true;
    read.seed = arguments.size() > 2 ? arguments[2].toUInt(&seed_valid)
                                     : QRandomGenerator::system()->generate();
    read.valid = read.valid && seed_valid && read.runs > 0 && arguments.size() <= 3;
    return read;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qt_message_handler = qInstallMessageHandler(drop_size_hint_warnings);
    const Arguments arguments = read_arguments(QApplication::arguments());
    if (!arguments.valid) {
        print(QStringLiteral("usage: fault_soak [runs] [seed]\n"));
        return 2;
    }
    print(QStringLiteral("Fault soak: %1 runs, seed %2 (again: fault_soak %1 %2)\n")
              .arg(arguments.runs)
              .arg(arguments.seed));

    SoakBench bench;
    if (const QString error = bench.start(); !error.isEmpty()) {
        print(QStringLiteral("Cannot start: %1\n").arg(error));
        return 2;
    }
    const ProcessCensus before = steady_census();
    print(QStringLiteral("Before: %1\n").arg(census_text(before)));

    QRandomGenerator random(arguments.seed);
    OutcomeTable table;
    ProcessCensus peak = before;
    QTimer peak_sampler;
    QObject::connect(&peak_sampler, &QTimer::timeout, [&peak] {
        const ProcessCensus now = take_census();
        peak = {qMax(peak.open_files, now.open_files), qMax(peak.threads, now.threads)};
    });
    peak_sampler.start(PEAK_INTERVAL_MS);
    QElapsedTimer clock;
    clock.start();
    int done = 0;
    while (done < arguments.runs) {
        const SoakRun run = draw_run(random);
        const RunResult result = bench.run(run);
        ++done;
        table.record(run.kind->fault, result.outcome, result.problems.isEmpty());
        for (const QString &problem : result.problems)
            print(QStringLiteral("run %1 (%2): %3\n").arg(done).arg(describe(run), problem));
        if (bench.busy()) {
            print(QStringLiteral("The operation is still running; the soak stops here.\n"));
            break;
        }
        if (done % PROGRESS_EVERY == 0)
            print(QStringLiteral("%1 runs, %2 failed, %3 s\n")
                      .arg(done)
                      .arg(table.failures())
                      .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
    }
    const qint64 soak_ms = clock.elapsed();
    peak_sampler.stop();

    clock.restart();
    const bool settled = QTest::qWaitFor([&] { return take_census() == before; }, SETTLE_LIMIT_MS);
    const ProcessCensus after = take_census();
    print(QStringLiteral("\n%1 runs in %2 s (%3 s a run)\n")
              .arg(done)
              .arg(soak_ms / 1000.0, 0, 'f', 1)
              .arg(soak_ms / 1000.0 / qMax(done, 1), 0, 'f', 2));
    print(
        QStringLiteral("Before: %1; highest during the runs: %2; at the end: %3 (%4 after %5 s)\n")
            .arg(census_text(before), census_text(peak), census_text(after),
                 settled ? QStringLiteral("back") : QStringLiteral("NOT back"))
            .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
    print(QStringLiteral("\n") + table.text());
    print(QStringLiteral("\nResults seen:\n") + table.outcomes_text());

    const bool passed = table.failures() == 0 && settled && done == arguments.runs;
    print(passed ? QStringLiteral("\nPASSED\n") : QStringLiteral("\nFAILED\n"));
    return passed ? 0 : 1;
}
