#pragma once

#include <QProcess>
#include <QString>

// The stand-in store (kestova-fake-store) as a process of its own, serving a directory on
// 127.0.0.1 and requiring the given key and token, until this object goes.
class StoreProcess {
public:
    // Throws BenchError when the store does not come up.
    StoreProcess(const QString &program, const QString &directory, const QString &api_key,
                 const QString &token);
    ~StoreProcess();

    StoreProcess(const StoreProcess &) = delete;
    StoreProcess &operator=(const StoreProcess &) = delete;

    // Where the store listens, as it printed it ("http://127.0.0.1:PORT").
    const QString &address() const { return store_address; }

private:
    QProcess process;
    QString store_address;
};
