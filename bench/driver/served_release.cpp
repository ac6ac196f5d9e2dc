#include "served_release.h"

#include "bench_error.h"
#include "core/release_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>

namespace {

constexpr qint64 KIB = 1024;
constexpr qint64 MIB = 1024 * KIB;

qint64 image_size(QLatin1String key, qint64 total_bytes)
{
    if (key == QLatin1String("bootloader"))
        return MIB;
    if (key == QLatin1String("partitions"))
        return 3 * KIB;
    return total_bytes - MIB - 3 * KIB;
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
    for (qint64 left = size; left > 0; left -= piece.size()) {
        generator.fillRange(reinterpret_cast<quint32 *>(piece.data()), MIB / 4);
        piece.truncate(std::min(left, MIB));
        hash.addData(piece);
        if (file.write(piece) != piece.size())
            throw BenchError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        piece.resize(MIB);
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

} // namespace

ServedRelease write_served_release(const QString &store_dir, qint64 total_bytes)
{
    ServedRelease release;
    release.path = QStringLiteral("releases/%1mib").arg(total_bytes / MIB);
    release.version = QStringLiteral("bench");
    release.total_bytes = total_bytes;
    const QDir root(store_dir);
    if (!root.mkpath(release.path))
        throw BenchError(QStringLiteral("cannot create %1").arg(root.filePath(release.path)));
    quint32 seed = static_cast<quint32>(total_bytes / MIB);
    for (const ReleaseFile &file : FILES) {
        const QString object_name =
            release.path + QLatin1Char('/') + release_file_name(file, release.version);
        const QByteArray sha256 = write_generated_file(root.filePath(object_name),
                                                       image_size(file.key, total_bytes), ++seed);
        release.images.insert(QString(file.key), {object_name, sha256});
    }
    return release;
}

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
