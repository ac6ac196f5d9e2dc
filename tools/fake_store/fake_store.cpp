/*
 * Runs the server on its own thread around one state object that both threads use. Setters and
 * queries go straight to that state, which locks itself, so objects and faults can change before
 * or after start() and count from the next request on.
 */
#include "fake_store/fake_store.h"

#include "fake_store/fake_store_server.h"

FakeStore::FakeStore(FakeStoreOptions options)
    : state(std::move(options))
{
    thread.setObjectName(QStringLiteral("fake store"));
}

FakeStore::~FakeStore()
{
    // The server and its connections are deleted in their own thread as it finishes.
    thread.quit();
    // The server holds a reference to `state`, so the thread must have ended before the members
    // are destroyed.
    thread.wait();
}

bool FakeStore::start(quint16 port)
{
    // Created without a parent, because Qt refuses to move an object that has one to another
    // thread.
    auto *server = new FakeStoreServer(state);
    server->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, server, &QObject::deleteLater);
    thread.start();
    // Waits until listen() has run in the server's thread, so the port is set before it is read
    // below.
    QMetaObject::invokeMethod(
        server, [&] { listening_port = server->listen(port); }, Qt::BlockingQueuedConnection);
    return listening_port != 0;
}

QString FakeStore::address() const
{
    const bool tls = !state.options().tls_certificate_path.isEmpty();
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(tls ? QLatin1String("https") : QLatin1String("http"))
        .arg(listening_port);
}

void FakeStore::put_object(const QString &object_name, const QByteArray &body)
{
    state.put_object(object_name, body);
}

void FakeStore::set_fault(const QString &object_name, const StoreFault &fault)
{
    state.set_fault(object_name, fault);
}

QList<StoreRequest> FakeStore::requests() const
{
    return state.requests();
}

QStringList FakeStore::requested_paths() const
{
    return state.requested_paths();
}
