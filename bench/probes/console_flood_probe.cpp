// The board console under a flood. The probe plays a board on a pseudo-terminal that prints
// ESP-IDF log lines, colour codes and all, at a steady rate, and opens the real console window
// on it. Started by the bench driver:
//   bench_console_flood [BYTES_PER_SECOND [SECONDS [lines|endless]]]
// "endless" sends the same lines without their line ends, as a board that never ends its lines.
// Reports how long the console's drain ticks took ("ticks"; "longest_tick_ms", "median_tick_ms"
// on the wall clock; "longest_busy_tick_ms", "median_busy_tick_ms" in the window thread's
// processor time; "busy_ticks_over_4_ms"), the resident memory once the scroll-back is full (or
// half way through the flood, if it is not full by then) and at the end of the flood
// ("resident_full_kib" after "full_after_ms", "resident_end_kib"), and the bytes the console
// took in per second.

#include "app/board_console.h"
#include "device/program_exit.h"
#include "device/system_serial_line.h"
#include "drain_tick_clock.h"
#include "probe_report.h"
#include "process_memory.h"

#include "app/console_view.h"
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {

constexpr int PACE_MS = 10;
const QByteArray LAST_LINE = "flood done\r\n";

// One log line of an app that logs a lot, about 100 bytes.
QByteArray log_line(qint64 number, bool line_end)
{
    return "\x1b[0;32mI (" + QByteArray::number(number) +
           ") sensor: reading 4711, temperature 21.5 C, humidity 40 %, all well\x1b[0m" +
           (line_end ? "\r\n" : "");
}

// The console's lines, as its output view holds them.
qsizetype lines_held(const BoardConsole &console)
{
    return console.output_box->line_count();
}

QString last_whole_line(const BoardConsole &console)
{
    const qsizetype lines = console.output_box->line_count();
    return lines >= 2 ? console.output_box->line_text(lines - 2) : QString();
}

void report_longest_and_median(const QByteArray &name, std::vector<qint64> durations_ns)
{
    if (durations_ns.empty())
        return;
    std::sort(durations_ns.begin(), durations_ns.end());
    report_figure("longest_" + name + "_ms", static_cast<double>(durations_ns.back()) / 1e6);
    report_figure("median_" + name + "_ms",
                  static_cast<double>(durations_ns[durations_ns.size() / 2]) / 1e6);
}

// Waits, running the event loop, until `done` or 30 s have passed.
template <class Condition> bool wait_until(Condition done)
{
    const QDeadlineTimer deadline(30000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace

int main(int argc, char *argv[])
{
    DrainTickClock app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const qint64 rate = std::max<qint64>(1, args.value(0, QStringLiteral("1000000")).toLongLong());
    const int seconds = std::max(1, args.value(1, QStringLiteral("10")).toInt());
    const bool line_ends = args.value(2) != QStringLiteral("endless");

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::fprintf(stderr, "bench_console_flood: no pseudo-terminal\n");
        return 1;
    }
    const QString port = QString::fromLocal8Bit(ptsname(master));

    BoardConsole console(make_system_serial_line, {}, port, {},
                         [](QWidget *, const QString &) { return QString(); });
    console.show();
    app.watch(console);
    const auto shows = [&console](const QString &text) {
        return [&console, text] { return last_whole_line(console) == text; };
    };
    if (!wait_until([&] { return last_whole_line(console).startsWith("-- Connected"); })) {
        std::fprintf(stderr, "bench_console_flood: the console did not open the port\n");
        return 1;
    }

    std::atomic<qint64> sent{0};
    std::thread board([&] {
        const qint64 per_pace = rate * PACE_MS / 1000;
        QElapsedTimer clock;
        clock.start();
        qint64 number = 0;
        for (qint64 pace = 0; clock.elapsed() < seconds * 1000LL; ++pace) {
            QByteArray chunk;
            while (chunk.size() < per_pace)
                chunk += log_line(++number, line_ends);
            if (::write(master, chunk.constData(), chunk.size()) != chunk.size())
                break;
            sent += chunk.size();
            const qint64 next = (pace + 1) * PACE_MS;
            if (next > clock.elapsed())
                std::this_thread::sleep_for(std::chrono::milliseconds(next - clock.elapsed()));
        }
        const QByteArray last = line_ends ? LAST_LINE : "\r\n" + LAST_LINE;
        [[maybe_unused]] const auto written = ::write(master, last.constData(), last.size());
    });

    app.set_recording(true);
    QElapsedTimer flood;
    flood.start();
    // Until the scroll-back is full, the memory grows as it should; from then on it should not.
    std::optional<qint64> resident_full;
    qint64 full_after_ms = 0;
    while (flood.elapsed() < seconds * 1000LL) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!resident_full && (lines_held(console) >= BoardConsole::SCROLL_BACK_LINES ||
                               flood.elapsed() >= seconds * 500LL)) {
            resident_full = process_memory_kib("VmRSS");
            full_after_ms = flood.elapsed();
        }
    }
    const bool finished = wait_until(shows(QStringLiteral("flood done")));
    app.set_recording(false);
    board.join();
    const std::optional<qint64> resident_end = process_memory_kib("VmRSS");
    // A console that could not keep up is measured all the same, and says so.
    report_figure("shown_all", finished ? 1 : 0);

    std::vector<qint64> elapsed_ns, busy_ns;
    for (const DrainTickClock::Tick &tick : app.ticks()) {
        elapsed_ns.push_back(tick.elapsed_ns);
        busy_ns.push_back(tick.busy_ns);
    }
    report_figure("busy_ticks_over_4_ms",
                  static_cast<double>(std::count_if(busy_ns.cbegin(), busy_ns.cend(),
                                                    [](qint64 ns) { return ns > 4'000'000; })));
    report_figure("bytes_per_s",
                  static_cast<double>(sent) * 1000.0 / static_cast<double>(flood.elapsed()));
    report_figure("ticks", static_cast<double>(elapsed_ns.size()));
    report_longest_and_median("tick", std::move(elapsed_ns));
    report_longest_and_median("busy_tick", std::move(busy_ns));
    if (resident_full && resident_end) {
        report_figure("resident_full_kib", static_cast<double>(*resident_full));
        report_figure("full_after_ms", static_cast<double>(full_after_ms));
        report_figure("resident_end_kib", static_cast<double>(*resident_end));
    }
    report_figure("lines_kept", static_cast<double>(lines_held(console)));
    ::close(master);
    end_program(0);
}
