/*
 * Turns a catalogue fetch into either a store with its releases or an exit status for the command
 * line. open_catalogue loads the settings, fetches, and looks at the trust verdict before it reads
 * the document. When no usable records come out, one StoreFailure feeds both the sentence on `err`
 * and the optional JSON line.
 */
#include "cli/store_access.h"

#include "cli/command_line.h"
#include "core/config.h"
#include "store/release_catalogue.h"
#include "store/release_manager.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTextStream>

namespace {

void write_failure_json(QTextStream &out, const StoreFailure &failure)
{
    QJsonObject object{{"event", "store-failure"},
                       {"kind", store_failure_key(failure.kind)},
                       {"message", catalogue_failure_line(failure)},
                       {"detail", failure.detail}};
    // The key is left out when there is no status, so a reader must not expect it on every line.
    if (failure.status)
        object.insert(QStringLiteral("status"), *failure.status);
    // Compact form has no line breaks of its own, so the object stays on one line.
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
    out.flush();
}

// Settings only the owner can put right are a usage error; everything the store or the network
// did is a failure.
bool is_settings_problem(StoreFailureKind kind)
{
    return kind == StoreFailureKind::SettingMissing || kind == StoreFailureKind::SettingsUnreadable;
}

} // namespace

QString catalogue_failure_line(const StoreFailure &failure)
{
    return QCoreApplication::translate("StoreAccess", "Could not fetch firmware versions.") +
           QLatin1Char(' ') + store_failure_text(failure);
}

std::variant<StoreCatalogue, int> open_catalogue(QTextStream &err, QTextStream *json_out)
{
    auto store = std::make_shared<const ReleaseManager>(Config::load());
    const CatalogueFetch fetched = store->fetch_versions();
    if (fetched.trust == CatalogueTrust::Refused) {
        err << QCoreApplication::translate("StoreAccess",
                                           "Could not verify that the firmware releases are the "
                                           "maker's (RELEASE_PUBLIC_KEY), so none are offered and "
                                           "nothing was written. Tell the maker.\n");
        return EXIT_FAILED;
    }
    // Only a missing list counts as failure below; an empty one is still returned as a catalogue.
    std::optional<QList<QJsonObject>> releases =
        release_catalogue::usable_records(fetched.document);
    if (!releases) {
        // The fetch may report no failure and yet deliver a document without usable records;
        // NotACatalogue then stands as the reason.
        const StoreFailure failure =
            fetched.failure.value_or(StoreFailure{.kind = StoreFailureKind::NotACatalogue});
        err << catalogue_failure_line(failure) << '\n';
        if (json_out)
            write_failure_json(*json_out, failure);
        return is_settings_problem(failure.kind) ? EXIT_USAGE : EXIT_FAILED;
    }
    return StoreCatalogue{std::move(store), std::move(*releases)};
}
