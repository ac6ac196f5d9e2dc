#include "cli/store_access.h"

#include "cli/command_line.h"
#include "core/config.h"
#include "core/paths.h"
#include "store/release_catalogue.h"
#include "store/release_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

std::variant<StoreCatalogue, int> open_catalogue(QTextStream &err)
{
    const Config config = Config::load();
    if (config.SUPABASE_URL.isEmpty()) {
        err << QCoreApplication::translate("StoreAccess",
                                           "SUPABASE_URL is not set: set it, with SUPABASE_KEY "
                                           "and FIRMWARE_TOKEN, in the environment or in %1.\n")
                   .arg(QDir::toNativeSeparators(
                       QDir(get_base_path()).filePath(QStringLiteral(".env"))));
        return EXIT_USAGE;
    }
    auto store = std::make_shared<const ReleaseManager>(config);
    const FetchedCatalogue fetched = store->fetch_versions();
    if (fetched.trust == CatalogueTrust::Refused) {
        err << QCoreApplication::translate("StoreAccess",
                                           "Could not verify that the firmware releases are the "
                                           "maker's (RELEASE_PUBLIC_KEY), so none are offered and "
                                           "nothing was written. Tell the maker.\n");
        return EXIT_FAILED;
    }
    std::optional<QList<QJsonObject>> releases =
        release_catalogue::usable_records(fetched.document);
    if (!releases) {
        err << QCoreApplication::translate("StoreAccess",
                                           "Could not fetch firmware versions. Check the internet "
                                           "connection and the store settings, then try again.\n");
        return EXIT_FAILED;
    }
    return StoreCatalogue{std::move(store), std::move(*releases)};
}
