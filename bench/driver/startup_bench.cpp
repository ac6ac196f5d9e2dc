// 1a and 1b. Each round starts the program (bench_app_window, which opens the window through
// the program's own open_main_window) and a bare Qt window (bench_bare_window) as fresh
// processes, one after the other, taking turns at going first. Each reports the moment it
// counts as started on the monotonic clock, set against the moment the driver started it:
// the program once its shown window has finished its first drain, the bare window at its first
// event-loop tick after show(). A second later each reports its resident memory (VmRSS).

#include "child_process.h"
#include "figure_text.h"
#include "measurements.h"
#include "statistics.h"

namespace {

constexpr double START_RATIO_GOAL = 1.5;
constexpr double MEMORY_GOAL_MIB = 15.0;
// The idle window's processor time, as a share of one core.
constexpr double IDLE_CPU_GOAL_PERCENT = 0.2;
constexpr int IDLE_CPU_SECONDS = 60;

struct StartFigures {
    double start_ms = 0.0;
    double idle_mib = 0.0;
};

// Offscreen, with the store's address pointing at a port where nothing listens, so that the
// program's start-up catalogue fetch fails at once, as it would on a machine without a store.
QProcessEnvironment start_environment()
{
    QProcessEnvironment environment = offscreen_environment();
    environment.insert(QStringLiteral("SUPABASE_URL"), QStringLiteral("http://127.0.0.1:1"));
    environment.insert(QStringLiteral("SUPABASE_KEY"), QStringLiteral("bench-key"));
    environment.insert(QStringLiteral("FIRMWARE_TOKEN"), QStringLiteral("bench-token"));
    return environment;
}

StartFigures start_once(const QString &probe)
{
    const ProbeRun run = run_probe(probe, {}, start_environment());
    const qint64 ready_ns = run.text(QStringLiteral("ready_ns")).toLongLong();
    return {static_cast<double>(ready_ns - run.started_ns) / 1e6,
            run.number(QStringLiteral("idle_rss_kib")) / 1024};
}

// One long idle per contender, after the rounds: nothing is plugged or unplugged meanwhile.
ResultRow measure_idle_cpu(const BenchContext &context)
{
    const QStringList args{QStringLiteral("--idle-cpu-seconds"), QString::number(IDLE_CPU_SECONDS)};
    const double program =
        run_probe(context.app_window_probe, args, start_environment()).number("idle_cpu_percent");
    const double bare =
        run_probe(context.bare_window_probe, args, start_environment()).number("idle_cpu_percent");
    return {QStringLiteral("1c"),
            QStringLiteral("processor time of the idle window, over %1 s").arg(IDLE_CPU_SECONDS),
            fixed(program, 3) + QStringLiteral(" % of one core"),
            fixed(bare, 3) + QStringLiteral(" % (bare window)"),
            signed_fixed(program - bare, 3) + QStringLiteral(" points"),
            QStringLiteral("< %1 %").arg(IDLE_CPU_GOAL_PERCENT),
            program < IDLE_CPU_GOAL_PERCENT};
}

} // namespace

QList<ResultRow> measure_startup(const BenchContext &context)
{
    // Untimed, so that neither contender pays alone for loading the libraries from disk.
    start_once(context.app_window_probe);
    start_once(context.bare_window_probe);

    QList<double> program_ms, bare_ms, ratios, program_mib, bare_mib, extra_mib;
    for (int round = 0; round < context.rounds; ++round) {
        StartFigures program, bare;
        if (round % 2 == 0) {
            program = start_once(context.app_window_probe);
            bare = start_once(context.bare_window_probe);
        } else {
            bare = start_once(context.bare_window_probe);
            program = start_once(context.app_window_probe);
        }
        program_ms.append(program.start_ms);
        bare_ms.append(bare.start_ms);
        ratios.append(program.start_ms / bare.start_ms);
        program_mib.append(program.idle_mib);
        bare_mib.append(bare.idle_mib);
        extra_mib.append(program.idle_mib - bare.idle_mib);
    }

    const double ratio = median(ratios);
    const double extra = median(extra_mib);
    return {
        {QStringLiteral("1a"),
         QStringLiteral("start-up to the shown window's first event-loop tick"),
         fixed(median(program_ms), 1) + QStringLiteral(" ms"),
         fixed(median(bare_ms), 1) + QStringLiteral(" ms (bare 700 × 400 window)"),
         fixed(ratio, 2) + QStringLiteral(" ×"), QStringLiteral("≤ %1 ×").arg(START_RATIO_GOAL),
         ratio <= START_RATIO_GOAL},
        {QStringLiteral("1b"), QStringLiteral("resident memory, idle after start-up"),
         fixed(median(program_mib), 1) + QStringLiteral(" MiB"),
         fixed(median(bare_mib), 1) + QStringLiteral(" MiB (bare window)"),
         signed_fixed(extra, 1) + QStringLiteral(" MiB"),
         QStringLiteral("≤ bare + %1 MiB").arg(MEMORY_GOAL_MIB), extra <= MEMORY_GOAL_MIB},
        measure_idle_cpu(context),
    };
}
