// 6. A production line: a station (kestova-flash flash --watch) takes 200 stand-in boards that
// arrive 8 at a time. The boards are files in a folder that the station watches in place of
// /dev (the program's own port watch, through station_under_test), each holding its serial
// number; fake-esptool answers as "esptool" with a flash of its own per board and a fixed write
// time. The driver plugs a batch of 8, waits for the station's 8 "done" events, unplugs them and
// plugs the next. The contender is a shell loop that does the same with the stand-in tools run
// directly: 8 at once in the background, `wait`, the next 8, the release's files already on
// disk. Boards per hour count from the first batch's plug-in to the last board's end; the
// station's download before it is left out (figure 2a). The station's resident memory, open
// files and threads are read from /proc before the first board and after the last.

#include "bench_error.h"
#include "device/flash_plan.h"
#include "fake_store/fake_store.h"
#include "figure_text.h"
#include "measurements.h"
#include "served_release.h"
#include "stand_in_desk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

constexpr int BOARDS = 200;
constexpr int BATCH = 8;
// About 8 s of writing per board (31 blocks of 16 KiB at 250 ms each): a real board at 921600
// baud takes 5 to 20 s for a release of this size and up to its 4 MiB.
constexpr ImageSizes RELEASE_SIZES{20000, 3072, 480 * 1024};
constexpr int STEP_MS = 250;
constexpr double PACE_GOAL = 0.97;
constexpr double MEMORY_GOAL_MIB = 5.0;
constexpr int BATCH_LIMIT_MS = 120000;

QString node_name(int board)
{
    return QStringLiteral("ttyACM%1").arg(board);
}

// What /proc tells of the station at one moment.
struct ProcessCensus {
    double resident_mib = 0.0;
    int open_files = 0;
    int threads = 0;
};

ProcessCensus census(qint64 pid)
{
    ProcessCensus taken;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        throw BenchError(QStringLiteral("cannot read the station's /proc status"));
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            taken.resident_mib = line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        else if (line.startsWith("Threads:"))
            taken.threads = line.mid(8).trimmed().toInt();
    }
    taken.open_files =
        static_cast<int>(QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                             .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                             .size());
    return taken;
}

class LineSetup {
public:
    explicit LineSetup(const BenchContext &context)
        : context(context)
        , desk(context.fake_esptool_program, RELEASE_SIZES)
    {
        if (!devices_dir.isValid())
            throw BenchError(QStringLiteral("cannot create the temporary directories"));
    }

    struct StationRun {
        double seconds = 0.0;
        ProcessCensus before;
        ProcessCensus after;
    };

    StationRun station()
    {
        reset_boards();
        FakeStore store(desk.store_options());
        if (!store.start())
            throw BenchError(QStringLiteral("the stand-in store did not start"));

        QProcess program;
        program.setProcessEnvironment(desk.environment(store.address()));
        program.start(context.station_program,
                      // Without the start check, as for the many boards at once: the shell
                      // loop only writes.
                      {devices_dir.path(), QStringLiteral("flash"), QStringLiteral("--watch"),
                       QStringLiteral("--yes"), QStringLiteral("--no-start-check"),
                       QStringLiteral("--json")});
        int done = 0;
        QByteArray pending;
        // Reads the station's events until `until` holds; counts the boards that finished.
        const auto follow = [&](const std::function<bool(const QJsonObject &)> &until) {
            QElapsedTimer limit;
            limit.start();
            for (;;) {
                program.waitForReadyRead(100);
                pending += program.readAllStandardOutput();
                for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
                    const QJsonObject event = QJsonDocument::fromJson(pending.left(end)).object();
                    pending.remove(0, end + 1);
                    if (event.value(QStringLiteral("event")) == QLatin1String("done")) {
                        if (event.value(QStringLiteral("result")) != QLatin1String("OK"))
                            throw BenchError(QStringLiteral("a board failed: ") +
                                             event.value(QStringLiteral("message")).toString());
                        ++done;
                    }
                    if (until(event))
                        return;
                }
                if (program.state() != QProcess::Running || limit.elapsed() > BATCH_LIMIT_MS)
                    throw BenchError(QStringLiteral("the station stopped or stalled: ") +
                                     QString::fromUtf8(program.readAllStandardError()));
            }
        };
        follow([](const QJsonObject &event) {
            return event.value(QStringLiteral("text")) == QLatin1String("downloaded");
        });

