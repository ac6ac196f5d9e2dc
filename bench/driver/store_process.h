#pragma once

#include <QProcess>
#include <QString>

// The stand-in store (kestova-fake-store) as a process of its own, serving a directory on
// 127.0.0.1 and requiring an API key and a token of the bench's, until this object goes.
class StoreProcess {
public:
    // Throws BenchError when the store does not come up.
    StoreProcess(const QString &program, const QString &directory);
    ~StoreProcess();

    StoreProcess(const StoreProcess &) = delete;
    StoreProcess &operator=(const StoreProcess &) = delete;

    // Where the store listens, as it printed it ("http://127.0.0.1:PORT").
    const QString &address() const { return store_address; }
    const QString &api_key() const { return required_key; }
    const QString &token() const { return required_token; }

private:
    QProcess process;
    QString store_address;
    const QString required_key = QStringLiteral("bench-key");
    const QString required_token = QStringLiteral("bench-token");
};
