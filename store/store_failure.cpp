#include "store/store_failure.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The status the store meant. Its object routes wrap every refusal in a 400 and give the real
// status as text in `statusCode`; anything else there is not believed.
int meant_status(int http_status, const QJsonObject &body)
{
    if (http_status != 400)
        return http_status;
    bool is_number = false;
    const int wrapped = body.value(QLatin1String("statusCode")).toString().toInt(&is_number);
    return is_number && wrapped >= 400 && wrapped <= 599 ? wrapped : http_status;
}

// The kind the store's own `code` names, when it names one this program tells apart.
std::optional<StoreFailureKind> kind_of_code(const QString &code)
{
    if (code == QLatin1String("AccessDenied") || code == QLatin1String("InvalidJWT"))
        return StoreFailureKind::TokenRefused;
    if (code == QLatin1String("NoSuchBucket"))
        return StoreFailureKind::BucketMissing;
    if (code == QLatin1String("NoSuchKey"))
        return StoreFailureKind::ObjectMissing;
    if (code == QLatin1String("InvalidRequest"))
        return StoreFailureKind::RequestRefused;
    if (code == QLatin1String("InternalError") || code == QLatin1String("DatabaseTimeout"))
        return StoreFailureKind::StoreError;
    return std::nullopt;
}

StoreFailureKind kind_of_status(int status)
{
    // The hosted service's gateway refuses the API key itself, before the storage server.
    if (status == 401)
        return StoreFailureKind::ApiKeyRefused;
    if (status == 403)
        return StoreFailureKind::TokenRefused;
    if (status == 404)
        return StoreFailureKind::ObjectMissing;
    // 429: the store has run out of database connections; it will have some again.
    if (status == 429 || status >= 500)
        return StoreFailureKind::StoreError;
    return StoreFailureKind::RequestRefused;
}

// What happened, in one sentence.
QString what_happened(const StoreFailure &failure)
{
    const QString status = failure.status ? QString::number(*failure.status) : QString();
    switch (failure.kind) {
    case StoreFailureKind::NoAnswer:
        return QCoreApplication::translate("StoreFailure", "The store did not answer.");
    case StoreFailureKind::TokenRefused:
        return QCoreApplication::translate(
            "StoreFailure", "The store refused the firmware token (FIRMWARE_TOKEN): it has "
                            "expired or is not valid.");
    case StoreFailureKind::ApiKeyRefused:
        return QCoreApplication::translate("StoreFailure",
                                           "The store refused the API key (SUPABASE_KEY).");
    case StoreFailureKind::BucketMissing:
        //: %1 is the bucket's name, e.g. firmware.
        return QCoreApplication::translate("StoreFailure",
                                           "The store has no bucket named %1 (SUPABASE_BUCKET).")
            .arg(failure.subject);
    case StoreFailureKind::ObjectMissing:
        //: %1 is the file's name in the store, e.g. versions.json.
        return QCoreApplication::translate("StoreFailure",
                                           "The store has no %1, or this token may not read it.")
            .arg(failure.subject);
    case StoreFailureKind::RequestRefused:
        return QCoreApplication::translate("StoreFailure",
                                           "The store refused the request (HTTP %1).")
            .arg(status);
    case StoreFailureKind::StoreError:
        return QCoreApplication::translate("StoreFailure",
                                           "The store failed on its side (HTTP %1).")
            .arg(status);
    case StoreFailureKind::NotACatalogue:
        //: %1 is the file's name in the store, e.g. versions.json.
        return QCoreApplication::translate("StoreFailure",
                                           "The store's %1 is not a firmware catalogue.")
            .arg(failure.subject);
    case StoreFailureKind::TooLarge:
        //: %1 is the file's name in the store, %2 a size such as "4 MiB".
        return QCoreApplication::translate("StoreFailure",
                                           "The store's %1 is larger than %2, the most it can be.")
            .arg(failure.subject, failure.detail);
    case StoreFailureKind::SettingMissing:
        //: %1 is the setting's name, e.g. FIRMWARE_TOKEN.
        return QCoreApplication::translate("StoreFailure", "%1 is not set.").arg(failure.subject);
    case StoreFailureKind::SettingsUnreadable:
        //: %1 is the settings file's path, %2 the system's reason.
        return QCoreApplication::translate("StoreFailure",
                                           "The settings file %1 could not be read: %2.")
            .arg(failure.subject, failure.detail);
    }
    Q_UNREACHABLE();
    return {};
}

