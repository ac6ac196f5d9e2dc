#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What went wrong when the store was asked for something, told apart by who can put it right.
// The store layer hands this up; each front end puts it in its own words.
enum class StoreFailureKind {
    // Nothing answered: the connection could not be made, TLS was refused, or it timed out.
    NoAnswer,
    // The store refused the access token (FIRMWARE_TOKEN): expired, signed with another secret,
    // not a token at all, or empty. The real server's `AccessDenied`.
    TokenRefused,
    // The hosted service's gateway refused the API key (SUPABASE_KEY) with a 401.
    ApiKeyRefused,
    // The bucket (SUPABASE_BUCKET) does not exist. `NoSuchBucket`.
    BucketMissing,
    // The object is not there, or this token may not read it: the server does not tell these
    // apart. `NoSuchKey`.
    ObjectMissing,
    // The store refused the request as malformed (`InvalidRequest`, or another 4xx).
    RequestRefused,
    // The store failed on its own side (5xx, `InternalError`, too many connections).
    StoreError,
    // The store answered 200, but with something that is not a firmware catalogue.
    NotACatalogue,
    // The answer went on past the most this program takes for it.
    TooLarge,
    // A setting the store needs is missing or empty; `subject` names it. Found before any
    // request is sent.
    SettingMissing,
    // The settings file is there but could not be read; `subject` is its path.
    SettingsUnreadable,
};

struct StoreFailure {
    StoreFailureKind kind = StoreFailureKind::NoAnswer;
    // What the failure is about: the setting, the settings file, the bucket, the object.
    QString subject{};
    // The store's or the network's own words ("\"exp\" claim timestamp check failed",
    // "Connection refused"), for the log and for whoever fixes it; may be empty.
    QString detail{};
    // The status the store meant (the one inside its JSON body when it wraps it in a 400), when
    // it answered at all.
    std::optional<int> status{};

    friend bool operator==(const StoreFailure &, const StoreFailure &) = default;
};

// What the store's answer to one request means. `network_failure` is the network's own words
// when the exchange failed (empty when it did not), `http_status` the status when an answer
// arrived, `body` the start of the answer's body. Nothing when the object was served whole.
// `subject` is copied into the result.
std::optional<StoreFailure> classify_store_answer(const QString &network_failure,
                                                  std::optional<int> http_status,
                                                  const QByteArray &body,
                                                  const QString &subject = {});

// What happened and who can put it right, as one or two sentences for the end user; the same in
// both front ends, which put their own lead before it.
QString store_failure_text(const StoreFailure &failure);

// The kind as a fixed word for scripts ("token-refused"), never translated.
QString store_failure_key(StoreFailureKind kind);
