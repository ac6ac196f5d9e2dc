// 2a and 2b. The stand-in store runs as a process of its own (kestova-fake-store) and serves
// three releases of 16, 64 and 256 MiB from a temporary directory. Each round downloads the
// 64 MiB release twice, taking turns at going first: once with ReleaseManager::download_release
// in a fresh process (bench_download, which times the call alone), once with curl, one run per
// image with the same headers (timed from the first start to the last end, as a user running
// them would wait). Every download is checked against the served bytes before the next one.
// The probe also reports how far its peak resident memory (VmHWM) rose during the call; each
// round adds a download of the 16 and the 256 MiB release for that. The worst round of the
// 256 MiB downloads is shown too, since the median hides a growth that happens now and then.
// 2c. Each round also downloads the 64 MiB release with every image hashed, as a release of a
// signed catalogue is (the probe's digests are checked against the served images), against curl
// followed by sha256sum of the same three files, again taking turns at going first.

#include "bench_error.h"
#include "child_process.h"
#include "curl_download.h"
#include "figure_text.h"
#include "measurements.h"
#include "served_release.h"
#include "statistics.h"
#include "store_process.h"

#include <QTemporaryDir>

#include <algorithm>

namespace {

constexpr qint64 MIB = 1024 * 1024;
constexpr double THROUGHPUT_RATIO_GOAL = 0.9;
constexpr double GROWTH_GOAL_MIB = 4.0;

struct ProgramDownload {
    double seconds = 0.0;
    double peak_growth_mib = 0.0;
};

// Where the downloads go and whom they fetch from.
struct DownloadSetup {
    const BenchContext &context;
    const StoreProcess &store;
    QString target_dir;
};

enum class Hashing { None, EveryImage };

ProgramDownload download_with_program(const DownloadSetup &setup, const ServedRelease &release,
                                      Hashing hashing = Hashing::None)
{
    QStringList args{setup.store.address(), setup.store.api_key(), setup.store.token(),
                     release.path,          release.version,       setup.target_dir};
    if (hashing == Hashing::EveryImage)
        args.append(QStringLiteral("hashed"));
    const ProbeRun run = run_probe(setup.context.download_probe, args);
    QMap<QString, QString> local_files;
    for (const QString &key : release.images.keys()) {
        local_files.insert(key, run.text(QStringLiteral("file.") + key));
        if (hashing == Hashing::EveryImage &&
            run.text(QStringLiteral("sha256.") + key) !=
                QString::fromLatin1(release.images.value(key).sha256.toHex()))
            throw BenchError(QStringLiteral("the program's SHA-256 of the %1 is wrong").arg(key));
    }
    check_and_remove_download(release, local_files);
    return {run.number(QStringLiteral("download_seconds")),
            run.number(QStringLiteral("peak_growth_kib")) / 1024};
}

double timed_curl_download(const DownloadSetup &setup, const ServedRelease &release,
                           Hashing hashing = Hashing::None)
{
    const CurlDownload download = download_with_curl(setup.store, release, setup.target_dir);
    double seconds = download.seconds;
    if (hashing == Hashing::EveryImage)
        seconds += run_timed(QStringLiteral("sha256sum"), download.local_files.values());
    check_and_remove_download(release, download.local_files);
    return seconds;
}

double mib_per_second(const ServedRelease &release, double seconds)
{
    return static_cast<double>(release.total_bytes) / MIB / seconds;
}

} // namespace

