// kestova-fake-store: serves a directory as the release store's authenticated object endpoint on
// 127.0.0.1, for trying the program without the real store. Runs until it is killed.

#include "fake_store/fake_store.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// Checks the options, starts the store, prints its address on standard output and then stays in
// the event loop. Exits with 2 for a missing or bad option value and with 1 when the store cannot
// start.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestova-fake-store"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves DIR as /storage/v1/object/authenticated/BUCKET/... on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption directory_option(QStringLiteral("dir"),
                                              QStringLiteral("Directory holding the objects."),
                                              QStringLiteral("DIR"));
    const QCommandLineOption port_option(
        QStringLiteral("port"), QStringLiteral("Port to listen on (default: any free one)."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption bucket_option(QStringLiteral("bucket"),
                                           QStringLiteral("Bucket name (default: firmware)."),
                                           QStringLiteral("B"), QStringLiteral("firmware"));
    const QCommandLineOption key_option(QStringLiteral("key"),
                                        QStringLiteral("API key to require (default: any)."),
                                        QStringLiteral("K"));
    const QCommandLineOption token_option(QStringLiteral("token"),
                                          QStringLiteral("Bearer token to require (default: any)."),
                                          QStringLiteral("T"));
    parser.addOptions({directory_option, port_option, bucket_option, key_option, token_option});
    // Ends the program itself on --help or an unknown option.
    parser.process(app);

    if (!parser.isSet(directory_option)) {
        std::fprintf(stderr, "kestova-fake-store: --dir DIR is required\n");
        return 2;
    }
    bool port_valid = false;
    // Text such as "abc" or "-1" fails the conversion; 70000 converts but exceeds 65535, and the
    // cast to quint16 below would turn it into 4464.
    const uint port = parser.value(port_option).toUInt(&port_valid);
    if (!port_valid || port > 65535) {
        std::fprintf(stderr, "kestova-fake-store: --port takes a number from 0 to 65535\n");
        return 2;
    }

    FakeStoreOptions options;
    options.directory = parser.value(directory_option);
    options.bucket = parser.value(bucket_option);
    // An option left out gives an empty value, which the state takes as "accept any". The gateway
    // check stays on, so a request still needs an apikey header even without --key.
    options.api_key = parser.value(key_option).toUtf8();
    options.token = parser.value(token_option).toUtf8();

    FakeStore store(options);
    // With --port 0 the system picks the port, so address() is only meaningful after this
    // succeeds.
    if (!store.start(static_cast<quint16>(port))) {
        std::fprintf(stderr, "kestova-fake-store: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("%s\n", qPrintable(store.address()));
    // Output to a pipe is buffered in full, and exec() keeps running, so without the flush a
    // parent process waiting for the address would not get it.
    std::fflush(stdout);
    return QCoreApplication::exec();
}
