#pragma once

#include <QMap>
#include <QString>

class StoreProcess;
struct ServedRelease;

// What a user would run instead of the program's download: one curl run per image with the
// headers the program sends, curl -s -o FILE -H 'apikey: K' -H 'Authorization: Bearer T' URL.
struct CurlDownload {
    // From the first run's start to the last one's end.
    double seconds = 0.0;
    // By image key, in target_dir.
    QMap<QString, QString> local_files;
};

// Throws BenchError when a run fails.
CurlDownload download_with_curl(const StoreProcess &store, const ServedRelease &release,
                                const QString &target_dir);