QList<ResultRow> measure_downloads(const BenchContext &context)
{
    const QTemporaryDir store_dir;
    const QTemporaryDir target_dir;
    if (!store_dir.isValid() || !target_dir.isValid())
        throw BenchError(QStringLiteral("cannot create the temporary directories"));
    const ServedRelease small =
        write_served_release(store_dir.path(), QStringLiteral("16mib"), sizes_totalling(16 * MIB));
    const ServedRelease medium =
        write_served_release(store_dir.path(), QStringLiteral("64mib"), sizes_totalling(64 * MIB));
    const ServedRelease large = write_served_release(store_dir.path(), QStringLiteral("256mib"),
                                                     sizes_totalling(256 * MIB));
    const StoreProcess store(context.fake_store_program, store_dir.path());
    const DownloadSetup setup{context, store, target_dir.path()};

    // Untimed, so that neither contender pays alone for loading its libraries from disk.
    download_with_program(setup, medium);
    timed_curl_download(setup, medium);

    QList<double> program_rate, curl_rate, ratios, small_growth, medium_growth, large_growth;
    QList<double> hashed_rate, curl_hashed_rate, hashed_ratios;
    for (int round = 0; round < context.rounds; ++round) {
        ProgramDownload program;
        double curl_seconds = 0.0;
        if (round % 2 == 0) {
            program = download_with_program(setup, medium);
            curl_seconds = timed_curl_download(setup, medium);
        } else {
            curl_seconds = timed_curl_download(setup, medium);
            program = download_with_program(setup, medium);
        }
        program_rate.append(mib_per_second(medium, program.seconds));
        curl_rate.append(mib_per_second(medium, curl_seconds));
        ratios.append(curl_seconds / program.seconds);
        medium_growth.append(program.peak_growth_mib);
        small_growth.append(download_with_program(setup, small).peak_growth_mib);
        large_growth.append(download_with_program(setup, large).peak_growth_mib);

        double hashed_seconds = 0.0;
        double curl_hashed_seconds = 0.0;
        if (round % 2 == 0) {
            hashed_seconds = download_with_program(setup, medium, Hashing::EveryImage).seconds;
            curl_hashed_seconds = timed_curl_download(setup, medium, Hashing::EveryImage);
        } else {
            curl_hashed_seconds = timed_curl_download(setup, medium, Hashing::EveryImage);
            hashed_seconds = download_with_program(setup, medium, Hashing::EveryImage).seconds;
        }
        hashed_rate.append(mib_per_second(medium, hashed_seconds));
        curl_hashed_rate.append(mib_per_second(medium, curl_hashed_seconds));
        hashed_ratios.append(curl_hashed_seconds / hashed_seconds);
    }

    const double ratio = median(ratios);
    const double hashed_ratio = median(hashed_ratios);
    const double growth_rise = median(large_growth) - median(small_growth);
    return {
        {QStringLiteral("2a"), QStringLiteral("download of 3 images, 64 MiB, loopback store"),
         fixed(median(program_rate), 0) + QStringLiteral(" MiB/s"),
         fixed(median(curl_rate), 0) + QStringLiteral(" MiB/s (curl)"),
         fixed(ratio, 2) + QStringLiteral(" × curl"),
         QStringLiteral("≥ %1 × curl").arg(THROUGHPUT_RATIO_GOAL), ratio >= THROUGHPUT_RATIO_GOAL},
        {QStringLiteral("2b"), QStringLiteral("peak memory growth, 16 / 64 / 256 MiB download"),
         QStringLiteral("%1 / %2 / %3 MiB (worst 256 MiB round: %4 MiB)")
             .arg(fixed(median(small_growth), 1), fixed(median(medium_growth), 1),
                  fixed(median(large_growth), 1),
                  fixed(*std::max_element(large_growth.cbegin(), large_growth.cend()), 1)),
         QStringLiteral("—"), signed_fixed(growth_rise, 1) + QStringLiteral(" MiB from 16 to 256"),
         QStringLiteral("< %1 MiB").arg(GROWTH_GOAL_MIB), growth_rise < GROWTH_GOAL_MIB},
        {QStringLiteral("2c"), QStringLiteral("download of 3 images, 64 MiB, every image hashed"),
         fixed(median(hashed_rate), 0) + QStringLiteral(" MiB/s"),
         fixed(median(curl_hashed_rate), 0) + QStringLiteral(" MiB/s (curl + sha256sum)"),
         fixed(hashed_ratio, 2) + QStringLiteral(" × curl + sha256sum"),
         QStringLiteral("≥ %1 × curl + sha256sum").arg(THROUGHPUT_RATIO_GOAL),
         hashed_ratio >= THROUGHPUT_RATIO_GOAL},
    };
}
