#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// A release written into the stand-in store's directory for the downloads to fetch: the three
// images with pseudo-random contents, a 1 MiB bootloader, a 3 KiB partition table and an
// application image of whatever is left of the total size.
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
ServedRelease write_served_release(const QString &store_dir, qint64 total_bytes);

// Throws BenchError unless every image's local file (by image key) holds what the store served.
// Removes the files either way, so that rounds do not fill the disk.
void check_and_remove_download(const ServedRelease &release,
                               const QMap<QString, QString> &local_files);