        StationRun run;
        run.before = census(program.processId());
        QElapsedTimer clock;
        clock.start();
        for (int first = 0; first < BOARDS; first += BATCH) {
            for (int board = first; board < first + BATCH; ++board)
                write_file(QDir(devices_dir.path()).filePath(node_name(board)),
                           QStringLiteral("60:F9:12:00:%1:%2")
                               .arg(board / 256, 2, 16, QLatin1Char('0'))
                               .arg(board % 256, 2, 16, QLatin1Char('0'))
                               .toUpper()
                               .toUtf8());
            follow([&](const QJsonObject &) { return done == first + BATCH; });
            for (int board = first; board < first + BATCH; ++board)
                QFile::remove(QDir(devices_dir.path()).filePath(node_name(board)));
        }
        run.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        // The boards' threads end a moment after their results.
        QThread::msleep(1000);
        run.after = census(program.processId());
        program.kill();
        program.waitForFinished();
        return run;
    }

    // The contender: a shell loop running the stand-in tools directly, 8 at a time.
    double shell_loop()
    {
        reset_boards();
        QString script = QStringLiteral("set -e\n");
        for (int first = 0; first < BOARDS; first += BATCH) {
            for (int board = first; board < first + BATCH; ++board) {
                QStringList words{QStringLiteral("esptool")};
                for (const QString &argument :
                     write_arguments(QDir(devices_dir.path()).filePath(node_name(board)),
                                     desk.local_images(), desk.blank_otadata()))
                    words.append(QLatin1Char('\'') + argument + QLatin1Char('\''));
                script += words.join(QLatin1Char(' ')) + QStringLiteral(" >/dev/null &\n");
            }
            script += QStringLiteral("wait\n");
        }
        QProcess shell;
        shell.setProcessEnvironment(desk.environment(QString()));
        QElapsedTimer clock;
        clock.start();
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
        if (!shell.waitForFinished(BOARDS / BATCH * BATCH_LIMIT_MS) || shell.exitCode() != 0)
            throw BenchError(QStringLiteral("the shell loop failed: ") +
                             QString::fromUtf8(shell.readAllStandardError()));
        return static_cast<double>(clock.nsecsElapsed()) / 1e9;
    }

private:
    void reset_boards() const
    {
        QStringList names;
        for (int board = 0; board < BOARDS; ++board)
            names.append(node_name(board));
        desk.reset_boards(names, STEP_MS);
    }

    const BenchContext &context;
    StandInDesk desk;
    QTemporaryDir devices_dir;
};

} // namespace

QList<ResultRow> measure_station(const BenchContext &context)
{
    LineSetup setup(context);
    // One round of each, the station first: each takes minutes.
    const LineSetup::StationRun station = setup.station();
    const double loop_seconds = setup.shell_loop();

    const double station_pace = BOARDS * 3600.0 / station.seconds;
    const double loop_pace = BOARDS * 3600.0 / loop_seconds;
    const double ratio = station_pace / loop_pace;
    const double growth = station.after.resident_mib - station.before.resident_mib;
    const bool steady = station.after.open_files <= station.before.open_files &&
                        station.after.threads <= station.before.threads;
    return {
        {QStringLiteral("6a"),
         QStringLiteral("station, %1 boards arriving %2 at a time, boards per hour")
             .arg(BOARDS)
             .arg(BATCH),
         fixed(station_pace, 0) + QStringLiteral(" (%1 s)").arg(fixed(station.seconds, 1)),
         fixed(loop_pace, 0) + QStringLiteral(" (%1 s; shell loop running the stand-in tools)")
                                   .arg(fixed(loop_seconds, 1)),
         fixed(ratio, 3) + QStringLiteral(" ×"), QStringLiteral("≥ %1 ×").arg(PACE_GOAL),
         ratio >= PACE_GOAL},
        {QStringLiteral("6b"),
         QStringLiteral("station's resident memory, before the first board / after the last"),
         QStringLiteral("%1 / %2 MiB")
             .arg(fixed(station.before.resident_mib, 1), fixed(station.after.resident_mib, 1)),
         QString(), signed_fixed(growth, 2) + QStringLiteral(" MiB"),
         QStringLiteral("< %1 MiB").arg(MEMORY_GOAL_MIB), growth < MEMORY_GOAL_MIB},
        {QStringLiteral("6c"), QStringLiteral("station's open files and threads, before / after"),
         QStringLiteral("%1 / %2 files, %3 / %4 threads")
             .arg(station.before.open_files)
             .arg(station.after.open_files)
             .arg(station.before.threads)
             .arg(station.after.threads),
         QString(), steady ? QStringLiteral("no growth") : QStringLiteral("growth"),
         QStringLiteral("no growth"), steady},
    };
}
