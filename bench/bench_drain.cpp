// How long the window is busy per drain tick while a flashing tool floods it with progress
// lines, and how that grows as the log gets long. Prints figures; run by hand:
//   QT_QPA_PLATFORM=offscreen build-tests/bench/bench_drain [lines]

#include "app/recovery_tool_app.h"
#include "app/terminal_console.h"
#include "core/redirect_text.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;

    RecoveryToolApp window(Config{}, Theme::blue());
    window.show();
    window.toggle_log();
    QApplication::processEvents();

    // Written the way the tool writes: a progress line rewritten in place, and every hundredth
    // a line of its own. Each piece posts a "log" and a "percent_update".
    RedirectText sink(*window.msg_queue);
    int messages = 0;
    for (int i = 0; i < lines; ++i) {
        sink.write(QStringLiteral("Writing at 0x%1... (%2%)\r")
                       .arg(0x10000 + i * 0x400, 8, 16, QLatin1Char('0'))
                       .arg(i % 101));
        messages += 2;
        if (i % 100 == 99) {
            sink.write(QStringLiteral("Wrote 409600 bytes at 0x%1 in 3.2 seconds (100%).\n")
                           .arg(i, 8, 16, QLatin1Char('0')));
            messages += 2;
        }
    }

    const int ticks = (messages + 49) / 50;
    QElapsedTimer total;
    total.start();
    qint64 worst_ns = 0;
    for (int tick = 0; tick < ticks; ++tick) {
        QElapsedTimer one;
        one.start();
        window.check_queue();
        worst_ns = std::max(worst_ns, one.nsecsElapsed());
    }
    const double total_ms = static_cast<double>(total.nsecsElapsed()) / 1e6;
    std::printf("lines written:        %d progress lines\n", lines);
    std::printf("drain ticks:          %d (at most 50 messages each)\n", ticks);
    std::printf("mean busy per tick:   %.3f ms\n", total_ms / ticks);
    std::printf("worst busy per tick:  %.3f ms\n", static_cast<double>(worst_ns) / 1e6);
    std::printf("log lines shown:      %d\n", window.console->blockCount());
    return 0;
}
