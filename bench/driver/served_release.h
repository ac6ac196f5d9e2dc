#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

// Writes `content` to the file at `path`. Throws BenchError when the disk refuses.
void write_file(const QString &path, const QByteArray &content);

// The sizes of a release's three images.
struct ImageSizes {
    qint64 bootloader = 0;
    qint64 partitions = 0;
    qint64 firmware = 0;
};

// A 1 MiB bootloader, a 3 KiB partition table and an application image of whatever is left.
ImageSizes sizes_totalling(qint64 total_bytes);

// A release written into the stand-in store's directory for the downloads to fetch: the three
// images with pseudo-random contents, under releases/VERSION.
struct ServedRelease {
    struct Image {
        // The object's name in the bucket, the release's path included.
        QString object_name;
        QByteArray sha256;
    };

    QString path;
    QString version;
    qint64 total_bytes = 0;
    // By image key ("bootloader", "partitions", "firmware").
    QMap<QString, Image> images;
};

// Writes the release under store_dir. Throws BenchError when the disk refuses.
ServedRelease write_served_release(const QString &store_dir, const QString &version,
                                   const ImageSizes &sizes);

// The same with images shaped like the board's (an ESP32-C6 bootloader and application, a
// partition table), which pass the program's image checks: for runs of a whole operation. The
// sizes are those of the images (the partition table's is fixed), at least as large as asked.
ServedRelease write_real_shaped_release(const QString &store_dir, const QString &version,
                                        const ImageSizes &sizes);

// The release's record, as the catalogue lists it.
QJsonObject catalogue_record(const ServedRelease &release);

// Throws BenchError unless every image's local file (by image key) holds what the store served.
// Removes the files either way, so that rounds do not fill the disk.
void check_and_remove_download(const ServedRelease &release,
                               const QMap<QString, QString> &local_files);
