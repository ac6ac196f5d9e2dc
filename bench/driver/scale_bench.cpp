// 5. Many boards at once: kestova-flash writes one release to N = 1, 2, 4, 8, 16 stand-in boards
// in one run. The stand-in store runs in this process, so that it can say how often each image
// was asked for; fake-esptool answers as "esptool" with a flash of its own per port
// (KESTOVA_FAKE_ESPTOOL_DIR with "{port}") and takes a fixed time per written block, so that a
// run's length is the write time plus what the program adds. The ports are pseudo-terminals,
// device nodes that exist, as a board's does. While the program runs, the driver reads its peak
// resident memory (VmHWM) and processor time (utime + stime, its own and not its children's)
// from /proc every 20 ms; the last reading before its end counts. Each round runs every N, the
// order reversed every other round; the table shows the medians.
// The contender is the same N stand-in tools started directly, all at once, with the release's
// files already on disk: what the boards' writing takes without the program, on this machine.

#include "bench_error.h"
#include "device/flash_plan.h"
#include "fake_store/fake_store.h"
#include "figure_text.h"
#include "measurements.h"
#include "served_release.h"
#include "stand_in_desk.h"
#include "statistics.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

const QList<int> BOARD_COUNTS{1, 2, 4, 8, 16};
// About 2 s of writing per board: 31 blocks of 16 KiB at 60 ms each.
constexpr ImageSizes RELEASE_SIZES{20000, 3072, 480 * 1024};
constexpr int STEP_MS = 60;
constexpr double WALL_GOAL = 1.15;
constexpr double MEMORY_GOAL_MIB = 2.0;
constexpr int SAMPLE_MS = 20;
constexpr int RUN_LIMIT_MS = 120000;

// Pseudo-terminals standing in for the boards' serial ports, held open for the run.
class BoardPorts {
public:
    explicit BoardPorts(int count)
    {
        for (int index = 0; index < count; ++index) {
            const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
            if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
                throw BenchError(QStringLiteral("cannot open a pseudo-terminal"));
            masters.append(master);
            ports.append(QString::fromLocal8Bit(::ptsname(master)));
        }
    }
    ~BoardPorts()
    {
        for (const int master : std::as_const(masters))
            ::close(master);
    }
    BoardPorts(const BoardPorts &) = delete;
    BoardPorts &operator=(const BoardPorts &) = delete;

    QStringList ports;

private:
    QList<int> masters;
};

// What the driver read of one run of the program.
struct ScaleRun {
    double wall_seconds = 0.0;
    double peak_mib = 0.0;
    double cpu_seconds = 0.0;
    // The most requests any one image had.
    int most_requests_per_image = 0;
};

struct ProcessReading {
    double peak_mib = 0.0;
    double cpu_seconds = 0.0;
};

std::optional<ProcessReading> read_process(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    ProcessReading reading;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            reading.peak_mib = line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    // utime and stime are the 12th and 13th fields after the command name's closing bracket.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13 || reading.peak_mib == 0.0)
        return std::nullopt;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    reading.cpu_seconds = ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
    return reading;
}

class ScaleSetup {
public:
    ScaleSetup(const BenchContext &context)
        : context(context)
        , desk(context.fake_esptool_program, RELEASE_SIZES)
    {
    }

    ScaleRun run(int board_count)
    {
        FakeStore store(desk.store_options());
        if (!store.start())
            throw BenchError(QStringLiteral("the stand-in store did not start"));

        const BoardPorts boards(board_count);
        // The contender writes and stops there, and a stand-in board has no console to hear:
        // the start check's listening is left out of the comparison.
        QStringList arguments{QStringLiteral("flash"), QStringLiteral("--no-start-check")};
        for (const QString &port : boards.ports)
            arguments << QStringLiteral("--port") << port;
        reset_boards(boards.ports);

        QProcess program;
        program.setProcessEnvironment(desk.environment(store.address()));
        program.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        program.start(context.flash_program, arguments);
        if (!program.waitForStarted())
            throw BenchError(QStringLiteral("kestova-flash did not start"));
        ProcessReading last;
        while (!program.waitForFinished(SAMPLE_MS)) {
            if (const std::optional<ProcessReading> reading = read_process(program.processId()))
                last = *reading;
            if (clock.elapsed() > RUN_LIMIT_MS) {
                program.kill();
                program.waitForFinished();
                throw BenchError(QStringLiteral("kestova-flash ran too long"));
            }
        }
        ScaleRun run{static_cast<double>(clock.nsecsElapsed()) / 1e9, last.peak_mib,
                     last.cpu_seconds, 0};
        if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
            throw BenchError(QStringLiteral("kestova-flash on %1 boards failed: %2")
                                 .arg(board_count)
                                 .arg(QString::fromUtf8(program.readAllStandardError())));
        }
        for (const ServedRelease::Image &image : std::as_const(desk.release().images)) {
            run.most_requests_per_image = std::max(
                run.most_requests_per_image,
                static_cast<int>(store.requested_paths().filter(image.object_name).size()));
        }
        return run;
    }

    // The contender: the stand-in tools started directly, all at once; the seconds from the
    // first start to the last end.
    double tools_alone(int board_count)
    {
        const BoardPorts boards(board_count);
        reset_boards(boards.ports);
        std::vector<std::unique_ptr<QProcess>> tools;
        QElapsedTimer clock;
        clock.start();
        for (const QString &port : boards.ports) {
            tools.push_back(std::make_unique<QProcess>());
            tools.back()->setProcessEnvironment(desk.environment(QString()));
            tools.back()->setStandardOutputFile(QProcess::nullDevice());
            tools.back()->start(context.fake_esptool_program,
                                write_arguments(port, desk.local_images(), desk.blank_otadata()));
        }
        for (const std::unique_ptr<QProcess> &tool : tools) {
            if (!tool->waitForFinished(RUN_LIMIT_MS) || tool->exitCode() != 0)
                throw BenchError(QStringLiteral("a stand-in tool run directly failed"));
        }
        return static_cast<double>(clock.nsecsElapsed()) / 1e9;
    }

