#include "store/release_manager.h"

#include "core/diagnostics.h"
#include "core/release_files.h"
#include "core/release_record.h"
#include "core/system_reason.h"
#include "core/translations.h"
#include "core/user_facing_error.h"
#include "core/version.h"
#include "store/catalogue_signature.h"
#include "store/libgcrypt.h"
#include "store/release_catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonParseError>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUuid>

#include <memory>

namespace {

const char *const CONNECTION_FAILED = QT_TRANSLATE_NOOP(
    "ReleaseManager", "Connection Failed: Please check your internet connection.");
const char *const CONNECTION_TIMED_OUT =
    QT_TRANSLATE_NOOP("ReleaseManager", "Connection Timed Out: Server is unreachable.");

// Without a limit, Qt's network thread reads as fast as the connection allows and queues it all
// for this thread, so a large image would sit in memory whole. With one, the connection waits
// for the disk.
constexpr qint64 READ_BUFFER_SIZE = 1024 * 1024;

// The store's logs tell this program's requests, and each release of it, from other clients.
const QByteArray USER_AGENT = QByteArrayLiteral("Kestova-Utility/") + KESTOVA_VERSION;

std::optional<int> http_status_of(const QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return std::nullopt;
    return status.toInt();
}

// The body's length as the answer announces it, if it does. It may be negative, which
// truncated_body_text counts as none, and which is below every limit.
std::optional<qint64> announced_length(const QNetworkReply &reply)
{
    const QVariant header = reply.header(QNetworkRequest::ContentLengthHeader);
    bool is_number = false;
    const qint64 length = header.toLongLong(&is_number);
    if (!header.isValid() || !is_number)
        return std::nullopt;
    return length;
}

// The most a body may hold: the object's limit for the object, a few KiB for a refusal.
qint64 body_limit(const QNetworkReply &reply, qint64 object_limit)
{
    return http_status_of(reply) == 200 ? object_limit : store_limits::ERROR_BODY;
}

// A size as the messages name it: "16 MiB".
QString size_text(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 0);
}

void wait_until_finished(QNetworkReply &reply)
{
    QEventLoop loop;
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

// The answer to a request for a small object, read whole up to its limit.
struct WholeAnswer {
    std::optional<int> status;
    QByteArray body;
    // Qt's words when the exchange failed; empty when it did not.
    QString failure;
    // The object went on past its limit, and was cut off there.
    bool too_large = false;
};

WholeAnswer fetch_whole(QNetworkAccessManager &manager, const QNetworkRequest &request,
                        qint64 object_limit)
{
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    reply->setReadBufferSize(READ_BUFFER_SIZE);
    WholeAnswer answer;
    const auto stop_past_limit = [&] {
        const qint64 limit = body_limit(*reply, object_limit);
        if (answer.body.size() <= limit && announced_length(*reply).value_or(0) <= limit)
            return;
        answer.body.truncate(limit);
        answer.too_large = true;
        reply->abort();
    };
    // Reads at most one byte past the limit, which is how going past it shows.
    const auto take = [&] {
        const qint64 room = body_limit(*reply, object_limit) + 1 - answer.body.size();
        if (reply->isReadable() && room > 0)
            answer.body.append(reply->read(room));
        stop_past_limit();
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), stop_past_limit);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), take);
    wait_until_finished(*reply);
    answer.status = http_status_of(*reply);
    if (!answer.too_large)
        take();
    if (reply->error() != QNetworkReply::NoError)
        answer.failure = reply->errorString();
    return answer;
}

// What went wrong with a small object's answer, if anything; a missing bucket is named.
std::optional<StoreFailure> whole_answer_failure(const WholeAnswer &answer, const QString &bucket,
                                                 const QString &object_name, qint64 object_limit)
{
    if (answer.too_large && answer.status == 200)
        return StoreFailure{StoreFailureKind::TooLarge, object_name, size_text(object_limit), 200};
    std::optional<StoreFailure> failure =
        classify_store_answer(answer.failure, answer.status, answer.body, object_name);
    if (failure && failure->kind == StoreFailureKind::BucketMissing)
        failure->subject = bucket;
    return failure;
}

