// Downloads a release with a large generated application image from the in-process stand-in
// store, then prints the throughput and how far the process's peak resident memory rose during
// the download. A rise far below the image's size shows that bodies go to disk as they arrive.
// Run by hand: build-dir/bench/bench_download [MiB]

#include "fake_store/fake_store.h"
#include "store/release_manager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace {

constexpr qint64 MIB = 1024 * 1024;
const QByteArray API_KEY = "bench-key";
const QByteArray TOKEN = "bench-token";

// Writes size pseudo-random bytes a mebibyte at a time and returns their SHA-256.
QByteArray write_generated_image(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QRandomGenerator generator(20240607);
    QByteArray piece(MIB, Qt::Uninitialized);
    for (qint64 written = 0; written < size; written += piece.size()) {
        generator.fillRange(reinterpret_cast<quint32 *>(piece.data()), piece.size() / 4);
        hash.addData(piece);
        if (file.write(piece) != piece.size())
            return {};
    }
    return hash.result();
}

QByteArray file_sha256(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result();
}

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); nothing where there is no /proc.
std::optional<qint64> process_memory_kib(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // Files under /proc report a size of 0, so they are read whole rather than up to atEnd().
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return std::nullopt;
}

// Lowers the recorded peak to the current resident size, so the peak read afterwards belongs
// to the download alone.
bool reset_peak_memory()
{
    QFile clear_refs(QStringLiteral("/proc/self/clear_refs"));
    return clear_refs.open(QIODevice::WriteOnly) && clear_refs.write("5") == 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 image_mib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 256;
    if (image_mib <= 0) {
        std::fprintf(stderr, "usage: bench_download [image size in MiB]\n");
        return 2;
    }

    QTemporaryDir store_dir;
    QTemporaryDir target_dir;
    const QString release_path = QStringLiteral("releases/bench");
    const QDir release_dir(store_dir.filePath(release_path));
    if (!store_dir.isValid() || !target_dir.isValid() || !QDir().mkpath(release_dir.path())) {
        std::fprintf(stderr, "cannot create the temporary directories\n");
        return 1;
    }
    write_generated_image(release_dir.filePath(QStringLiteral("bootloader.bin")), MIB / 4);
    write_generated_image(release_dir.filePath(QStringLiteral("partitions.bin")), MIB / 4);
    const QByteArray image_hash = write_generated_image(
        release_dir.filePath(QStringLiteral("firmware-bench.bin")), image_mib * MIB);
    if (image_hash.isEmpty()) {
        std::fprintf(stderr, "cannot write the generated image\n");
        return 1;
    }

    FakeStoreOptions options;
    options.directory = store_dir.path();
    options.api_key = API_KEY;
    options.token = TOKEN;
    FakeStore store(options);
    if (!store.start()) {
        std::fprintf(stderr, "cannot start the stand-in store\n");
        return 1;
    }
    Config config;
    config.SUPABASE_URL = store.address();
    config.SUPABASE_KEY = QString::fromUtf8(API_KEY);
    config.FIRMWARE_TOKEN = QString::fromUtf8(TOKEN);
    const ReleaseManager client(config);
    const QJsonObject release{{QStringLiteral("version"), QStringLiteral("bench")},
                              {QStringLiteral("path"), release_path}};

    const bool peak_was_reset = reset_peak_memory();
    const std::optional<qint64> rss_before = process_memory_kib("VmRSS");
    QElapsedTimer timer;
    timer.start();
    const QMap<QString, QString> local_files = client.download_release(release, target_dir.path());
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const std::optional<qint64> peak = process_memory_kib("VmHWM");

    if (file_sha256(local_files.value(QStringLiteral("firmware"))) != image_hash) {
        std::fprintf(stderr, "the downloaded image differs from the served one\n");
        return 1;
    }
    const double total_mib = static_cast<double>(image_mib) + 0.5;
    std::printf("downloaded %.1f MiB in %.2f s: %.1f MiB/s\n", total_mib, seconds,
                total_mib / seconds);
    if (peak_was_reset && rss_before && peak) {
        std::printf("peak resident memory growth during the download: %.1f MiB "
                    "(%.1f%% of the image; store and client share the process)\n",
                    static_cast<double>(*peak - *rss_before) / 1024,
                    100.0 * static_cast<double>(*peak - *rss_before) / 1024 /
                        static_cast<double>(image_mib));
    } else {
        std::printf("peak resident memory growth: not measurable on this system\n");
    }
    return 0;
}
