// 3c to 3f, from bench_console_flood run once per round and kind in a fresh process: a board that
// prints 1 MB of coloured log lines a second for 10 s into the real board console, with their
// line ends (3c, 3d) and without (3e, 3f). Printed beside the log pipeline's 3a and 3b: the
// console's drain tick against the log's goal, and whether its memory stays flat while the flood
// goes on (the scroll-back is capped).

#include "child_process.h"
#include "figure_text.h"
#include "measurements.h"
#include "statistics.h"

namespace {

constexpr double TICK_GOAL_MS = 4.0;
// Flat: the resident memory grows by less than this from the moment the scroll-back is full to
// the end.
constexpr double FLAT_MIB = 4.0;

// The two rows of one kind of flood: "lines" or "endless".
QList<ResultRow> measure_flood(const BenchContext &context, const QString &kind,
                               const QString &tick_row, const QString &memory_row,
                               const QString &what)
{
    QList<double> longest_busy_ms, median_busy_ms, longest_wall_ms, full_mib, full_s, end_mib,
        taken, ticks, over_goal;
    int rounds_not_shown = 0;
    for (int round = 0; round < context.rounds; ++round) {
        const ProbeRun run = run_probe(context.console_flood_probe,
                                       {QStringLiteral("1000000"), QStringLiteral("10"), kind},
                                       offscreen_environment());
        rounds_not_shown += run.number(QStringLiteral("shown_all")) == 0 ? 1 : 0;
        longest_busy_ms.append(run.number(QStringLiteral("longest_busy_tick_ms")));
        median_busy_ms.append(run.number(QStringLiteral("median_busy_tick_ms")));
        longest_wall_ms.append(run.number(QStringLiteral("longest_tick_ms")));
        full_mib.append(run.number(QStringLiteral("resident_full_kib")) / 1024);
        full_s.append(run.number(QStringLiteral("full_after_ms")) / 1000);
        ticks.append(run.number(QStringLiteral("ticks")));
        over_goal.append(run.number(QStringLiteral("busy_ticks_over_4_ms")));
        end_mib.append(run.number(QStringLiteral("resident_end_kib")) / 1024);
        taken.append(run.number(QStringLiteral("bytes_per_s")) / 1e6);
    }
    const double longest = median(longest_busy_ms);
    QList<double> growth;
    for (qsizetype round = 0; round < end_mib.size(); ++round)
        growth.append(end_mib[round] - full_mib[round]);
    const double grew = median(growth);
    return {
        {tick_row,
         QStringLiteral("board console flooded (%1 MB/s for 10 s, %2): longest drain tick")
                 .arg(fixed(median(taken), 2), what) +
             (rounds_not_shown > 0
                  ? QStringLiteral(" (in %1 of %2 rounds, not all shown within 30 s)")
                        .arg(rounds_not_shown)
                        .arg(context.rounds)
                  : QString()),
         fixed(longest, 2) +
             QStringLiteral(" ms busy (median tick %1 ms; %2 of %3 ticks over %4 ms; wall clock: "
                            "%5 ms)")
                 .arg(fixed(median(median_busy_ms), 2), fixed(median(over_goal), 0),
                      fixed(median(ticks), 0), fixed(TICK_GOAL_MS, 0),
                      fixed(median(longest_wall_ms), 2)),
         QStringLiteral("3a: the log's longest tick"), fixed(longest, 2) + QStringLiteral(" ms"),
         QStringLiteral("< %1 ms").arg(TICK_GOAL_MS),
         longest < TICK_GOAL_MS && rounds_not_shown == 0},
        {memory_row, QStringLiteral("board console's memory during the flood (%1)").arg(what),
         fixed(median(full_mib), 1) +
             QStringLiteral(" MiB once the scroll-back was full or half the flood was in (after "
                            "%1 s), ")
                 .arg(fixed(median(full_s), 1)) +
             fixed(median(end_mib), 1) + QStringLiteral(" MiB after 10 s"),
         QStringLiteral("3b: the log's memory"), QStringLiteral("%1 MiB").arg(fixed(grew, 1)),
         QStringLiteral("flat (< %1 MiB growth)").arg(FLAT_MIB), grew < FLAT_MIB},
    };
}

} // namespace

QList<ResultRow> measure_console_flood(const BenchContext &context)
{
    return measure_flood(context, QStringLiteral("lines"), QStringLiteral("3c"),
                         QStringLiteral("3d"), QStringLiteral("with line ends")) +
           measure_flood(context, QStringLiteral("endless"), QStringLiteral("3e"),
                         QStringLiteral("3f"), QStringLiteral("without line ends"));
}
