#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

// What the stand-in store serves and whom it lets in.
struct FakeStoreOptions {
    QString bucket = QStringLiteral("firmware");
    // Empty: any API key is accepted (the header must still be there).
    QByteArray api_key;
    // Empty: any bearer token is accepted (the Authorization header must still be there).
    QByteArray token;
    // Objects read from disk, below those put in memory; empty for none.
    QString directory;
    // Both set: the store speaks HTTPS with this certificate and private key (PEM files).
    QString tls_certificate_path;
    QString tls_key_path;
    // The longest a stall lasts before the store drops the connection, so nothing waits forever.
    std::chrono::milliseconds stall_limit{3000};
};
