#pragma once

#include "fake_store/fake_store_options.h"
#include "fake_store/fake_store_state.h"
#include "fake_store/store_fault.h"

#include <QString>
#include <QStringList>
#include <QThread>

// A stand-in for the release store's authenticated object endpoint, serving on 127.0.0.1 from a
// thread of its own, so that a client may block the calling thread while it talks to it.
class FakeStore {
public:
    explicit FakeStore(FakeStoreOptions options = {});
    // Drops every connection, stalled ones included, and stops the thread.
    ~FakeStore();
    FakeStore(const FakeStore &) = delete;
    FakeStore &operator=(const FakeStore &) = delete;

    // Starts serving (call once); 0 picks a free port. False when the port or the TLS files
    // cannot be used.
    bool start(quint16 port = 0);
    quint16 port() const { return listening_port; }
    // "http://127.0.0.1:PORT", or https when serving TLS.
    QString address() const;

    void put_object(const QString &object_name, const QByteArray &body);
    void set_fault(const QString &object_name, const StoreFault &fault);
    QStringList requested_paths() const;
    QList<StoreRequest> requests() const;

private:
    FakeStoreState state;
    QThread thread;
    quint16 listening_port = 0;
};
