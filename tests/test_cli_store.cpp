// kestova-flash when the store does not hand over its catalogue: one line that says what
// happened and who can fix it, exit 1 for what the store refused (2 for the owner's settings),
// and the kind in --json. In-process, against the stand-in store.

#include "cli/command_line.h"
#include "cli/program.h"
#include "core/config.h"
#include "fake_store/fake_store.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTcpServer>
#include <QtTest>

// The data table keeps a StoreFault in a column and QFETCH reads it back, for which Qt has to know
// the type. The macro specialises a Qt template, so it stands at global scope and not in the
// unnamed namespace below.
Q_DECLARE_METATYPE(StoreFault)

namespace {

// What one call of the program left behind. The status stays -1 until run_program() has returned.
struct CliRun {
    int exit_status = -1;
    QString out;
    QString err;
};

// Runs the whole program inside the test process, with both output streams writing into the
// strings of `run`. The streams are flushed before the return, because text still held back would
// reach its string only in a stream's destructor, after the result has been formed.
CliRun run_cli(const QStringList &arguments)
{
    CliRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    ProgramContext context{.out = out, .err = err};
    // The program's name goes first, as in argv, so callers pass only what a user would type after
    // it.
    run.exit_status = run_program(QStringList{"kestova-flash"} + arguments, context);
    out.flush();
    err.flush();
    return run;
}

// A port on which nothing listens.
quint16 refusing_port()
{
    // Listening without a port number lets the system pick a free one. The server closes when it
    // goes out of scope at the return, so the number handed back belongs to a port where a
    // connection is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

const QString CATALOGUE = QStringLiteral("versions.json");

} // namespace

class TestCliStore : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each row of a data table as well as before each plain test. A row
    // may therefore spoil a setting or plant a fault without undoing it: the next one gets a new
    // store and the full set of variables.
    void init()
    {
        FakeStoreOptions options;
        // The key and the token are the same values that go into SUPABASE_KEY and FIRMWARE_TOKEN
        // below. Rows that want a refusal change only the program's side of the pair.
        options.api_key = "key";
        options.token = "head.body.signature";
        store = std::make_unique<FakeStore>(options);
        QVERIFY(store->start());
        store->put_object(CATALOGUE,
                          R"([{"version":"1.5.0","channel":"stable","path":"releases/1.5.0"}])");
        qputenv("SUPABASE_URL", store->address().toUtf8());
        qputenv("SUPABASE_KEY", "key");
        qputenv("FIRMWARE_TOKEN", "head.body.signature");
        // Two optional settings are taken away and not set: one row puts "nobucket" into
        // SUPABASE_BUCKET, and the shell that starts the tests may have values of its own.
        qunsetenv("SUPABASE_BUCKET");
        qunsetenv("RELEASE_PUBLIC_KEY");
    }

    void cleanup() { store.reset(); }

    void each_store_failure_is_one_line_data()
    {
        QTest::addColumn<StoreFault>("fault");
        // The variable changed for the case, and its value; none when empty.
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("exit_status");
        QTest::addColumn<QString>("kind");
        // A default StoreFault has status 0, which the test takes as "plant nothing": the store
        // then answers by its own rules.
        const StoreFault none;
        QTest::newRow("token expired")
            << refusal_fault(StoreRefusal::TokenExpired) << QByteArray() << QByteArray()
            << "Could not fetch firmware versions. The store refused the firmware token "
               "(FIRMWARE_TOKEN): it has expired or is not valid. It said: “\"exp\" claim "
               "timestamp check failed”. Ask the maker for a new token."
            << EXIT_FAILED << "token-refused";
        // Differs from the store's token in the last of its three parts only. The line and the
        // kind are those of an expired token; just the quoted reason tells the two apart.
        QTest::newRow("token of another secret")
            << none << QByteArray("FIRMWARE_TOKEN") << QByteArray("head.body.forged")
            << "Could not fetch firmware versions. The store refused the firmware token "
               "(FIRMWARE_TOKEN): it has expired or is not valid. It said: “signature "
               "verification failed”. Ask the maker for a new token."
            << EXIT_FAILED << "token-refused";
        QTest::newRow("API key refused")
            << none << QByteArray("SUPABASE_KEY") << QByteArray("forged")
            << "Could not fetch firmware versions. The store refused the API key (SUPABASE_KEY). "
               "It said: “Invalid API key”. Ask the maker for the right key."
            << EXIT_FAILED << "api-key-refused";
        // The bucket's name appears in the line, so the user can see a typing error in the
        // setting.
        QTest::newRow("bucket missing")
            << none << QByteArray("SUPABASE_BUCKET") << QByteArray("nobucket")
            << "Could not fetch firmware versions. The store has no bucket named nobucket "
               "(SUPABASE_BUCKET). It said: “Bucket not found”. Tell the maker: the store's "
               "files or its access policy need fixing."
            << EXIT_FAILED << "bucket-missing";
        QTest::newRow("catalogue missing or not readable")
            << refusal_fault(StoreRefusal::ObjectMissing) << QByteArray() << QByteArray()
            << "Could not fetch firmware versions. The store has no versions.json, or this "
               "token may not read it. It said: “Object not found”. Tell the maker: the store's "
               "files or its access policy need fixing."
            << EXIT_FAILED << "object-missing";
        QTest::newRow("request refused")
            << refusal_fault(StoreRefusal::NoAuthorizationHeader) << QByteArray() << QByteArray()
            << "Could not fetch firmware versions. The store refused the request (HTTP 400). It "
               "said: “headers must have required property 'authorization'”. Tell the maker."
            << EXIT_FAILED << "request-refused";
        QTest::newRow("store's own failure")
            << refusal_fault(StoreRefusal::DatabaseDown) << QByteArray() << QByteArray()
            << "Could not fetch firmware versions. The store failed on its side (HTTP 500). It "
               "said: “Internal Server Error”. Try again later."
            << EXIT_FAILED << "store-error";
        // The request itself succeeds with status 200, and the failure comes from reading the
        // body. The quoted reason is therefore the JSON parser's text and not something the store
        // said.
        QTest::newRow("not a catalogue")
            << StoreFault{.status = 200, .body = "<html>maintenance</html>"} << QByteArray()
            << QByteArray()
            << "Could not fetch firmware versions. The store's versions.json is not a firmware "
               "catalogue. It said: “illegal value”. Tell the maker."
            << EXIT_FAILED << "not-a-catalogue";
        // The variable is set to an empty value, not removed, and must count as not set. This and
        // the next two rows are the owner's to mend, hence EXIT_USAGE. The settings file's path is
        // asked of Config, as it differs between machines.
        QTest::newRow("empty token")
            << none << QByteArray("FIRMWARE_TOKEN") << QByteArray("")
            << "Could not fetch firmware versions. FIRMWARE_TOKEN is not set. Set it in " +
                   Config::settings_file_path() + " or in the environment."
            << EXIT_USAGE << "setting-missing";
        QTest::newRow("empty key")
            << none << QByteArray("SUPABASE_KEY") << QByteArray("")
            << "Could not fetch firmware versions. SUPABASE_KEY is not set. Set it in " +
                   Config::settings_file_path() + " or in the environment."
            << EXIT_USAGE << "setting-missing";
        QTest::newRow("no address")
            << none << QByteArray("SUPABASE_URL") << QByteArray("")
            << "Could not fetch firmware versions. SUPABASE_URL is not set. Set it in " +
                   Config::settings_file_path() + " or in the environment."
            << EXIT_USAGE << "setting-missing";
    }

