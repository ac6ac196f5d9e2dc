#include "store/release_manager.h"

#include "core/diagnostics.h"
#include "core/release_files.h"
#include "core/release_record.h"
#include "core/translations.h"
#include "core/user_facing_error.h"
#include "core/version.h"
#include "store/catalogue_signature.h"
#include "store/libgcrypt.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonParseError>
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

// Error answers are read only far enough to find the store's own code in them.
constexpr qsizetype ERROR_BODY_LIMIT = 4096;

// The store's logs tell this program's requests, and each release of it, from other clients.
const QByteArray USER_AGENT = QByteArrayLiteral("Kestova-Utility/") + KESTOVA_VERSION;

std::optional<int> http_status_of(const QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return std::nullopt;
    return status.toInt();
}

void wait_until_finished(QNetworkReply &reply)
{
    QEventLoop loop;
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

// The answer to a request for a small object, read whole.
struct WholeAnswer {
    std::optional<int> status;
    QByteArray body;
    // Qt's words when the exchange failed; empty when it did not.
    QString failure;
};

WholeAnswer fetch_whole(QNetworkAccessManager &manager, const QNetworkRequest &request)
{
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    wait_until_finished(*reply);
    WholeAnswer answer;
    answer.status = http_status_of(*reply);
    // An aborted reply is closed, and what it received before is of no use.
    answer.body = reply->isReadable() ? reply->readAll() : QByteArray();
    if (reply->error() != QNetworkReply::NoError)
        answer.failure = reply->errorString();
    return answer;
}

// One image request streamed into its local file. It remembers how far the exchange got, since
// that is what tells the failures apart: never connected, connected but never answered, or
// answered and then broken off.
class ImageDownload {
public:
    // `hashing`: whether to take the SHA-256 of what arrives, which only a caller that compares
    // it needs.
    ImageDownload(QNetworkAccessManager &manager, const QNetworkRequest &request,
                  const QString &local_path, bool hashing)
        : reply(manager.get(request))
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
                local_failure = file.errorString();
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
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            fail_locally(file.errorString());
    }

    void on_data()
    {
        const QByteArray chunk = reply->readAll();
        if (!file.isOpen()) {
            error_body.append(chunk.left(qMax<qsizetype>(0, ERROR_BODY_LIMIT - error_body.size())));
            return;
        }
        if (file.write(chunk) != chunk.size()) {
            fail_locally(file.errorString());
            return;
        }
        bytes_written += chunk.size();
        // Hashed here, as it passes, so that checking it costs no second read of the file.
        if (hashing)
            hash.add(chunk);
    }

    void fail_locally(const QString &text)
    {
        local_failure = text;
        reply->abort();
    }

    std::optional<QString> failure_message() const
    {
        const std::optional<int> status = head_received ? http_status_of(*reply) : std::nullopt;
        if (!local_failure.isEmpty())
            return download_failure_message(local_failure, status);
        if (status && *status != 200)
            return status_failure_message(effective_error_status(*status, error_body));
        if (reply->error() != QNetworkReply::NoError) {
            if (!request_sent && !head_received)
                return QCoreApplication::translate("ReleaseManager", CONNECTION_FAILED);
            if (!head_received && reply->error() == QNetworkReply::OperationCanceledError)
                return QCoreApplication::translate("ReleaseManager", CONNECTION_TIMED_OUT);
            return download_failure_message(reply->errorString(), status);
        }
        return truncation_message(status);
    }

    std::optional<QString> truncation_message(std::optional<int> status) const
    {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        const std::optional<QString> text = truncated_body_text(
            announced.isValid() ? std::optional<qint64>(announced.toLongLong()) : std::nullopt,
            reply->hasRawHeader("Content-Encoding"), bytes_written);
        if (!text)
            return std::nullopt;
        return download_failure_message(*text, status);
    }

    std::unique_ptr<QNetworkReply> reply;
    QFile file;
    bool request_sent = false;
    bool head_received = false;
    qint64 bytes_written = 0;
    libgcrypt::Sha256 hash;
    const bool hashing;
    QByteArray error_body;
    QString local_failure;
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

int effective_error_status(int http_status, const QByteArray &error_body)
{
    if (http_status != 400)
        return http_status;
    const QString wrapped =
        QJsonDocument::fromJson(error_body).object().value(QLatin1String("statusCode")).toString();
    if (wrapped == QLatin1String("403") || wrapped == QLatin1String("404"))
        return wrapped.toInt();
    return http_status;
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

std::optional<QString> truncated_body_text(std::optional<qint64> announced_length,
                                           bool content_coded, qint64 received)
{
    if (!announced_length || content_coded || received == *announced_length)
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
    : store_url(config.SUPABASE_URL)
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

FetchedCatalogue ReleaseManager::fetch_versions() const
{
    // Qt's own words for a request without an address ("Protocol "" is unknown") would not
    // tell whoever set the program up what is missing.
    if (store_url.isEmpty()) {
        print_line(QCoreApplication::translate("ReleaseManager",
                                               "Error fetching versions: SUPABASE_URL is not set"));
        return {};
    }
    QNetworkAccessManager manager;
    const WholeAnswer answer = fetch_whole(manager, catalogue_request());
    if (answer.status && *answer.status != 200) {
        print_line(QCoreApplication::translate("ReleaseManager", "Error fetching versions: %1 - %2")
                       .arg(*answer.status)
                       .arg(QString::fromUtf8(answer.body)));
        return {};
    }
    if (!answer.failure.isEmpty()) {
        print_line(QCoreApplication::translate("ReleaseManager", "Error fetching versions: %1")
                       .arg(answer.failure));
        return {};
    }
    if (signature_required()) {
        if (const std::optional<QString> fault = signature_fault(manager, answer.body)) {
            //: %1 is the signature's name in the store, %2 says what is wrong with it.
            print_line(QCoreApplication::translate("ReleaseManager",
                                                   "Could not verify the firmware releases (%1): "
                                                   "%2. None are offered.")
                           .arg(catalogue_object + QLatin1String(".minisig"), *fault));
            return {std::nullopt, CatalogueTrust::Refused};
        }
    }
    const CatalogueTrust trust =
        signature_required() ? CatalogueTrust::Verified : CatalogueTrust::Unchecked;
    QJsonParseError parse_error;
    QJsonDocument catalogue = QJsonDocument::fromJson(answer.body, &parse_error);
    if (parse_error.error != QJsonParseError::NoError) {
        print_line(QCoreApplication::translate("ReleaseManager", "Error fetching versions: %1")
                       .arg(parse_error.errorString()));
        return {std::nullopt, trust};
    }
    return {catalogue, trust};
}

std::optional<QString> ReleaseManager::signature_fault(QNetworkAccessManager &manager,
                                                       const QByteArray &catalogue) const
{
    if (const QString *fault = std::get_if<QString>(&release_keys))
        return *fault;
    const WholeAnswer answer = fetch_whole(
        manager, object_request(catalogue_object + QLatin1String(".minisig"), timeouts.catalogue));
    if (answer.status && *answer.status != 200) {
        const int status = effective_error_status(*answer.status, answer.body);
        if (status == 404)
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
        const QByteArray digest =
            ImageDownload(manager, image_request(object_name), local_path, digests != nullptr)
                .run();
        local_files.insert(key, local_path);
        if (digests)
            digests->insert(key, digest);
    }
    return local_files;
}
