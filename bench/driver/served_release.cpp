#include "served_release.h"

#include "bench_error.h"
#include "core/release_files.h"
#include "release_images/release_images.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <functional>

namespace {

constexpr qint64 KIB = 1024;
constexpr qint64 MIB = 1024 * KIB;

// Any key but the two named gets the firmware's size, so a further entry in FILES would be written
// at that size with no error.
qint64 image_size(QLatin1String key, const ImageSizes &sizes)
{
    if (key == QLatin1String("bootloader"))
        return sizes.bootloader;
    if (key == QLatin1String("partitions"))
        return sizes.partitions;
    return sizes.firmware;
}

// Writes `size` pseudo-random bytes a mebibyte at a time and returns their SHA-256.
QByteArray write_generated_file(const QString &path, qint64 size, quint32 seed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw BenchError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QRandomGenerator generator(seed);
    QByteArray piece(MIB, Qt::Uninitialized);
    // A size of 1.5 MiB takes two passes: 1 MiB, then 0.5 MiB. As the piece is back at full length
    // when it is subtracted, `left` ends at -0.5 MiB, hence the test for above zero. A size of 0
    // leaves an empty file.
    for (qint64 left = size; left > 0; left -= piece.size()) {
        // The count is in 32-bit words. The whole buffer is filled before it is cut, so the size
        // need not be a multiple of four.
        generator.fillRange(reinterpret_cast<quint32 *>(piece.data()), MIB / 4);
        piece.truncate(std::min(left, MIB));
        hash.addData(piece);
        if (file.write(piece) != piece.size())
            throw BenchError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        piece.resize(MIB);
    }
    return hash.result();
}

// A file that is missing or cannot be read gives an empty array, which equals no SHA-256, so the
// caller sees it as a mismatch and needs no separate check.
QByteArray file_sha256(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result();
}

// Writes each image with `write_image` (the file's path, its key) and notes its SHA-256.
ServedRelease
write_release(const QString &store_dir, const QString &version, const ImageSizes &sizes,
              const std::function<QByteArray(const QString &, QLatin1String)> &write_image)
{
    ServedRelease release;
    release.path = QStringLiteral("releases/") + version;
    release.version = version;
    // Taken from the sizes passed in, not from the files, so callers must pass what their callback
    // really writes.
    release.total_bytes = sizes.bootloader + sizes.partitions + sizes.firmware;
    const QDir root(store_dir);
    // Opening a file for writing does not create its directory, so this comes before the loop.
    if (!root.mkpath(release.path))
        throw BenchError(QStringLiteral("cannot create %1").arg(root.filePath(release.path)));
    for (const ReleaseFile &file : FILES) {
        const QString object_name =
            release.path + QLatin1Char('/') + release_file_name(file, release.version);
        release.images.insert(QString(file.key),
                              {object_name, write_image(root.filePath(object_name), file.key)});
    }
    return release;
}

} // namespace

// The total must be above 1 MiB + 3 KiB (1051648 bytes), or the application's size comes out at
// zero or below. For 4 MiB it is 4194304 - 1048576 - 3072 = 3142656 bytes.
ImageSizes sizes_totalling(qint64 total_bytes)
{
    return {MIB, 3 * KIB, total_bytes - MIB - 3 * KIB};
}

void write_file(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw BenchError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

ServedRelease write_served_release(const QString &store_dir, const QString &version,
                                   const ImageSizes &sizes)
{
    // The lambda raises the seed before each image, so the three files come from three different
    // random sequences.
    quint32 seed = static_cast<quint32>(qHash(version));
    return write_release(store_dir, version, sizes, [&](const QString &path, QLatin1String key) {
        return write_generated_file(path, image_size(key, sizes), ++seed);
    });
}

ServedRelease write_real_shaped_release(const QString &store_dir, const QString &version,
                                        const ImageSizes &sizes)
{
    const QMap<QString, QByteArray> images = make_release_images(
        {version, static_cast<qsizetype>(sizes.bootloader), static_cast<qsizetype>(sizes.firmware),
         static_cast<quint32>(qHash(version))});
    // Measured from the images made, since they can be larger than asked and the partition table
    // ignores its requested size; total_bytes is then right.
    ImageSizes made{images.value(QStringLiteral("bootloader")).size(),
                    images.value(QStringLiteral("partitions")).size(),
                    images.value(QStringLiteral("firmware")).size()};
    return write_release(store_dir, version, made, [&](const QString &path, QLatin1String key) {
        const QByteArray &image = images[QString(key)];
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
            throw BenchError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return QCryptographicHash::hash(image, QCryptographicHash::Sha256);
    });
}

QJsonObject catalogue_record(const ServedRelease &release)
{
    return {{QStringLiteral("version"), release.version},
            {QStringLiteral("channel"), QStringLiteral("stable")},
            {QStringLiteral("path"), release.path}};
}

// The loop runs to the end even after a mismatch, so that every file is removed, and throws only
// then. The first fault is the one reported, and later files are no longer hashed. An image with
// no entry in local_files has an empty path and counts as different.
void check_and_remove_download(const ServedRelease &release,
                               const QMap<QString, QString> &local_files)
{
    QString fault;
    for (auto image = release.images.cbegin(); image != release.images.cend(); ++image) {
        const QString local_path = local_files.value(image.key());
        if (fault.isEmpty() && file_sha256(local_path) != image->sha256)
            fault =
                QStringLiteral("the downloaded %1 differs from the served one").arg(image.key());
        QFile::remove(local_path);
    }
    if (!fault.isEmpty())
        throw BenchError(fault);
}
