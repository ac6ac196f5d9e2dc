/*
 * Runs curl once per image of a release, one run after another, and hands back the summed seconds
 * with the local paths, which callers use to check and remove the files.
 */
#include "curl_download.h"

#include "child_process.h"
#include "core/config.h"
#include "served_release.h"
#include "store/release_manager.h"
#include "store_process.h"

#include <QDir>

CurlDownload download_with_curl(const StoreProcess &store, const ServedRelease &release,
                                const QString &target_dir)
{
    const QString bucket = Config().SUPABASE_BUCKET;
    CurlDownload download;
    for (auto image = release.images.cbegin(); image != release.images.cend(); ++image) {
        const QString local_path = QDir(target_dir).filePath(QStringLiteral("curl-") + image.key());
        // Just the curl processes are timed, not the steps between them. A BenchError from
        // run_timed leaves the loop, so no partial total is returned.
        download.seconds +=
            run_timed(QStringLiteral("curl"),
                      {QStringLiteral("-s"), QStringLiteral("-o"), local_path, QStringLiteral("-H"),
                       QStringLiteral("apikey: ") + store.api_key(), QStringLiteral("-H"),
                       QStringLiteral("Authorization: Bearer ") + store.token(),
                       object_address(store.address(), bucket, image->object_name)});
        download.local_files.insert(image.key(), local_path);
    }
    return download;
}
