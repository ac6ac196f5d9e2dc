// Downloads one release with ReleaseManager::download_release from a store that runs elsewhere,
// and reports how long the call took ("download_seconds"), how far the process's peak resident
// memory rose during it ("peak_growth_kib") and where each image landed ("file.KEY"). With
// "hashed", it asks for every image's SHA-256 as a signed catalogue's release does, and reports
// them ("sha256.KEY", hexadecimal). Started by the bench driver:
//   bench_download STORE_URL API_KEY TOKEN RELEASE_PATH VERSION TARGET_DIR [hashed]

#include "core/config.h"
#include "core/user_facing_error.h"
#include "probe_report.h"
#include "process_memory.h"
#include "store/release_manager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 6 && (args.size() != 7 || args[6] != QLatin1String("hashed"))) {
        std::fprintf(stderr, "usage: bench_download STORE_URL API_KEY TOKEN RELEASE_PATH VERSION "
                             "TARGET_DIR [hashed]\n");
        return 2;
    }
    const bool hashed = args.size() == 7;
    Config config;
    config.SUPABASE_URL = args[0];
    config.SUPABASE_KEY = args[1];
    config.FIRMWARE_TOKEN = args[2];
    const ReleaseManager client(config);
    const QJsonObject release{{QStringLiteral("path"), args[3]},
                              {QStringLiteral("version"), args[4]}};

    if (!reset_peak_memory()) {
        std::fprintf(stderr, "bench_download: the peak memory cannot be reset on this system\n");
        return 1;
    }
    const std::optional<qint64> resident_before = process_memory_kib("VmRSS");
    QElapsedTimer timer;
    timer.start();
    QMap<QString, QString> local_files;
    ImageDigests digests;
    try {
        local_files = client.download_release(release, args[5], {}, hashed ? &digests : nullptr);
    } catch (const UserFacingError &error) {
        std::fprintf(stderr, "bench_download: %s\n", qPrintable(error.message()));
        return 1;
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const std::optional<qint64> peak = process_memory_kib("VmHWM");

    report_figure("download_seconds", seconds);
    if (resident_before && peak)
        report_figure("peak_growth_kib", QString::number(*peak - *resident_before));
    for (auto file = local_files.cbegin(); file != local_files.cend(); ++file)
        report_figure("file." + file.key().toUtf8(), file.value());
    for (auto digest = digests.cbegin(); digest != digests.cend(); ++digest)
        report_figure("sha256." + digest.key().toUtf8(), QString::fromLatin1(digest->toHex()));
    return 0;
}
