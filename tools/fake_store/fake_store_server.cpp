/*
 * Listens on the loopback address over plain TCP or TLS, as the options say, and wraps each
 * accepted socket in a FakeStoreConnection, which then reads and answers by itself. It runs in the
 * store's thread, and every connection gets the same shared state.
 */
#include "fake_store/fake_store_server.h"

#include "fake_store/fake_store_connection.h"
#include "fake_store/fake_store_state.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>

FakeStoreServer::FakeStoreServer(FakeStoreState &state)
    : state(state)
{
}

quint16 FakeStoreServer::listen(quint16 port)
{
    listener = create_listener();
    if (!listener)
        return 0;
    // Emitted for plain connections at once and for TLS ones after their handshake.
    connect(listener, &QTcpServer::pendingConnectionAvailable, this,
            &FakeStoreServer::accept_connections);
    // Connected before listening, so no early client is missed.
    if (!listener->listen(QHostAddress::LocalHost, port))
        return 0;
    return listener->serverPort();
}

QTcpServer *FakeStoreServer::create_listener()
{
    const FakeStoreOptions &options = state.options();
    if (options.tls_certificate_path.isEmpty())
        return new QTcpServer(this);

    const QList<QSslCertificate> chain = QSslCertificate::fromPath(options.tls_certificate_path);
    QFile key_file(options.tls_key_path);
    if (chain.isEmpty() || !key_file.open(QIODevice::ReadOnly))
        return nullptr;
    // Only an RSA key in PEM form is read; one of another kind comes out null, and listen() then
    // returns 0.
    const QSslKey key(&key_file, QSsl::Rsa);
    if (key.isNull())
        return nullptr;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto *server = new QSslServer(this);
    server->setSslConfiguration(configuration);
    return server;
}

void FakeStoreServer::accept_connections()
{
    // Takes everything queued, since several clients may be waiting by the time this runs. Each
    // connection takes over its socket and deletes itself when done.
    while (QTcpSocket *socket = listener->nextPendingConnection())
        new FakeStoreConnection(socket, state, this);
}
