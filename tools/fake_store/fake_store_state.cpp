#include "fake_store/fake_store_state.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMutexLocker>

namespace {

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
    answer.content_type = "application/json";
    answer.body = open_bytes(json);
    return answer;
}

// The store's usual refusal: a 400 whose body carries the real code.
StoreAnswer storage_error(const char *code, const char *error, const char *message)
{
    return json_answer(400, QByteArray("{\"statusCode\":\"") + code + "\",\"error\":\"" + error +
                                "\",\"message\":\"" + message + "\"}");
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

    // The gateway checks the API key before the storage service sees the request.
    const auto api_key = request.headers.constFind("apikey");
    if (api_key == request.headers.cend())
        return json_answer(401, R"({"message":"No API key found in request"})");
    if (!fixed_options.api_key.isEmpty() && *api_key != fixed_options.api_key)
        return json_answer(401, R"({"message":"Invalid API key"})");

    if (!request.path.startsWith(OBJECT_PREFIX))
        return storage_error("404", "not_found", "Route not found");
    const auto authorization = request.headers.constFind("authorization");
    if (authorization == request.headers.cend())
        return storage_error("400", "Error", "headers must have required property 'authorization'");
    if (!authorization->startsWith("Bearer ") ||
        (!fixed_options.token.isEmpty() && authorization->mid(7) != fixed_options.token))
        return storage_error("403", "Unauthorized", "signature verification failed");

    const QString bucket_and_object = request.path.mid(OBJECT_PREFIX.size());
    const qsizetype slash = bucket_and_object.indexOf(QLatin1Char('/'));
    if (slash < 0 || bucket_and_object.left(slash) != fixed_options.bucket)
        return storage_error("404", "Bucket not found", "Bucket not found");
    const QString object_name = bucket_and_object.mid(slash + 1);

    const StoreFault fault = faults.value(object_name);
    StoreAnswer answer;
    answer.delivery = fault.delivery;
    if (fault.delivery == StoreFault::Delivery::StallBeforeHead)
        return answer;
    if (fault.status != 0) {
        answer.status = fault.status;
        answer.content_type = "application/json";
        answer.location = fault.location;
        answer.body = open_bytes(fault.body);
        return answer;
    }
    answer.body = open_object(object_name);
    if (!answer.body)
        return storage_error("404", "not_found", "Object not found");
    answer.content_type = "application/octet-stream";
    answer.content_encoding = fault.content_encoding;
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