// One image request streamed into its local file. It remembers how far the exchange got, since
// that is what tells the failures apart: never connected, connected but never answered, or
// answered and then broken off.
class ImageDownload {
public:
    // `hashing`: whether to take the SHA-256 of what arrives, which only a caller that compares
    // it needs.
    ImageDownload(QNetworkAccessManager &manager, const QNetworkRequest &request,
                  const QString &object_name, const QString &local_path, bool hashing)
        : reply(manager.get(request))
        , object_name(object_name)
        , file(local_path)
        , hashing(hashing)
    {
    }

    // Throws UserFacingError when the image did not arrive whole; otherwise returns the SHA-256
    // of what was written (empty when not hashing).
    QByteArray run()
    {
        QNetworkReply *watched = reply.get();
        watched->setReadBufferSize(READ_BUFFER_SIZE);
        QObject::connect(watched, &QNetworkReply::requestSent, watched,
                         [this] { request_sent = true; });
        QObject::connect(watched, &QNetworkReply::metaDataChanged, watched, [this] { on_head(); });
        QObject::connect(watched, &QNetworkReply::readyRead, watched, [this] { on_data(); });
        wait_until_finished(*watched);

        if (file.isOpen()) {
            // Closing can still report a write the disk refused.
            file.close();
            if (file.error() != QFileDevice::NoError && local_failure.isEmpty())
                local_failure = write_failure_reason();
        }
        if (const std::optional<QString> message = failure_message())
            throw UserFacingError(*message);
        return hashing ? hash.result() : QByteArray();
    }

private:
    void on_head()
    {
        head_received = true;
        // Only a good answer earns a local file; redirects and refusals do not.
        if (http_status_of(*reply) != 200 || file.isOpen())
            return;
        // An image announced past the limit is refused before anything is written.
        if (announced_length(*reply).value_or(0) > store_limits::IMAGE) {
            refuse_as_too_large();
            return;
        }
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            fail_locally(system_reason(file));
    }

    void on_data()
    {
        const QByteArray chunk = reply->readAll();
        if (!file.isOpen()) {
            error_body.append(
                chunk.left(qMax<qsizetype>(0, store_limits::ERROR_BODY - error_body.size())));
            return;
        }
        if (bytes_written + chunk.size() > store_limits::IMAGE) {
            refuse_as_too_large();
            return;
        }
        if (file.write(chunk) != chunk.size()) {
            fail_locally(write_failure_reason());
            return;
        }
        bytes_written += chunk.size();
        // Hashed here, as it passes, so that checking it costs no second read of the file.
        if (hashing)
            hash.add(chunk);
    }

    // Why the file could not be written. A disk that fills up part-way leaves Qt with a short
    // count and no error of its own, so the system's last one says why.
    QString write_failure_reason() const
    {
        return file.error() != QFileDevice::NoError ? system_reason(file) : qt_error_string();
    }

    void fail_locally(const QString &text)
    {
        local_failure = text;
        reply->abort();
    }

    void refuse_as_too_large()
    {
        too_large = true;
        reply->abort();
    }

    std::optional<QString> failure_message() const
    {
        const std::optional<int> status = head_received ? http_status_of(*reply) : std::nullopt;
        if (too_large)
            //: %1 is the image's name in the store, %2 a size such as "16 MiB".
            return QCoreApplication::translate("ReleaseManager",
                                               "The image %1 is larger than %2, the most the "
                                               "board's flash can hold. Tell the maker.")
                .arg(object_name, size_text(store_limits::IMAGE));
        if (!local_failure.isEmpty())
            return local_failure_message(status);
        if (status && *status != 200)
            return image_failure_message(
                *classify_store_answer(QString(), status, error_body, object_name), *status);
        if (reply->error() != QNetworkReply::NoError) {
            if (!request_sent && !head_received)
                return QCoreApplication::translate("ReleaseManager", CONNECTION_FAILED);
            if (!head_received && reply->error() == QNetworkReply::OperationCanceledError)
                return QCoreApplication::translate("ReleaseManager", CONNECTION_TIMED_OUT);
            return download_failure_message(reply->errorString(), status);
        }
        return truncation_message(status);
    }

