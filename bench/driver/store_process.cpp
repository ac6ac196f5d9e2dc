#include "store_process.h"

#include "bench_error.h"

namespace {

constexpr int START_LIMIT_MS = 10000;

} // namespace

StoreProcess::StoreProcess(const QString &program, const QString &directory)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, {QStringLiteral("--dir"), directory, QStringLiteral("--key"),
                            required_key, QStringLiteral("--token"), required_token});
    // The store prints its address once it listens.
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(START_LIMIT_MS)) {
            // The destructor does not run when the constructor throws, so the child is ended here.
            process.kill();
            process.waitForFinished();
            throw BenchError(QStringLiteral("the stand-in store %1 did not start").arg(program));
        }
    }
    store_address = QString::fromUtf8(process.readLine()).trimmed();
}

StoreProcess::~StoreProcess()
{
    process.kill();
    process.waitForFinished();
}
