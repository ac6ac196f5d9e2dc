#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

// What the stand-in store serves and whom it lets in.
struct FakeStoreOptions {
    QString bucket = QStringLiteral("firmware");
    // Whether the API key is checked before the storage server sees the request, as the hosted
    // service's gateway does; the self-hosted gateway passes every request on unchecked.
    bool gateway_checks_api_key = true;
    // Empty: any API key is accepted (the header must still be there, where it is checked).
    QByteArray api_key;
    // Empty: any bearer token but an empty one is accepted (the Authorization header must still
    // be there). Set: only this one; another shaped as a JWT was signed with another secret.
    QByteArray token;
    // Objects read from disk, below those put in memory; empty for none.
    QString directory;
    // Both set: the store speaks HTTPS with this certificate and private key (PEM files).
    QString tls_certificate_path;
    QString tls_key_path;
    // The longest a stall lasts before the store drops the connection, so nothing waits forever.
    std::chrono::milliseconds stall_limit{3000};
};