private:
    // Each board's state is named after its port.
    void reset_boards(const QStringList &ports) const
    {
        QStringList names;
        for (const QString &port : ports)
            names.append(port.section('/', -1));
        desk.reset_boards(names, STEP_MS);
    }

    const BenchContext &context;
    StandInDesk desk;
};

} // namespace

QList<ResultRow> measure_scale(const BenchContext &context)
{
    ScaleSetup setup(context);
    // Untimed, so that the first N does not pay alone for loading the programs from disk.
    setup.run(1);

    setup.tools_alone(1);

    QMap<int, QList<double>> wall, alone, peak, cpu_per_board_second;
    QList<double> wall_ratio, alone_ratio, growth_per_board;
    int most_requests = 0;
    for (int round = 0; round < context.rounds; ++round) {
        QList<int> order = BOARD_COUNTS;
        if (round % 2 == 1)
            std::reverse(order.begin(), order.end());
        QMap<int, ScaleRun> runs;
        QMap<int, double> alone_runs;
        for (const int count : std::as_const(order)) {
            if (round % 2 == 0) {
                runs.insert(count, setup.run(count));
                alone_runs.insert(count, setup.tools_alone(count));
            } else {
                alone_runs.insert(count, setup.tools_alone(count));
                runs.insert(count, setup.run(count));
            }
            alone[count].append(alone_runs[count]);
        }
        for (const int count : BOARD_COUNTS) {
            const ScaleRun &run = runs[count];
            wall[count].append(run.wall_seconds);
            peak[count].append(run.peak_mib);
            cpu_per_board_second[count].append(run.cpu_seconds / count / run.wall_seconds);
            most_requests = std::max(most_requests, run.most_requests_per_image);
        }
        const int most = BOARD_COUNTS.last();
        wall_ratio.append(runs[most].wall_seconds / runs[1].wall_seconds);
        alone_ratio.append(alone_runs[most] / alone_runs[1]);
        growth_per_board.append((runs[most].peak_mib - runs[1].peak_mib) / (most - 1));
    }

    const auto per_count = [&](const QMap<int, QList<double>> &figures, double scale,
                               int decimals) {
        QStringList texts;
        for (const int count : BOARD_COUNTS)
            texts.append(fixed(median(figures[count]) * scale, decimals));
        return texts.join(QStringLiteral(" / "));
    };
    const QString counts = QStringLiteral("N = 1 / 2 / 4 / 8 / 16");
    const double ratio = median(wall_ratio);
    const double growth = median(growth_per_board);
    return {
        {QStringLiteral("5a"), QStringLiteral("kestova-flash, wall time, %1 boards").arg(counts),
         per_count(wall, 1.0, 2) + QStringLiteral(" s"),
         per_count(alone, 1.0, 2) +
             QStringLiteral(" s (the stand-in tools run directly; 16 against 1: %1 ×)")
                 .arg(fixed(median(alone_ratio), 3)),
         fixed(ratio, 3) + QStringLiteral(" × (16 against 1)"),
         QStringLiteral("≤ %1 ×").arg(WALL_GOAL), ratio <= WALL_GOAL},
        {QStringLiteral("5b"), QStringLiteral("requests per image, any N"),
         QString::number(most_requests), QString(), QString::number(most_requests),
         QStringLiteral("1"), most_requests == 1},
        {QStringLiteral("5c"), QStringLiteral("peak resident memory, %1").arg(counts),
         per_count(peak, 1.0, 1) + QStringLiteral(" MiB"), QString(),
         fixed(growth, 2) + QStringLiteral(" MiB per board"),
         QStringLiteral("< %1 MiB per board").arg(MEMORY_GOAL_MIB), growth < MEMORY_GOAL_MIB},
        {QStringLiteral("5d"),
         QStringLiteral("program's processor time per board per second, %1").arg(counts),
         per_count(cpu_per_board_second, 1000.0, 1) + QStringLiteral(" ms"), QString(), QString(),
         QStringLiteral("printed"), std::nullopt},
    };
}
