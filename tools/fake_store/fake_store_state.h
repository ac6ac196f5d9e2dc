#pragma once

#include "fake_store/fake_store_options.h"
#include "fake_store/store_fault.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

// One request as the stand-in store reads it; header names are in lower case.
struct StoreRequest {
    QByteArray method;
    QString path;
    QHash<QByteArray, QByteArray> headers;
};

// What the store sends back: the head's status and extra lines, the body as an open device
// read piece by piece, and how to deliver it.
struct StoreAnswer {
    int status = 200;
    QByteArray content_type;
    QByteArray location;
    QByteArray content_encoding;
    // The Content-Length header in place of the true one, if any (see StoreFault).
    std::optional<QByteArray> content_length;
    std::unique_ptr<QIODevice> body;
    StoreFault::Delivery delivery = StoreFault::Delivery::Whole;
};

// The objects, faults and request log of the stand-in store. Tests change it from their own
// thread while the server answers from its thread, hence the lock.
class FakeStoreState {
public:
    explicit FakeStoreState(FakeStoreOptions options);

    const FakeStoreOptions &options() const { return fixed_options; }

    void put_object(const QString &object_name, const QByteArray &body);
    void set_fault(const QString &object_name, const StoreFault &fault);
    // The decoded paths of all requests so far, in the order they arrived.
    QStringList requested_paths() const;
    // The requests themselves, headers included, in the order they arrived.
    QList<StoreRequest> requests() const;

    // Records the request and decides the answer, as the real store would.
    StoreAnswer respond_to(const StoreRequest &request);

private:
    std::unique_ptr<QIODevice> open_object(const QString &object_name) const;

    const FakeStoreOptions fixed_options;
    mutable QMutex mutex;
    QHash<QString, QByteArray> objects;
    QHash<QString, StoreFault> faults;
    QList<StoreRequest> request_log;
};
