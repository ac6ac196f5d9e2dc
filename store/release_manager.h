#pragma once

#include "core/config.h"
#include "core/fetched_catalogue.h"
#include "store/minisign.h"
#include "store/release_digests.h"
#include "store/store_failure.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <variant>

class QNetworkAccessManager;
class QNetworkRequest;

// How long the store may keep us waiting. Tests construct the client with short ones.
struct StoreTimeouts {
    std::chrono::milliseconds catalogue{10000};
    // Covers connecting, and each wait for more data of an image.
    std::chrono::milliseconds image{30000};
};

// The most this program takes from the store for each kind of answer: more is refused rather than
// kept in memory or written to disk.
namespace store_limits {
// A catalogue of many releases takes a few dozen KiB.
constexpr qint64 CATALOGUE = 4 * 1024 * 1024;
// A minisign signature takes a few hundred bytes.
constexpr qint64 SIGNATURE = 16 * 1024;
// Error answers are read only far enough to find the store's own code in them.
constexpr qint64 ERROR_BODY = 4 * 1024;
// The largest flash the board can have.
constexpr qint64 IMAGE = 16 * 1024 * 1024;
} // namespace store_limits

// What a catalogue fetch brought and, when it brought no catalogue, why.
struct CatalogueFetch : FetchedCatalogue {
    std::optional<StoreFailure> failure;
};

// The client of the release store. After construction it holds only its fixed headers and
// addresses; each call builds its own network objects in the calling thread, so one instance
// can be shared by several background threads at once.
class ReleaseManager {
public:
    using ProgressCallback = std::function<void(double percent, const QString &text)>;

    explicit ReleaseManager(const Config &config, StoreTimeouts timeouts = {});

    // The parsed release catalogue, or nothing and what went wrong; problems are also reported
    // on standard output. A missing setting is found before any request is sent. With release
    // keys set, the catalogue's signature ({VERSIONS_FILE}.minisig) is fetched too and checked
    // against its exact bytes before they are parsed; if it is not the maker's, nothing is
    // returned and the result says so.
    CatalogueFetch fetch_versions() const;

    // Whether catalogues are accepted only with the maker's signature (RELEASE_PUBLIC_KEY set).
    bool signature_required() const;

    // Downloads the release's images into target_dir under random names and returns
    // image key → local path. Throws UserFacingError. When `digests` is given, it receives each
    // image's SHA-256, taken as the image streamed to disk; without it nothing is hashed. When a
    // signature is required, a release that lacks a digest for any image is refused before
    // anything is requested.
    QMap<QString, QString> download_release(const QJsonObject &release, const QString &target_dir,
                                            const ProgressCallback &progress_callback = {},
                                            ImageDigests *digests = nullptr) const;

    // The requests as they are sent, each kind with its own time-out.
    QNetworkRequest catalogue_request() const;
    QNetworkRequest image_request(const QString &object_name) const;

private:
    QNetworkRequest object_request(const QString &object_name,
                                   std::chrono::milliseconds timeout) const;
    // Why the catalogue's bytes are not known to be the maker's, or nothing when they are.
    std::optional<QString> signature_fault(QNetworkAccessManager &manager,
                                           const QByteArray &catalogue) const;

    // A setting the store cannot be used without, or the settings file that could not be read.
    std::optional<StoreFailure> settings_problem;
    QString store_url;
    QString bucket;
    QString catalogue_object;
    // The maker's keys, or why RELEASE_PUBLIC_KEY holds none usable.
    std::variant<QList<minisign::PublicKey>, QString> release_keys;
    QByteArray api_key_header;
    QByteArray authorization_header;
    StoreTimeouts timeouts;
};

// The store's authenticated address of one object; the parts are joined as they are.
QString object_address(const QString &store_url, const QString &bucket, const QString &object_name);

// What keeps the store from being used with these settings, found before any request: no
// address, no API key, no token, or a settings file that could not be read.
std::optional<StoreFailure> settings_failure(const Config &config);

// The user's message for an image answered with this status.
QString status_failure_message(int http_status);

// The user's message for an image the store refused with `http_status`: a refused token and a
// missing object (or bucket) have their own, however the store wrapped them; the rest name the
// status as it came.
QString image_failure_message(const StoreFailure &failure, int http_status);

// The failure text for a body that ended before its announced length, or nothing. Qt can take
// a connection closed early for the end of the body, and the image would then be flashed cut
// short. A content coding changes the length on the way, so such a body is not measured; nor is
// one whose announced length is negative, which means nothing.
std::optional<QString> truncated_body_text(std::optional<qint64> announced_length,
                                           bool content_coded, qint64 received);

// The user's message for any other failure of an image download: texts that already explain
// themselves pass unchanged, the rest name the status (or the missing answer).
QString download_failure_message(const QString &failure_text, std::optional<int> http_status);
