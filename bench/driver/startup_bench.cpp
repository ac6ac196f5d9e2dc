// 1a to 1f. Each round starts the program (bench_app_window, which opens the window through the
// program's own open_main_window), a bare Qt window (bench_bare_window) and a plain Qt window
// with the main window's controls and texts (bench_plain_window) as fresh processes, one after
// the other, taking turns at going first. Each reports the moment its first event-loop tick
// after show() runs, on the monotonic clock, set against the moment the driver started it. A
// second later each reports its resident memory (VmRSS). The rounds run offscreen (1a, 1b, 1e),
// then once more on a display server of their own (Xvfb) where there is one (1d, 1f): there the
// window is a real X11 window, as on a desk.

#include "bench_error.h"
#include "child_process.h"
#include "figure_text.h"
#include "measurements.h"
#include "statistics.h"

#include <QProcess>
#include <QStandardPaths>

#include <array>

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

// With the store's address pointing at a port where nothing listens, so that the program's
// start-up catalogue fetch fails at once, as it would on a machine without a store.
QProcessEnvironment start_environment(QProcessEnvironment environment = offscreen_environment())
{
    environment.insert(QStringLiteral("SUPABASE_URL"), QStringLiteral("http://127.0.0.1:1"));
    environment.insert(QStringLiteral("SUPABASE_KEY"), QStringLiteral("bench-key"));
    environment.insert(QStringLiteral("FIRMWARE_TOKEN"), QStringLiteral("bench-token"));
    return environment;
}

StartFigures start_once(const QString &probe, const QProcessEnvironment &environment)
{
    const ProbeRun run = run_probe(probe, {}, environment);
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

struct StartRounds {
    QList<double> program_ms, bare_ms, plain_ms, program_to_bare, plain_to_bare, program_to_plain,
        program_mib, bare_mib, extra_mib;
};

StartRounds start_rounds(const BenchContext &context, const QProcessEnvironment &environment)
{
    enum { PROGRAM, BARE, PLAIN, CONTENDERS };
    const std::array<QString, CONTENDERS> probes{
        context.app_window_probe, context.bare_window_probe, context.plain_window_probe};
    // Untimed, so that no contender pays alone for loading the libraries from disk.
    for (const QString &probe : probes)
        start_once(probe, environment);

    StartRounds rounds;
    for (int round = 0; round < context.rounds; ++round) {
        std::array<StartFigures, CONTENDERS> started;
        for (int turn = 0; turn < CONTENDERS; ++turn) {
            const int which = (round + turn) % CONTENDERS;
            started[which] = start_once(probes[which], environment);
        }
        const StartFigures &program = started[PROGRAM];
        rounds.program_ms.append(program.start_ms);
        rounds.bare_ms.append(started[BARE].start_ms);
        rounds.plain_ms.append(started[PLAIN].start_ms);
        rounds.program_to_bare.append(program.start_ms / started[BARE].start_ms);
        rounds.plain_to_bare.append(started[PLAIN].start_ms / started[BARE].start_ms);
        rounds.program_to_plain.append(program.start_ms / started[PLAIN].start_ms);
        rounds.program_mib.append(program.idle_mib);
        rounds.bare_mib.append(started[BARE].idle_mib);
        rounds.extra_mib.append(program.idle_mib - started[BARE].idle_mib);
    }
    return rounds;
}

ResultRow start_row(const QString &item, const QString &what, const StartRounds &rounds)
{
    const double ratio = median(rounds.program_to_bare);
    return {item,
            what,
            fixed(median(rounds.program_ms), 1) + QStringLiteral(" ms"),
            fixed(median(rounds.bare_ms), 1) + QStringLiteral(" ms (bare 700 × 400 window)"),
            fixed(ratio, 2) + QStringLiteral(" ×"),
            QStringLiteral("≤ %1 ×").arg(START_RATIO_GOAL),
            ratio <= START_RATIO_GOAL};
}

// What any window with the main window's content pays: the plain window against the bare one.
ResultRow plain_window_row(const QString &item, const QString &where, const StartRounds &rounds)
{
    return {item,
            QStringLiteral("a plain window with the same controls and texts, against the bare "
                           "window (%1)")
                .arg(where),
            fixed(median(rounds.program_ms), 1) + QStringLiteral(" ms: ") +
                fixed(median(rounds.program_to_plain), 2) + QStringLiteral(" × the plain window"),
            fixed(median(rounds.plain_ms), 1) + QStringLiteral(" ms (plain window)"),
            fixed(median(rounds.plain_to_bare), 2) + QStringLiteral(" × the bare window"),
            QStringLiteral("printed"),
            std::nullopt};
}

// The rounds again on an X server of the bench's own, started on a display number it picks
// itself and stopped afterwards; nothing where Xvfb is not installed.
std::optional<StartRounds> start_rounds_on_display_server(const BenchContext &context)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return std::nullopt;
    QProcess server;
    // Its complaints about the keymap would fill a pipe nobody reads.
    server.setStandardErrorFile(QProcess::nullDevice());
    // -displayfd 1: Xvfb writes the display number it took to standard output once it is ready.
    // -noreset: an X server starts over whenever its last client leaves, and a window started
    // during that took 90 to 110 ms instead of 50 (measured with the bare window), on both sides.
    server.start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                  QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1280x1024x24")});
    if (!server.waitForReadyRead(10000))
        throw BenchError(QStringLiteral("Xvfb did not start: %1").arg(server.errorString()));
    QProcessEnvironment environment = start_environment(QProcessEnvironment::systemEnvironment());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"),
                       QLatin1Char(':') +
                           QString::fromLatin1(server.readAllStandardOutput().trimmed()));
    const StartRounds rounds = start_rounds(context, environment);
    server.terminate();
    server.waitForFinished();
    return rounds;
}

} // namespace

QList<ResultRow> measure_startup(const BenchContext &context)
{
    const StartRounds offscreen = start_rounds(context, start_environment());
    const double extra = median(offscreen.extra_mib);
    QList<ResultRow> rows{
        start_row(QStringLiteral("1a"),
                  QStringLiteral("start-up to the shown window's first "
                                 "event-loop tick (offscreen)"),
                  offscreen),
        {QStringLiteral("1b"), QStringLiteral("resident memory, idle after start-up"),
         fixed(median(offscreen.program_mib), 1) + QStringLiteral(" MiB"),
         fixed(median(offscreen.bare_mib), 1) + QStringLiteral(" MiB (bare window)"),
         signed_fixed(extra, 1) + QStringLiteral(" MiB"),
         QStringLiteral("≤ bare + %1 MiB").arg(MEMORY_GOAL_MIB), extra <= MEMORY_GOAL_MIB},
        measure_idle_cpu(context),
    };
    const QString what = QStringLiteral("the same, on a display server (Xvfb)");
    const std::optional<StartRounds> on_display = start_rounds_on_display_server(context);
    if (on_display)
        rows.append(start_row(QStringLiteral("1d"), what, *on_display));
    else
        rows.append({QStringLiteral("1d"),
                     what,
                     QStringLiteral("not measured: no Xvfb"),
                     {},
                     {},
                     QStringLiteral("≤ %1 ×").arg(START_RATIO_GOAL),
                     std::nullopt});
    rows.append(plain_window_row(QStringLiteral("1e"), QStringLiteral("offscreen"), offscreen));
    if (on_display)
        rows.append(plain_window_row(QStringLiteral("1f"), QStringLiteral("Xvfb"), *on_display));
    return rows;
}
