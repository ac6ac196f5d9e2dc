#include "fake_store/fake_store_state.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMutexLocker>

#include <optional>

namespace {

const QLatin1String STORAGE_PREFIX("/storage/v1/");
const QLatin1String OBJECT_PREFIX("/storage/v1/object/authenticated/");

std::unique_ptr<QIODevice> open_bytes(const QByteArray &bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

StoreAnswer json_answer(int status, const QByteArray &json)
{
    StoreAnswer answer;
    answer.status = status;
    answer.content_type = "application/json; charset=utf-8";
    answer.body = open_bytes(json);
    return answer;
}

StoreAnswer refusal(StoreRefusal refusal)
{
    const StoreFault fault = refusal_fault(refusal);
    return json_answer(fault.status, fault.body);
}

// The storage server's own 404 for a path it has no route for; a number here, not text.
StoreAnswer no_storage_route(const StoreRequest &request)
{
    return json_answer(404, R"({"statusCode":404,"error":"Not Found","message":"Route )" +
                                request.method + ':' + request.path.toUtf8() + R"( not found"})");
}

// The token's refusal, if it has one. The real server reads an empty token, or one that is not
// three dot-separated parts, as no JWT at all; one of that shape but not the required one was
// signed with another secret. Without a required token, any but an empty one passes.
std::optional<StoreRefusal> token_refusal(const QByteArray &token, const QByteArray &required)
{
    if (token.isEmpty())
        return StoreRefusal::TokenNotAJwt;
    if (required.isEmpty() || token == required)
        return std::nullopt;
    return token.count('.') == 2 ? StoreRefusal::TokenSignedWithOtherSecret
                                 : StoreRefusal::TokenNotAJwt;
}

// The type the object was put in the store with, as the real one keeps it.
QByteArray content_type_of(const QString &object_name)
{
    return object_name.endsWith(QLatin1String(".json")) ? "application/json"
                                                        : "application/octet-stream";
}

// Names that could step out of the served directory are simply not there.
bool is_plain_object_name(const QString &object_name)
{
    const QStringList segments = object_name.split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
    }
    return true;
}

} // namespace

FakeStoreState::FakeStoreState(FakeStoreOptions options)
    : fixed_options(std::move(options))
{
}

void FakeStoreState::put_object(const QString &object_name, const QByteArray &body)
{
    const QMutexLocker lock(&mutex);
    objects.insert(object_name, body);
}

void FakeStoreState::set_fault(const QString &object_name, const StoreFault &fault)
{
    const QMutexLocker lock(&mutex);
    faults.insert(object_name, fault);
}

QStringList FakeStoreState::requested_paths() const
{
    QStringList paths;
    for (const StoreRequest &request : requests())
        paths.append(request.path);
    return paths;
}

QList<StoreRequest> FakeStoreState::requests() const
{
    const QMutexLocker lock(&mutex);
    // A list of the caller's own, copied under the lock. One sharing the log's storage would be
    // read after the lock is released, while the server thread may move the log's entries as it
    // grows: Qt checks whether storage is still shared with a relaxed load, which orders nothing.
    return QList<StoreRequest>(request_log.cbegin(), request_log.cend());
}

StoreAnswer FakeStoreState::respond_to(const StoreRequest &request)
{
    const QMutexLocker lock(&mutex);
    request_log.append(request);

    // The hosted service's gateway checks the API key before the storage server sees the
    // request, and knows only its own routes.
    const auto api_key = request.headers.constFind("apikey");
    if (fixed_options.gateway_checks_api_key) {
        if (api_key == request.headers.cend())
            return refusal(StoreRefusal::ApiKeyMissing);
        if (!fixed_options.api_key.isEmpty() && *api_key != fixed_options.api_key)
            return refusal(StoreRefusal::ApiKeyInvalid);
    }
    if (!request.path.startsWith(STORAGE_PREFIX))
        return refusal(StoreRefusal::NoRoute);
    if (!request.path.startsWith(OBJECT_PREFIX))
        return no_storage_route(request);

    // Without a token of its own, the request goes on as the anonymous role, whose key the
    // gateway passes as the token; with no key either, the storage server refuses it.
    const auto authorization = request.headers.constFind("authorization");
    const bool anonymous = authorization == request.headers.cend();
    if (anonymous && api_key == request.headers.cend())
        return refusal(StoreRefusal::NoAuthorizationHeader);
    if (!anonymous) {
        if (!authorization->startsWith("Bearer "))
            return refusal(StoreRefusal::TokenNotAJwt);
        if (const std::optional<StoreRefusal> refused =
                token_refusal(authorization->mid(7), fixed_options.token))
            return refusal(*refused);
    }

    const QString bucket_and_object = request.path.mid(OBJECT_PREFIX.size());
    const qsizetype slash = bucket_and_object.indexOf(QLatin1Char('/'));
    if (slash < 0 || bucket_and_object.left(slash) != fixed_options.bucket)
        return refusal(StoreRefusal::BucketMissing);
    const QString object_name = bucket_and_object.mid(slash + 1);
    // The anonymous role has no policy on the bucket: for it, every object is missing.
    if (anonymous)
        return refusal(StoreRefusal::ObjectMissing);

    const StoreFault fault = faults.value(object_name);
    StoreAnswer answer;
    answer.delivery = fault.delivery;
    if (fault.delivery == StoreFault::Delivery::StallBeforeHead)
        return answer;
    if (fault.status != 0) {
        answer.status = fault.status;
        answer.content_type = "application/json; charset=utf-8";
        answer.location = fault.location;
        answer.body = open_bytes(fault.body);
        return answer;
    }
    answer.body = open_object(object_name);
    if (!answer.body)
        return refusal(StoreRefusal::ObjectMissing);
    answer.content_type = content_type_of(object_name);
    answer.content_encoding = fault.content_encoding;
    answer.content_length = fault.content_length;
    return answer;
}

std::unique_ptr<QIODevice> FakeStoreState::open_object(const QString &object_name) const
{
    const auto in_memory = objects.constFind(object_name);
    if (in_memory != objects.cend())
        return open_bytes(*in_memory);
    if (fixed_options.directory.isEmpty() || !is_plain_object_name(object_name))
        return nullptr;
    auto file = std::make_unique<QFile>(QDir(fixed_options.directory).filePath(object_name));
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}