    // The message for a file that could not be written: ours, then the system's reason, which
    // tells a full disk from a folder that may not be written.
    QString local_failure_message(std::optional<int> status) const
    {
        const QString message = download_failure_message(local_failure, status);
        if (message == local_failure)
            return message;
        //: %1 is the download's failure, %2 the system's reason (e.g. "No space left on
        //: device").
        return QCoreApplication::translate("ReleaseManager", "%1: %2").arg(message, local_failure);
    }

    std::optional<QString> truncation_message(std::optional<int> status) const
    {
        const std::optional<QString> text = truncated_body_text(
            announced_length(*reply), reply->hasRawHeader("Content-Encoding"), bytes_written);
        if (!text)
            return std::nullopt;
        return download_failure_message(*text, status);
    }

    std::unique_ptr<QNetworkReply> reply;
    const QString object_name;
    QFile file;
    bool request_sent = false;
    bool head_received = false;
    qint64 bytes_written = 0;
    libgcrypt::Sha256 hash;
    const bool hashing;
    QByteArray error_body;
    QString local_failure;
    bool too_large = false;
};

} // namespace

QString object_address(const QString &store_url, const QString &bucket, const QString &object_name)
{
    // Each segment percent-encoded, so that none of them is read as anything but a name.
    QStringList segments;
    for (const QString &segment : (bucket + QLatin1Char('/') + object_name).split(QLatin1Char('/')))
        segments.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    return store_url + QLatin1String("/storage/v1/object/authenticated/") +
           segments.join(QLatin1Char('/'));
}

std::optional<StoreFailure> settings_failure(const Config &config)
{
    if (!config.settings_file_unreadable.isEmpty())
        return StoreFailure{StoreFailureKind::SettingsUnreadable, Config::settings_file_path(),
                            config.settings_file_unreadable, std::nullopt};
    // Without them the store would only refuse each request; Qt's own words for a request
    // without an address ("Protocol "" is unknown") would not say what is missing either.
    const std::pair<const char *, const QString &> needed[] = {
        {"SUPABASE_URL", config.SUPABASE_URL},
        {"SUPABASE_KEY", config.SUPABASE_KEY},
        {"FIRMWARE_TOKEN", config.FIRMWARE_TOKEN},
    };
    for (const auto &[name, value] : needed) {
        if (value.trimmed().isEmpty())
            return StoreFailure{StoreFailureKind::SettingMissing, QLatin1String(name),
                                Config::settings_file_path(), std::nullopt};
    }
    return std::nullopt;
}

QString status_failure_message(int http_status)
{
    switch (http_status) {
    case 403:
        return QCoreApplication::translate("ReleaseManager",
                                           "Access Denied: Security token invalid or expired.");
    case 404:
        return QCoreApplication::translate("ReleaseManager", "Remote file not found or missing");
    default:
        return QCoreApplication::translate("ReleaseManager", "Download failed (HTTP %1)")
            .arg(http_status);
    }
}

QString image_failure_message(const StoreFailure &failure, int http_status)
{
    switch (failure.kind) {
    case StoreFailureKind::TokenRefused:
        return status_failure_message(403);
    case StoreFailureKind::ObjectMissing:
    case StoreFailureKind::BucketMissing:
        return status_failure_message(404);
    default:
        return status_failure_message(http_status);
    }
}

std::optional<QString> truncated_body_text(std::optional<qint64> announced_length,
                                           bool content_coded, qint64 received)
{
    if (!announced_length || *announced_length < 0 || content_coded ||
        received == *announced_length)
        return std::nullopt;
    return QCoreApplication::translate("ReleaseManager",
                                       "Connection lost: received %1 of %2 bytes.")
        .arg(count_text(received), count_text(*announced_length));
}