    void each_store_failure_is_one_line()
    {
        QFETCH(StoreFault, fault);
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(QString, line);
        QFETCH(int, exit_status);
        QFETCH(QString, kind);
        // The fault is tied to the catalogue's path and has to last for both runs below.
        if (fault.status != 0)
            store->set_fault(CATALOGUE, fault);
        if (!variable.isEmpty())
            qputenv(variable.constData(), value);

        // Without --json standard output must stay empty, and standard error must be the line and
        // one line end exactly, so a second line of explanation would fail the row.
        const CliRun plain = run_cli({"versions"});
        QCOMPARE(plain.exit_status, exit_status);
        QCOMPARE(plain.out, QString());
        QCOMPARE(plain.err, line + '\n');
        // "Offline" is for nothing answering only.
        QVERIFY(!plain.err.contains("internet"));

        // The same failure again for programs: the message is the same text as the plain line,
        // without the line end.
        const CliRun json = run_cli({"versions", "--json"});
        QCOMPARE(json.exit_status, exit_status);
        const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(object.value("event").toString(), QString("store-failure"));
        QCOMPARE(object.value("kind").toString(), kind);
        QCOMPARE(object.value("message").toString(), line);
        // A setting found missing is told before anything is asked of the store.
        if (kind == "setting-missing")
            QCOMPARE(store->requested_paths(), QStringList());
    }

    void nothing_answering_is_the_connection()
    {
        // Only the address changes. The store from init() keeps running, but nothing leads to it.
        qputenv("SUPABASE_URL",
                QByteArray("http://127.0.0.1:") + QByteArray::number(refusing_port()));
        const CliRun run = run_cli({"versions", "--json"});
        QCOMPARE(run.exit_status, EXIT_FAILED);
        // Standard error is checked although --json was given: the readable line is still written
        // there. Only its beginning is compared, so more text may follow.
        QVERIFY2(run.err.startsWith("Could not fetch firmware versions. The store did not answer. "
                                    "It said: “Connection refused”. Check the internet connection "
                                    "and SUPABASE_URL, then try again."),
                 qPrintable(run.err));
        QCOMPARE(QJsonDocument::fromJson(run.out.toUtf8()).object().value("kind").toString(),
                 QString("no-answer"));
    }

    // A settings file that is there but cannot be read is named, not taken for settings unset.
    void unreadable_settings_file_is_named()
    {
        // With this setting gone from the environment, the program has to look into the settings
        // file.
        qunsetenv("SUPABASE_URL");
        // Even root cannot read a folder as a file.
        const QString settings_file = Config::settings_file_path();
        // Makes a folder where the file should be. If a regular file already stands there,
        // mkpath() fails and the test stops before it touches anything.
        QVERIFY(QDir().mkpath(settings_file));
        // A failing check returns from the function at once, so the folder is removed by a guard.
        // Left behind, it would break later runs that read their settings. rmdir() removes it only
        // while it is empty.
        const auto remove = qScopeGuard([&] { QDir().rmdir(settings_file); });

        const CliRun run = run_cli({"versions"});
        QCOMPARE(run.exit_status, EXIT_USAGE);
        // The system's own reason follows the colon and is not compared.
        QVERIFY2(run.err.startsWith("Could not fetch firmware versions. The settings file " +
                                    settings_file + " could not be read: "),
                 qPrintable(run.err));
        QVERIFY(!run.err.contains("not set"));
        // The program must give up before it sends a request, even though a working store is
        // there.
        QCOMPARE(store->requested_paths(), QStringList());
    }

private:
    // Made anew in init() and destroyed in cleanup(), so it is null between two tests.
    std::unique_ptr<FakeStore> store;
};

// No windows are needed, so a QCoreApplication without a display is enough; the network code still
// gets its event loop.
QTEST_GUILESS_MAIN(TestCliStore)
#include "test_cli_store.moc"
