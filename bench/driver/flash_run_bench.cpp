// 4. A whole flash-mode run against what a user would run by hand for it. The stand-in store
// (its own process) serves a release with the sizes of a real one; the stand-in flashing tool,
// fake-esptool, is told to finish at once ({"default": {"step_ms": 0}} in its control.json).
// Each round, taking turns at going first:
//   - the program: bench_flash_run, a fresh process whose window finds fake-esptool as "esptool"
//     on PATH, timed from starting the flash operation to its result dialog opening;
//   - by hand: the three images fetched with curl, then fake-esptool run directly with the
//     write command the program gives it, timed from the first curl's start to the tool's end.
// The program's time less the hand-run's, as the median over the rounds, is what it adds.

#include "bench_error.h"
#include "child_process.h"
#include "core/release_files.h"
#include "curl_download.h"
#include "device/flash_plan.h"
#include "figure_text.h"
#include "measurements.h"
#include "served_release.h"
#include "statistics.h"
#include "store_process.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

constexpr double OVERHEAD_GOAL_MS = 100.0;

// A bootloader, a partition table and an application image as large as the board's releases.
constexpr ImageSizes RELEASE_SIZES{20480, 3072, 1536 * 1024};
const QString PORT = QStringLiteral("/dev/ttyACM0");

// fake-esptool as the program finds it: as "esptool" in a folder of its own on PATH, keeping
// its state (and the control that makes it finish at once) in another.
class StandInTool {
public:
    explicit StandInTool(const QString &program)
        : program(program)
    {
        if (!tool_folder.isValid() || !state_folder.isValid() ||
            !QFile::link(program, QDir(tool_folder.path()).filePath(QStringLiteral("esptool"))))
            throw BenchError(QStringLiteral("cannot set up the stand-in flashing tool"));
        write_file(QDir(state_folder.path()).filePath(QStringLiteral("control.json")),
                   R"({"default": {"step_ms": 0}})");
    }

    // The environment of whoever runs the tool: the program finds it on PATH, offscreen.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = offscreen_environment();
        environment.insert(QStringLiteral("KESTOVA_FAKE_ESPTOOL_DIR"), state_folder.path());
        environment.insert(QStringLiteral("PATH"), tool_folder.path() + QLatin1Char(':') +
                                                       environment.value(QStringLiteral("PATH")));
        return environment;
    }

    const QString program;

private:
    QTemporaryDir tool_folder;
    QTemporaryDir state_folder;
};

struct FlashRunSetup {
    const BenchContext &context;
    const StoreProcess &store;
    const ServedRelease &release;
    const StandInTool &tool;
    QString work_dir;
};

double program_run(const FlashRunSetup &setup)
{
    const ProbeRun run =
        run_probe(setup.context.flash_run_probe,
                  {setup.store.address(), setup.store.api_key(), setup.store.token()},
                  setup.tool.environment());
    if (run.text(QStringLiteral("result")) != QLatin1String("Success"))
        throw BenchError(QStringLiteral("the program's flash run did not succeed"));
    return run.number(QStringLiteral("flash_run_seconds"));
}

double run_by_hand(const FlashRunSetup &setup, const QString &blank_otadata)
{
    const CurlDownload download = download_with_curl(setup.store, setup.release, setup.work_dir);
    const double tool_seconds =
        run_timed(setup.tool.program, write_arguments(PORT, download.local_files, blank_otadata),
                  setup.tool.environment());
    for (const QString &file : download.local_files)
        QFile::remove(file);
    return download.seconds + tool_seconds;
}

} // namespace

QList<ResultRow> measure_flash_run(const BenchContext &context)
{
    const QTemporaryDir store_dir;
    const QTemporaryDir work_dir;
    if (!store_dir.isValid() || !work_dir.isValid())
        throw BenchError(QStringLiteral("cannot create the temporary directories"));
    const ServedRelease release =
        write_real_shaped_release(store_dir.path(), QStringLiteral("1.4.2"), RELEASE_SIZES);
    write_file(QDir(store_dir.path()).filePath(QStringLiteral("versions.json")),
               QJsonDocument(QJsonArray{catalogue_record(release)}).toJson());
    // The program writes its blank OTA data as part of its run; by hand it is already there.
    const QString blank_otadata =
        QDir(work_dir.path()).filePath(QStringLiteral("otadata_blank.bin"));
    write_file(blank_otadata, QByteArray(SIZE_OTADATA, '\xFF'));

    const StoreProcess store(context.fake_store_program, store_dir.path());
    const StandInTool tool(context.fake_esptool_program);
    const FlashRunSetup setup{context, store, release, tool, work_dir.path()};

    // Untimed, so that neither side pays alone for loading its programs from disk.
    program_run(setup);
    run_by_hand(setup, blank_otadata);

    QList<double> program_ms, by_hand_ms, added_ms;
    for (int round = 0; round < context.rounds; ++round) {
        double program = 0.0;
        double by_hand = 0.0;
        if (round % 2 == 0) {
            program = program_run(setup);
            by_hand = run_by_hand(setup, blank_otadata);
        } else {
            by_hand = run_by_hand(setup, blank_otadata);
            program = program_run(setup);
        }
        program_ms.append(program * 1000);
        by_hand_ms.append(by_hand * 1000);
        added_ms.append((program - by_hand) * 1000);
    }

    const double added = median(added_ms);
    return {{QStringLiteral("4"), QStringLiteral("flash-mode run, tool finishing at once"),
             fixed(median(program_ms), 0) + QStringLiteral(" ms"),
             fixed(median(by_hand_ms), 0) +
                 QStringLiteral(" ms (3 × curl, then fake-esptool run directly)"),
             signed_fixed(added, 0) + QStringLiteral(" ms"),
             QStringLiteral("adds < %1 ms").arg(OVERHEAD_GOAL_MS), added < OVERHEAD_GOAL_MS}};
}
