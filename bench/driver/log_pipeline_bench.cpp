// 3a and 3b, from bench_log_pipeline run once per round in a fresh process: the write
// transcript replayed into the real window's shown log, which already holds 100,000 lines.
// The table shows the median over the rounds of each round's figure. A drain tick is judged by
// the processor time the window thread spent in it: on a shared machine the wall clock also
// counts the time other processes had the processor, which is shown beside it.

#include "child_process.h"
#include "figure_text.h"
#include "measurements.h"
#include "statistics.h"

namespace {

constexpr int LOG_LINES = 100000;
constexpr double TICK_GOAL_MS = 4.0;

} // namespace

QList<ResultRow> measure_log_pipeline(const BenchContext &context)
{
    QList<double> pieces_per_s, longest_busy_ms, median_busy_ms, longest_wall_ms, kib_per_100k;
    for (int round = 0; round < context.rounds; ++round) {
        const ProbeRun run = run_probe(context.log_pipeline_probe,
                                       {context.write_transcript, QString::number(LOG_LINES)},
                                       offscreen_environment());
        pieces_per_s.append(run.number(QStringLiteral("pieces_per_s")));
        longest_busy_ms.append(run.number(QStringLiteral("longest_busy_tick_ms")));
        median_busy_ms.append(run.number(QStringLiteral("median_busy_tick_ms")));
        longest_wall_ms.append(run.number(QStringLiteral("longest_tick_ms")));
        kib_per_100k.append(run.number(QStringLiteral("log_kib_per_100k_lines")));
    }

    const double longest = median(longest_busy_ms);
    return {
        {QStringLiteral("3a"), QStringLiteral("write transcript pieces taken into the log"),
         fixed(median(pieces_per_s), 0) + QStringLiteral(" pieces/s"), QStringLiteral("—"),
         QStringLiteral("sustained"), QStringLiteral("printed"), std::nullopt},
        {QStringLiteral("3a"),
         QStringLiteral("longest drain tick, 50 messages, log of 100,000 lines"),
         fixed(longest, 2) +
             QStringLiteral(" ms busy (median tick %1 ms; wall clock, with other processes' "
                            "turns: %2 ms)")
                 .arg(fixed(median(median_busy_ms), 2), fixed(median(longest_wall_ms), 2)),
         QStringLiteral("—"), fixed(longest, 2) + QStringLiteral(" ms"),
         QStringLiteral("< %1 ms").arg(TICK_GOAL_MS), longest < TICK_GOAL_MS},
        {QStringLiteral("3b"), QStringLiteral("memory the log holds"),
         fixed(median(kib_per_100k) / 1024, 1) + QStringLiteral(" MiB per 100,000 lines"),
         QStringLiteral("—"), QStringLiteral("—"), QStringLiteral("printed"), std::nullopt},
    };
}