// Who can put it right, and how.
QString who_fixes_it(const StoreFailure &failure)
{
    switch (failure.kind) {
    case StoreFailureKind::NoAnswer:
        return QCoreApplication::translate(
            "StoreFailure", "Check the internet connection and SUPABASE_URL, then try again.");
    case StoreFailureKind::TokenRefused:
        return QCoreApplication::translate("StoreFailure", "Ask the maker for a new token.");
    case StoreFailureKind::ApiKeyRefused:
        return QCoreApplication::translate("StoreFailure", "Ask the maker for the right key.");
    case StoreFailureKind::BucketMissing:
    case StoreFailureKind::ObjectMissing:
        return QCoreApplication::translate(
            "StoreFailure", "Tell the maker: the store's files or its access policy need "
                            "fixing.");
    case StoreFailureKind::RequestRefused:
    case StoreFailureKind::NotACatalogue:
    case StoreFailureKind::TooLarge:
        return QCoreApplication::translate("StoreFailure", "Tell the maker.");
    case StoreFailureKind::StoreError:
        return QCoreApplication::translate("StoreFailure", "Try again later.");
    case StoreFailureKind::SettingMissing:
        //: %1 is the path of the settings file (.env).
        return QCoreApplication::translate("StoreFailure", "Set it in %1 or in the environment.")
            .arg(failure.detail);
    case StoreFailureKind::SettingsUnreadable:
        return QCoreApplication::translate(
            "StoreFailure", "Let this user read it, or set the store settings in the "
                            "environment.");
    }
    Q_UNREACHABLE();
    return {};
}

// Whether `detail` holds the store's or the network's words, worth quoting to whoever fixes it.
bool detail_is_quoted(StoreFailureKind kind)
{
    switch (kind) {
    case StoreFailureKind::TooLarge:
    case StoreFailureKind::SettingMissing:
    case StoreFailureKind::SettingsUnreadable:
        return false;
    default:
        return true;
    }
}

} // namespace

std::optional<StoreFailure> classify_store_answer(const QString &network_failure,
                                                  std::optional<int> http_status,
                                                  const QByteArray &body, const QString &subject)
{
    if (!http_status)
        return StoreFailure{StoreFailureKind::NoAnswer, subject, network_failure, std::nullopt};
    // An object served whole; one broken off part-way is a failure of the network.
    if (*http_status == 200) {
        if (network_failure.isEmpty())
            return std::nullopt;
        return StoreFailure{StoreFailureKind::NoAnswer, subject, network_failure, 200};
    }
    const QJsonObject json = QJsonDocument::fromJson(body).object();
    const int status = meant_status(*http_status, json);
    const QString message = json.value(QLatin1String("message")).toString();
    const StoreFailureKind kind = *http_status == 401
                                      ? StoreFailureKind::ApiKeyRefused
                                      : kind_of_code(json.value(QLatin1String("code")).toString())
                                            .value_or(kind_of_status(status));
    return StoreFailure{kind, subject, message.left(200), status};
}

QString store_failure_text(const StoreFailure &failure)
{
    QString text = what_happened(failure);
    if (detail_is_quoted(failure.kind) && !failure.detail.isEmpty())
        //: The store's or the network's own words, in English, e.g. "Invalid Compact JWS".
        text += QLatin1Char(' ') +
                QCoreApplication::translate("StoreFailure", "It said: “%1”.").arg(failure.detail);
    return text + QLatin1Char(' ') + who_fixes_it(failure);
}

QString store_failure_key(StoreFailureKind kind)
{
    switch (kind) {
    case StoreFailureKind::NoAnswer:
        return QStringLiteral("no-answer");
    case StoreFailureKind::TokenRefused:
        return QStringLiteral("token-refused");
    case StoreFailureKind::ApiKeyRefused:
        return QStringLiteral("api-key-refused");
    case StoreFailureKind::BucketMissing:
        return QStringLiteral("bucket-missing");
    case StoreFailureKind::ObjectMissing:
        return QStringLiteral("object-missing");
    case StoreFailureKind::RequestRefused:
        return QStringLiteral("request-refused");
    case StoreFailureKind::StoreError:
        return QStringLiteral("store-error");
    case StoreFailureKind::NotACatalogue:
        return QStringLiteral("not-a-catalogue");
    case StoreFailureKind::TooLarge:
        return QStringLiteral("too-large");
    case StoreFailureKind::SettingMissing:
        return QStringLiteral("setting-missing");
    case StoreFailureKind::SettingsUnreadable:
        return QStringLiteral("settings-unreadable");
    }
    Q_UNREACHABLE();
    return {};
}
