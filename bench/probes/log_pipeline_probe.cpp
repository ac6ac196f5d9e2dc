// The log pipeline under load. The flashing tool's write transcript, cut into the pieces the
// tool runner hands on (OutputSplitter: each ends at a line end), is replayed through RedirectText
// from a worker thread into the shown log of the real window, after the log has been filled to hold
// LOG_LINES lines. Started by the bench driver:
//   bench_log_pipeline TRANSCRIPT [LOG_LINES [REPLAYS]]
// Reports the memory the filled log holds ("log_kib_per_100k_lines"), the pieces per second the
// window took in while the worker wrote as fast as it could ("pieces_per_s"), and how long the
// drain ticks took ("ticks"; "longest_tick_ms", "median_tick_ms" on the wall clock, which counts
// time the system gave to other processes too; "longest_busy_tick_ms", "median_busy_tick_ms" in
// processor time of the window thread).

#include "app/recovery_tool_app.h"
#include "app/terminal_console.h"
#include "core/redirect_text.h"
#include "device/output_splitter.h"
#include "device/program_exit.h"
#include "drain_tick_clock.h"
#include "probe_report.h"
#include "process_memory.h"
#include "window_wait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

// One drain inserts the text of up to 50 messages at once; a progress piece brings two (its
// text and its percentage), so the log is filled in insertions of this many pieces.
constexpr int PIECES_PER_INSERTION = 25;

const QString REPLAY_DONE = QStringLiteral("bench: replay done");

// The transcript as the tool runner hands it on.
QStringList transcript_pieces(const QByteArray &transcript)
{
    OutputSplitter splitter;
    QStringList pieces = splitter.feed(transcript);
    if (const QString tail = splitter.take_tail(); !tail.isEmpty())
        pieces.append(tail);
    return pieces;
}

// Appends the replayed transcript to the log the way the drains would, until it holds `lines`.
void fill_log(TerminalConsole &console, const QStringList &pieces, int lines)
{
    while (console.blockCount() < lines) {
        for (qsizetype first = 0; first < pieces.size(); first += PIECES_PER_INSERTION)
            console.append_output(pieces.mid(first, PIECES_PER_INSERTION).join(QString()));
    }
}

// Reports "longest_NAME_ms" and "median_NAME_ms".
void report_longest_and_median(const QByteArray &name, std::vector<qint64> durations_ns)
{
    if (durations_ns.empty())
        return;
    std::sort(durations_ns.begin(), durations_ns.end());
    const auto milliseconds = [](qint64 nanoseconds) {
        return static_cast<double>(nanoseconds) / 1e6;
    };
    report_figure("longest_" + name + "_ms", milliseconds(durations_ns.back()));
    report_figure("median_" + name + "_ms", milliseconds(durations_ns[durations_ns.size() / 2]));
}

} // namespace

int main(int argc, char *argv[])
{
    DrainTickClock app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    QFile transcript_file(args.value(0));
    if (args.isEmpty() || !transcript_file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "usage: bench_log_pipeline TRANSCRIPT [LOG_LINES [REPLAYS]]\n");
        return 2;
    }
    const QStringList pieces = transcript_pieces(transcript_file.readAll());
    const int log_lines = std::max(1, args.value(1, QStringLiteral("100000")).toInt());
    const int replays = std::max(1, args.value(2, QStringLiteral("100")).toInt());

    // No store is configured, so the start-up catalogue fetch fails at once and its message is
    // out of the way before anything is measured.
    RecoveryToolApp window(Config{}, Theme::blue());
    window.show();
    window.toggle_log();
    app.watch(window);
    const auto status_is = [&window](const QString &text) {
        return [&window, text] { return window.lbl_status->text() == text; };
    };
    if (!wait_for_window(window, status_is(QStringLiteral("Could not fetch firmware versions.")))) {
        std::fprintf(stderr, "bench_log_pipeline: the window did not settle\n");
        return 1;
    }

    const std::optional<qint64> resident_before = process_memory_kib("VmRSS");
    const int lines_before = window.console()->blockCount();
    fill_log(*window.console(), pieces, log_lines);
    // Where the drains would have left it: scrolled to the end and painted.
    window.console()->scroll_to_end();
    QCoreApplication::processEvents();
    const std::optional<qint64> resident_after = process_memory_kib("VmRSS");
    if (resident_before && resident_after) {
        const double lines_added = window.console()->blockCount() - lines_before;
        report_figure("log_kib_per_100k_lines",
                      static_cast<double>(*resident_after - *resident_before) * 1e5 / lines_added);
    }

    app.set_recording(true);
    // The drain that applies REPLAY_DONE may hold fewer than 50 messages; it ends the recording
    // before its own tick is counted.
    QObject::connect(&window, &RecoveryToolApp::queue_drained, &app, [&window, &app] {
        if (window.lbl_status->text() == REPLAY_DONE)
            app.set_recording(false);
    });
    QElapsedTimer replay_timer;
    replay_timer.start();
    std::thread worker([&pieces, replays, queue = window.msg_queue] {
        RedirectText sink(*queue);
        for (int replay = 0; replay < replays; ++replay) {
            for (const QString &piece : pieces)
                sink.write(piece);
        }
        queue->post(worker::Status{REPLAY_DONE});
    });
    const bool replayed = wait_for_window(window, status_is(REPLAY_DONE));
    const double replay_seconds = static_cast<double>(replay_timer.nsecsElapsed()) / 1e9;
    worker.join();
    if (!replayed) {
        std::fprintf(stderr, "bench_log_pipeline: the window did not take in the replay\n");
        return 1;
    }

    std::vector<qint64> elapsed_ns, busy_ns;
    for (const DrainTickClock::Tick &tick : app.ticks()) {
        elapsed_ns.push_back(tick.elapsed_ns);
        busy_ns.push_back(tick.busy_ns);
    }
    report_figure("pieces_per_s", static_cast<double>(pieces.size()) * replays / replay_seconds);
    report_figure("ticks", static_cast<double>(elapsed_ns.size()));
    report_longest_and_median("tick", std::move(elapsed_ns));
    report_longest_and_median("busy_tick", std::move(busy_ns));
    report_figure("log_lines", window.console()->blockCount());
    // Ends the way the program does, without tearing down the long log.
    end_program(0);
}