QString download_failure_message(const QString &failure_text, std::optional<int> http_status)
{
    // Texts that already name the failure pass as they are: the messages above and Qt's own
    // connection errors, in English or in the language chosen.
    const char *const markers[] = {
        //: Not shown: a word that the translation of "Access Denied: Security token..." contains.
        QT_TRANSLATE_NOOP("ReleaseManager", "Access Denied"),
        //: Not shown: a word that the translation of "Remote file not found..." contains.
        QT_TRANSLATE_NOOP("ReleaseManager", "Remote file"),
        //: Not shown: a word that every translated "Connection ..." message contains, as Qt's
        //: own translated connection errors do.
        QT_TRANSLATE_NOOP("ReleaseManager", "Connection"),
        "HTTP",
    };
    for (const char *marker : markers) {
        if (failure_text.contains(QLatin1String(marker)) ||
            failure_text.contains(QCoreApplication::translate("ReleaseManager", marker)))
            return failure_text;
    }
    if (!http_status)
        return QCoreApplication::translate("ReleaseManager",
                                           "Error downloading: the server sent no response.");
    return QCoreApplication::translate("ReleaseManager", "Error downloading (HTTP %1)")
        .arg(*http_status);
}

ReleaseManager::ReleaseManager(const Config &config, StoreTimeouts timeouts,
                               qint64 catalogue_signed_since)
    : settings_problem(settings_failure(config))
    , store_url(config.SUPABASE_URL)
    , bucket(config.SUPABASE_BUCKET)
    , catalogue_object(config.VERSIONS_FILE)
    , release_keys(minisign::parse_public_keys(config.RELEASE_PUBLIC_KEY))
    , api_key_header(config.SUPABASE_KEY.toUtf8())
    , authorization_header("Bearer " + config.FIRMWARE_TOKEN.toUtf8())
    , timeouts(timeouts)
    , catalogue_signed_since(catalogue_signed_since)
{
}

QNetworkRequest ReleaseManager::object_request(const QString &object_name,
                                               std::chrono::milliseconds timeout) const
{
    QNetworkRequest request(QUrl(object_address(store_url, bucket, object_name)));
    request.setRawHeader("apikey", api_key_header);
    request.setRawHeader("Authorization", authorization_header);
    request.setHeader(QNetworkRequest::UserAgentHeader, USER_AGENT);
    // The credentials travel with every request, so a redirect may never take them elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    return request;
}

QNetworkRequest ReleaseManager::catalogue_request() const
{
    return object_request(catalogue_object, timeouts.catalogue);
}

QNetworkRequest ReleaseManager::image_request(const QString &object_name) const
{
    return object_request(object_name, timeouts.image);
}

bool ReleaseManager::signature_required() const
{
    const auto *keys = std::get_if<QList<minisign::PublicKey>>(&release_keys);
    return !keys || !keys->isEmpty();
}

CatalogueFetch ReleaseManager::fetch_versions() const
{
    const auto failed = [](const StoreFailure &failure, CatalogueTrust trust) {
        print_line(QCoreApplication::translate("ReleaseManager", "Error fetching versions: %1")
                       .arg(store_failure_text(failure)));
        return CatalogueFetch{{std::nullopt, trust}, failure};
    };
    if (settings_problem)
        return failed(*settings_problem, CatalogueTrust::Unchecked);
    QNetworkAccessManager manager;
    const WholeAnswer answer = fetch_whole(manager, catalogue_request(), store_limits::CATALOGUE);
    if (const std::optional<StoreFailure> failure =
            whole_answer_failure(answer, bucket, catalogue_object, store_limits::CATALOGUE))
        return failed(*failure, CatalogueTrust::Unchecked);
    if (signature_required()) {
        if (const std::optional<QString> fault = signature_fault(manager, answer.body)) {
            //: %1 is the signature's name in the store, %2 says what is wrong with it.
            print_line(QCoreApplication::translate("ReleaseManager",
                                                   "Could not verify the firmware releases (%1): "
                                                   "%2. None are offered.")
                           .arg(catalogue_object + QLatin1String(".minisig"), *fault));
            return {{std::nullopt, CatalogueTrust::Refused}, std::nullopt};
        }
    }
    const CatalogueTrust trust =
        signature_required() ? CatalogueTrust::Verified : CatalogueTrust::Unchecked;
    QJsonParseError parse_error;
    QJsonDocument catalogue = QJsonDocument::fromJson(answer.body, &parse_error);
    if (parse_error.error != QJsonParseError::NoError ||
        !release_catalogue::usable_records(catalogue))
        return failed(StoreFailure{StoreFailureKind::NotACatalogue, catalogue_object,
                                   parse_error.error != QJsonParseError::NoError
                                       ? parse_error.errorString()
                                       : QString(),
                                   200},
                      trust);
    return {{catalogue, trust}, std::nullopt};
}

std::optional<QString> ReleaseManager::signature_fault(QNetworkAccessManager &manager,
                                                       const QByteArray &catalogue) const
{
    if (const QString *fault = std::get_if<QString>(&release_keys))
        return *fault;
    const QString signature_object = catalogue_object + QLatin1String(".minisig");
    const WholeAnswer answer = fetch_whole(
        manager, object_request(signature_object, timeouts.catalogue), store_limits::SIGNATURE);
    if (answer.too_large && answer.status == 200)
        //: %1 is a size such as "16 KiB".
        return QCoreApplication::translate("ReleaseManager", "the signature is larger than %1")
            .arg(size_text(store_limits::SIGNATURE));
    if (answer.status && *answer.status != 200) {
        const StoreFailure failure =
            *classify_store_answer(answer.failure, answer.status, answer.body, signature_object);
        const int status = failure.status.value_or(*answer.status);
        if (failure.kind == StoreFailureKind::ObjectMissing)
            return QCoreApplication::translate("ReleaseManager",
                                               "the signature is missing from the store (HTTP %1)")
                .arg(status);
        return QCoreApplication::translate("ReleaseManager",
                                           "the signature could not be fetched (HTTP %1)")
            .arg(status);
    }
    if (!answer.failure.isEmpty())
        return QCoreApplication::translate("ReleaseManager",
                                           "the signature could not be fetched: %1")
            .arg(answer.failure);
    return catalogue_signature_fault(catalogue, answer.body,
                                     std::get<QList<minisign::PublicKey>>(release_keys),
                                     {catalogue_object, catalogue_signed_since});
}

QMap<QString, QString> ReleaseManager::download_release(const QJsonObject &release,
                                                        const QString &target_dir,
                                                        const ProgressCallback &progress_callback,
                                                        ImageDigests *digests) const
{
    const QString path = release.value(QLatin1String("path")).toString();
    if (path.isEmpty())
        throw UserFacingError(
            QCoreApplication::translate("ReleaseManager", "Invalid release info: missing path"));
    if (signature_required()) {
        if (const std::optional<QString> fault = missing_digests_fault(release))
            throw UserFacingError(*fault);
    }
    const QString version = release_version(release).value_or(QString());

    QNetworkAccessManager manager;
    QMap<QString, QString> local_files;
    for (std::size_t index = 0; index < FILES.size(); ++index) {
        const ReleaseFile &file = FILES[index];
        const QString key(file.key);
        if (progress_callback) {
            progress_callback(
                static_cast<double>(index) / FILES.size() * 100,
                QCoreApplication::translate("ReleaseManager", "Downloading secure asset (%1)...")
                    .arg(key));
        }
        // Local names never come from the store, so its data cannot steer where files land.
        const QString local_path =
            QDir(target_dir).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
        const QString object_name = path + QLatin1Char('/') + release_file_name(file, version);
        const QByteArray digest = ImageDownload(manager, image_request(object_name), object_name,
                                                local_path, digests != nullptr)
                                      .run();
        local_files.insert(key, local_path);
        if (digests)
            digests->insert(key, digest);
    }
    return local_files;
}
