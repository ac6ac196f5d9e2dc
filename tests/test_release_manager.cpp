/*
 * Exercises the release client against a FakeStore that answers over local sockets, so requests,
 * time-outs and broken transfers really take place. Before each test function and each data row,
 * init() starts a fresh store holding the three images of release 1.4.2 and makes an empty target
 * directory; recorded requests and files therefore start at none. A test usually stages a fault or
 * alters the settings from config(), runs a download or a catalogue fetch, then compares the
 * message, the files on disk and the paths the store was asked for. Slots ending in _data fill the
 * table that the slot of the same name reads with QFETCH. Two tests call the length check and the
 * message function directly, without a request.
 */
#include "core/background_thread.h"
#include "core/release_files.h"
#include "core/user_facing_error.h"
#include "core/version.h"
#include "fake_store/fake_store.h"
#include "store/release_manager.h"
#include "support/stdout_capture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <future>
#include <limits>
#include <vector>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>
#endif

// QtTest keeps the cells of a data table as metatypes, so a type used in addColumn and QFETCH has
// to be declared to the metatype system before its first use.
Q_DECLARE_METATYPE(StoreFault)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

// Both credentials are long, distinctive texts, so that secrets_never_appear_in_output() can
// search for them without a chance match.
const QByteArray API_KEY = "apikey-6b1f0c-never-shown";
const QByteArray TOKEN = "token-e94d27-never-shown";

// Generous enough for a loaded CI machine; the stall tests use their own short ones.
const StoreTimeouts NORMAL_TIMEOUTS{std::chrono::milliseconds(10000),
                                    std::chrono::milliseconds(10000)};
// Half a second keeps the tests that wait for a time-out quick. It is used only where the store
// has been told to stall, since a slow machine could exceed it on an ordinary answer.
const StoreTimeouts SHORT_TIMEOUTS{std::chrono::milliseconds(500), std::chrono::milliseconds(500)};

// An object name inside the bucket, without a leading slash. The store's put_object() and
// set_fault() take names in this form, while requested_paths() reports the longer form built by
// object_path().
const QString RELEASE_PATH = QStringLiteral("releases/1.4.2");

// Fills the buffer so that lost, doubled or shifted data shows in a comparison. The term index * 7
// alone would repeat every 256 bytes; index / 251 makes it drift. With seed 'b' (98), index 0
// gives 98, while index 256 gives 98 + 1792 + 1 = 1891, which is 99 modulo 256. The whole sequence
// repeats only after 256 * 251 = 64256 bytes.
QByteArray patterned_bytes(qsizetype size, char seed)
{
    // The buffer starts with undefined contents, which is fine only because the loop below writes
    // each index.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype index = 0; index < size; ++index)
        bytes[index] = static_cast<char>(seed + index * 7 + index / 251);
    return bytes;
}

// What the store holds for release 1.4.2, by image key; the application image spans many
// network reads.
const QMap<QString, QByteArray> IMAGES{
    {QStringLiteral("bootloader"), patterned_bytes(3000, 'b')},
    {QStringLiteral("partitions"), patterned_bytes(3072, 'p')},
    {QStringLiteral("firmware"), patterned_bytes(700 * 1024, 'f')},
};

// Turns an object name into the request path the store records. The bucket name is part of it, so
// the expectations hold only while config() leaves the bucket at "firmware".
QString object_path(const QString &object_name)
{
    return QStringLiteral("/storage/v1/object/authenticated/firmware/") + object_name;
}

// Builds a catalogue entry as the client receives it. An empty path is passed on as an empty
// string, which is a different case from a record with no path member at all.
QJsonObject release_record(const QString &path, const QString &version)
{
    return QJsonObject{{QStringLiteral("version"), version},
                       {QStringLiteral("channel"), QStringLiteral("stable")},
                       {QStringLiteral("path"), path}};
}

// Turns the outcome of a download into one string that QCOMPARE can check. Only UserFacingError is
// caught; another exception type would leave the helper and fail the test. Success gives a fixed
// text in parentheses, so a test that expects a failure message cannot pass on a download that
// worked.
QString download_error(const ReleaseManager &client, const QJsonObject &release,
                       const QString &target_dir)
{
    try {
        client.download_release(release, target_dir);
    } catch (const UserFacingError &error) {
        return error.message();
    }
    return QStringLiteral("(no failure)");
}

// A file that cannot be opened reads as empty. The images compared against are not empty, so a
// missing file still fails the comparison.
QByteArray file_contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the call with standard output captured and returns what it printed. The capture ends
// before any check, so that QtTest's report of a failed check is not captured with it.
quint16 refusing_port()
{
    // Listening without naming a port lets the system pick a free one. The probe closes when the
    // function returns, after the number has been read, so a connection to that port then meets no
    // listener and is refused at once instead of timing out.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// Names the ways a catalogue fetch is made to fail. The data table carries the name, and
// catalogue_failures_end_in_one_line() turns it into a store object, a fault or a changed setting,
// because the store does not exist yet in a form the table could alter.
enum class CatalogueSetup {
    NotJson,
    NoReleases,
    Endless,
    WrongApiKey,
    Missing,
    Refused,
    NoAddress,
    NoToken,
    NoApiKey,
    Silent
};

} // namespace

// Q_DECLARE_METATYPE specialises a Qt template and must stand outside any namespace, hence its
// place after the unnamed namespace that holds the enum.
Q_DECLARE_METATYPE(CatalogueSetup)
Q_DECLARE_METATYPE(StoreFailureKind)

class TestReleaseManager : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void downloads_the_three_images_in_order();
    void record_without_path_sends_nothing_data();
    void record_without_path_sends_nothing();
    void record_without_version_asks_for_firmware_dash_bin();
    void refusal_of_the_second_image_data();
    void refusal_of_the_second_image();
    void store_refuses_credentials_and_names_data();
    void store_refuses_credentials_and_names();
    void unreachable_store_is_a_connection_failure_data();
    void unreachable_store_is_a_connection_failure();
    void silent_server_times_out();
    void each_kind_of_request_has_its_own_time_out();
    void coded_image_arrives_whole();
    void broken_body_is_never_returned_data();
    void broken_body_is_never_returned();
    void body_length_check_data();
    void body_length_check();
    void full_disk_names_the_status();
    void oversized_image_is_stopped_data();
    void oversized_image_is_stopped();
    void negative_length_counts_as_unknown();
    void oversized_signature_is_refused();
    void redirects_stay_on_the_store_data();
    void redirects_stay_on_the_store();
    void threads_share_one_client();
    void failure_texts_data();
    void failure_texts();

    void catalogue_is_parsed();
    void catalogue_failures_end_in_one_line_data();
    void catalogue_failures_end_in_one_line();
    void secrets_never_appear_in_output();
    void every_request_names_the_program_and_its_version();

private:
    Config config() const;
    // Builds a new client on each call from the current config(), so the store must already be
    // started for its address to be right.
    ReleaseManager client(StoreTimeouts timeouts = NORMAL_TIMEOUTS) const;
    QStringList files_in_target() const;

    // Held by pointer so that init() can replace both for each run and cleanup() can end the store
    // before the next one starts.
    std::unique_ptr<FakeStore> store;
    std::unique_ptr<QTemporaryDir> target_dir;
};

void TestReleaseManager::init()
{
    // The store checks requests against these two values, and config() hands the same two to the
    // client. A test that wants a refusal changes the client's side only.
    FakeStoreOptions options;
    options.api_key = API_KEY;
    options.token = TOKEN;
    store = std::make_unique<FakeStore>(options);
    QVERIFY(store->start());
    // Names come from the program's own release_file_name(), so the store holds the files under
    // the names the client will ask for. The tests that spell out a name, such as
    // firmware-1.4.2.bin, are what pin the naming itself.
    for (const ReleaseFile &file : FILES)
        store->put_object(RELEASE_PATH + '/' + release_file_name(file, QStringLiteral("1.4.2")),
                          IMAGES.value(QString(file.key)));
    target_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(target_dir->isValid());
}

void TestReleaseManager::cleanup()
{
    store.reset();
    target_dir.reset();
}

// Returns a fresh copy that works as it stands, so a test can spoil one field and know that this
// field caused the failure. No release public key is set here; with these settings a catalogue
// fetch asks for versions.json alone, without a signature.
Config TestReleaseManager::config() const
{
    Config config;
    config.SUPABASE_URL = store->address();
    config.SUPABASE_KEY = QString::fromUtf8(API_KEY);
    config.FIRMWARE_TOKEN = QString::fromUtf8(TOKEN);
    return config;
}

ReleaseManager TestReleaseManager::client(StoreTimeouts timeouts) const
{
    return ReleaseManager(config(), timeouts);
}

// Hidden files are listed too, so a leftover whose name starts with a dot would also be counted.
QStringList TestReleaseManager::files_in_target() const
{
    return QDir(target_dir->path()).entryList(QDir::Files | QDir::Hidden);
}

// Covers the plain successful download: the order of requests, the progress reports, the file
// names, the contents and the digests.
void TestReleaseManager::downloads_the_three_images_in_order()
{
    QList<QPair<double, QString>> progress;
    ImageDigests digests;
    const QMap<QString, QString> local_files = client().download_release(
        release_record(RELEASE_PATH, QStringLiteral("1.4.2")), target_dir->path(),
        [&](double percent, const QString &text) {
            progress.append({percent, text});
        },
        &digests);

    // The order matters here and is that of the download: bootloader, partitions, firmware. The
    // map returned to the caller is sorted by key instead, which is why the later check lists
    // firmware before partitions.
    QCOMPARE(store->requested_paths(),
             QStringList({object_path(QStringLiteral("releases/1.4.2/bootloader.bin")),
                          object_path(QStringLiteral("releases/1.4.2/partitions.bin")),
                          object_path(QStringLiteral("releases/1.4.2/firmware-1.4.2.bin"))}));

    QCOMPARE(progress.size(), 3);
    const QStringList keys{QStringLiteral("bootloader"), QStringLiteral("partitions"),
                           QStringLiteral("firmware")};
    for (int index = 0; index < 3; ++index) {
        // The percentage counts the images already finished, so the three reports are 0, 33.3 and
        // 66.7. No report of 100 comes from the download itself; a caller that wants one has to
        // add it.
        QCOMPARE(progress[index].first, index * 100.0 / 3);
        QCOMPARE(progress[index].second,
                 QStringLiteral("Downloading secure asset (%1)...").arg(keys[index]));
    }

    QCOMPARE(local_files.keys(),
             QStringList({QStringLiteral("bootloader"), QStringLiteral("firmware"),
                          QStringLiteral("partitions")}));
    QCOMPARE(files_in_target().size(), 3);
    for (auto entry = local_files.cbegin(); entry != local_files.cend(); ++entry) {
        const QFileInfo local(entry.value());
        QCOMPARE(local.absolutePath(), QDir(target_dir->path()).absolutePath());
        // A UUID written without braces is 36 characters long: 32 hex digits and 4 hyphens. The
        // local names are random, so they neither reveal the image nor collide between downloads,
        // and only the returned map tells which file is which.
        QCOMPARE(local.fileName().size(), 36);
        QCOMPARE(QUuid::fromString(local.fileName()).version(), QUuid::Random);
        QCOMPARE(file_contents(entry.value()), IMAGES.value(entry.key()));
        QCOMPARE(digests.value(entry.key()),
                 QCryptographicHash::hash(IMAGES.value(entry.key()), QCryptographicHash::Sha256));
    }
}

// The three rows are a missing member, a member holding an empty string, and an empty record. The
// client has to treat them alike.
void TestReleaseManager::record_without_path_sends_nothing_data()
{
    QTest::addColumn<QJsonObject>("release");
    QTest::newRow("no path") << QJsonObject{{QStringLiteral("version"), QStringLiteral("1.4.2")}};
    QTest::newRow("empty path") << release_record(QString(), QStringLiteral("1.4.2"));
    QTest::newRow("no members") << QJsonObject();
}

void TestReleaseManager::record_without_path_sends_nothing()
{
    QFETCH(QJsonObject, release);
    QCOMPARE(download_error(client(), release, target_dir->path()),
             QStringLiteral("Invalid release info: missing path"));
    // The record is checked before the network is used. An empty path sent on would ask the store
    // for a name outside any release.
    QVERIFY(store->requested_paths().isEmpty());
    QVERIFY(files_in_target().isEmpty());
}

// A record without a version is accepted. The version is then an empty string, so the firmware's
// name becomes "firmware-" + "" + ".bin".
void TestReleaseManager::record_without_version_asks_for_firmware_dash_bin()
{
    const QString path = QStringLiteral("releases/nightly");
    for (const char *name : {"bootloader.bin", "partitions.bin", "firmware-.bin"})
        store->put_object(path + '/' + QLatin1String(name), "image");

    const QMap<QString, QString> local_files =
        client().download_release(QJsonObject{{QStringLiteral("path"), path}}, target_dir->path());

    // The firmware is the last image requested, so the last path shows the name that was built
    // from the missing version.
    QCOMPARE(store->requested_paths().constLast(),
             object_path(QStringLiteral("releases/nightly/firmware-.bin")));
    QCOMPARE(local_files.size(), 3);
}

// Pairs an answer of the store with the message the user gets. An answer of 400 may carry the real
// code in its JSON body, so those rows test the body as well as the status.
void TestReleaseManager::refusal_of_the_second_image_data()
{
    QTest::addColumn<StoreFault>("fault");
    QTest::addColumn<QString>("message");

    const QString denied = QStringLiteral("Access Denied: Security token invalid or expired.");
    const QString missing = QStringLiteral("Remote file not found or missing");
    QTest::newRow("403") << StoreFault{.status = 403} << denied;
    QTest::newRow("404") << StoreFault{.status = 404} << missing;
    QTest::newRow("500") << StoreFault{.status = 500, .body = "boom"}
                         << QStringLiteral("Download failed (HTTP 500)");
    // 206 is a success code in HTTP, yet it announces only part of an object. Anything but a
    // complete answer has to fail, or a partial image could be taken for a whole one.
    QTest::newRow("206") << StoreFault{.status = 206, .body = "part"}
                         << QStringLiteral("Download failed (HTTP 206)");
    // The body's statusCode outranks the 400 of the response: "403" leads to the same message as a
    // real 403, and "404" further down to that of a real 404.
    QTest::newRow("400 carrying 403")
        << StoreFault{.status = 400,
                      .body = R"({"statusCode":"403","error":"Unauthorized",)"
                              R"("message":"signature verification failed"})"}
        << denied;
    QTest::newRow("400 carrying an expired token")
        << StoreFault{.status = 400,
                      .body = R"({"statusCode":"403","error":"Unauthorized",)"
                              R"("message":"\"exp\" claim timestamp check failed"})"}
        << denied;
    QTest::newRow("400 carrying 404")
        << StoreFault{.status = 400,
                      .body =
                          R"({"statusCode":"404","error":"not_found","message":"Object not found"})"}
        << missing;
    // Only the codes with a message of their own are taken from the body. For "409" the message
    // falls back to the status of the response, 400.
    QTest::newRow("400 carrying another code")
        << StoreFault{.status = 400,
                      .body = R"({"statusCode":"409","error":"Duplicate","message":"exists"})"}
        << QStringLiteral("Download failed (HTTP 400)");
    // The code counts only as a JSON string. The number 403 is not read as one, so this row ends
    // in the general message for 400.
    QTest::newRow("400 carrying 403 as a number")
        << StoreFault{.status = 400, .body = R"({"statusCode":403})"}
        << QStringLiteral("Download failed (HTTP 400)");
    QTest::newRow("400 without JSON") << StoreFault{.status = 400, .body = "Bad Request"}
                                      << QStringLiteral("Download failed (HTTP 400)");
}

// Puts the fault on the second image, so that one file is already on disk when the download fails.
void TestReleaseManager::refusal_of_the_second_image()
{
    QFETCH(StoreFault, fault);
    QFETCH(QString, message);
    store->set_fault(QStringLiteral("releases/1.4.2/partitions.bin"), fault);

    QCOMPARE(download_error(client(), release_record(RELEASE_PATH, QStringLiteral("1.4.2")),
                            target_dir->path()),
             message);

    // The download stops there; the first image stays for the caller to clean up.
    QCOMPARE(store->requested_paths().size(), 2);
    const QStringList files = files_in_target();
    QCOMPARE(files.size(), 1);
    QCOMPARE(file_contents(QDir(target_dir->path()).filePath(files.first())),
             IMAGES.value(QStringLiteral("bootloader")));
}

// Here no fault is staged: the store itself judges the credentials and names it is sent. A wrong
// token and a wrong API key end in different messages, because the API key is refused with 401,
// which has no wording of its own in a download.
void TestReleaseManager::store_refuses_credentials_and_names_data()
{
    QTest::addColumn<QString>("bucket");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("api_key");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");

    const QString token = QString::fromUtf8(TOKEN);
    const QString api_key = QString::fromUtf8(API_KEY);
    const QString firmware = QStringLiteral("firmware");
    QTest::newRow("bad token") << firmware << QStringLiteral("forged") << api_key << RELEASE_PATH
                               << QStringLiteral(
                                      "Access Denied: Security token invalid or expired.");
    QTest::newRow("missing bucket") << QStringLiteral("other") << token << api_key << RELEASE_PATH
                                    << QStringLiteral("Remote file not found or missing");
    QTest::newRow("missing release")
        << firmware << token << api_key << QStringLiteral("releases/0.0.0")
        << QStringLiteral("Remote file not found or missing");
    QTest::newRow("bad API key") << firmware << token << QStringLiteral("forged") << RELEASE_PATH
                                 << QStringLiteral("Download failed (HTTP 401)");
}

void TestReleaseManager::store_refuses_credentials_and_names()
{
    QFETCH(QString, bucket);
    QFETCH(QString, token);
    QFETCH(QString, api_key);
    QFETCH(QString, path);
    QFETCH(QString, message);
    Config config = this->config();
    config.SUPABASE_BUCKET = bucket;
    config.FIRMWARE_TOKEN = token;
    config.SUPABASE_KEY = api_key;

    QCOMPARE(download_error(ReleaseManager(config, NORMAL_TIMEOUTS),
                            release_record(path, QStringLiteral("1.4.2")), target_dir->path()),
             message);
    // One request shows that the client gave up at the first image and did not try the other two
    // or repeat the first.
    QCOMPARE(store->requested_paths().size(), 1);
    QVERIFY(files_in_target().isEmpty());
}

void TestReleaseManager::unreachable_store_is_a_connection_failure_data()
{
    QTest::addColumn<bool>("tls");
    QTest::newRow("connection refused") << false;
    QTest::newRow("untrusted certificate") << true;
}

// Both rows fail before an HTTP request can be sent, one at the TCP connection and one in the TLS
// handshake, and the user sees the same message for both.
void TestReleaseManager::unreachable_store_is_a_connection_failure()
{
    QFETCH(bool, tls);
    FakeStoreOptions options;
    options.tls_certificate_path = QStringLiteral(KESTOVA_TEST_DATA_DIR "/fake_store_tls.crt");
    options.tls_key_path = QStringLiteral(KESTOVA_TEST_DATA_DIR "/fake_store_tls.key");
    FakeStore tls_store(options);
    Config config = this->config();
    // The TLS store is constructed in both rows but started only in this one. Its certificate is
    // not among those the client accepts, so the handshake has to fail and the store must record
    // no request.
    if (tls) {
        QVERIFY(tls_store.start());
        config.SUPABASE_URL = tls_store.address();
    } else {
        config.SUPABASE_URL = QStringLiteral("http://127.0.0.1:%1").arg(refusing_port());
    }

    QCOMPARE(download_error(ReleaseManager(config, NORMAL_TIMEOUTS),
                            release_record(RELEASE_PATH, QStringLiteral("1.4.2")),
                            target_dir->path()),
             QStringLiteral("Connection Failed: Please check your internet connection."));
    QVERIFY(tls_store.requested_paths().isEmpty());
    QVERIFY(files_in_target().isEmpty());
}

// The store accepts the request and then sends nothing, not even a status line. That is told as a
// time-out, unlike a stall after the head has arrived, which broken_body_is_never_returned()
// expects to be reported with its HTTP status.
void TestReleaseManager::silent_server_times_out()
{
    store->set_fault(QStringLiteral("releases/1.4.2/bootloader.bin"),
                     {.delivery = StoreFault::Delivery::StallBeforeHead});

    QCOMPARE(download_error(client(SHORT_TIMEOUTS),
                            release_record(RELEASE_PATH, QStringLiteral("1.4.2")),
                            target_dir->path()),
             QStringLiteral("Connection Timed Out: Server is unreachable."));
    QCOMPARE(store->requested_paths().size(), 1);
    QVERIFY(files_in_target().isEmpty());
}

// Checks the defaults on the built requests, 10 seconds for the catalogue and 30 for an image,
// then shows by measured time that each kind of request obeys its own value.
void TestReleaseManager::each_kind_of_request_has_its_own_time_out()
{
    const ReleaseManager defaults(config());
    QCOMPARE(defaults.catalogue_request().transferTimeout(), 10000);
    QCOMPARE(
        defaults.image_request(QStringLiteral("releases/1.4.2/bootloader.bin")).transferTimeout(),
        30000);

    // Both kinds against a silent store, each with a time-out far from the other's.
    const StoreTimeouts distinct{std::chrono::milliseconds(300), std::chrono::milliseconds(2000)};
    store->set_fault(QStringLiteral("versions.json"),
                     {.delivery = StoreFault::Delivery::StallBeforeHead});
    store->set_fault(QStringLiteral("releases/1.4.2/bootloader.bin"),
                     {.delivery = StoreFault::Delivery::StallBeforeHead});
    QElapsedTimer clock;
    clock.start();
    std::optional<QJsonDocument> catalogue;
    // Run under capture because the failed fetch prints a line, which would otherwise land in the
    // test's own output.
    printed_by([&] { catalogue = client(distinct).fetch_versions().document; });
    // restart() returns the time so far and sets the clock back to zero, so the image's time is
    // measured on its own.
    const qint64 catalogue_ms = clock.restart();
    const QString image_error =
        download_error(client(distinct), release_record(RELEASE_PATH, QStringLiteral("1.4.2")),
                       target_dir->path());
    const qint64 image_ms = clock.elapsed();

    QVERIFY(!catalogue);
    // The catalogue's limit is 300 ms and the image's 2000 ms. Were the two swapped, the catalogue
    // would take about 2000 ms and break this bound of 1500.
    QVERIFY2(catalogue_ms < 1500, qPrintable(QString::number(catalogue_ms)));
    QCOMPARE(image_error, QStringLiteral("Connection Timed Out: Server is unreachable."));
    // The lower bound sits 100 ms under the limit of 2000, because a timer may fire slightly
    // early. No upper bound is set, so a slow machine does not fail the test.
    QVERIFY2(image_ms >= 1900, qPrintable(QString::number(image_ms)));
}

void TestReleaseManager::coded_image_arrives_whole()
{
    // The gateway may compress what it passes on; the image must still arrive as the image.
    QFile coded(QStringLiteral(KESTOVA_TEST_DATA_DIR "/coded_image.gz"));
    QVERIFY(coded.open(QIODevice::ReadOnly));
    const QString firmware_object = RELEASE_PATH + QStringLiteral("/firmware-1.4.2.bin");
    // The stored bytes are already compressed; the fault below only adds the header that says so.
    // The client has to unpack them by that header.
    store->put_object(firmware_object, coded.readAll());
    store->set_fault(firmware_object, {.content_encoding = "gzip"});
    QByteArray image;
    for (int line = 0; line < 4000; ++line)
        image += QStringLiteral("kestova firmware image line %1\n")
                     .arg(line, 5, 10, QLatin1Char('0'))
                     .toLatin1();

    ImageDigests digests;
    const QMap<QString, QString> local_files = client().download_release(
        release_record(RELEASE_PATH, QStringLiteral("1.4.2")), target_dir->path(), {}, &digests);
    QCOMPARE(file_contents(local_files.value(QStringLiteral("firmware"))), image);
    // The digest is of the image as written, not of what travelled.
    QCOMPARE(digests.value(QStringLiteral("firmware")),
             QCryptographicHash::hash(image, QCryptographicHash::Sha256));
}

void TestReleaseManager::broken_body_is_never_returned_data()
{
    QTest::addColumn<StoreFault::Delivery>("delivery");
    QTest::addColumn<QString>("message");
    // Whether Qt reports an early end as a break or as a finished body depends on whether the
    // answer reaches it within about a millisecond of the request, which no stand-in can steer
    // (measured: about half the attempts take either path, whatever the store does after its
    // head). The breaks are repeated so that the finished-body path, where only our own length
    // check stands between a short image and the board, is taken in every run but about one in
    // ten million.
    QTest::addColumn<int>("attempts");
    // A stall ends in the client's time-out, whose wording is fixed, so one attempt is enough. The
    // status is part of the message because the head had already arrived.
    QTest::newRow("stall mid-body") << StoreFault::Delivery::StallMidBody
                                    << QStringLiteral("Error downloading (HTTP 200)") << 1;
    // An empty message marks the rows whose exact wording varies; the test then looks for the word
    // "Connection" only.
    QTest::newRow("reset mid-body") << StoreFault::Delivery::CloseMidBody << QString() << 8;
    QTest::newRow("body shorter than announced")
        << StoreFault::Delivery::ShortBody << QString() << 24;
}

void TestReleaseManager::broken_body_is_never_returned()
{
    QFETCH(StoreFault::Delivery, delivery);
    QFETCH(QString, message);
    QFETCH(int, attempts);
    store->set_fault(QStringLiteral("releases/1.4.2/firmware-1.4.2.bin"), {.delivery = delivery});

    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Only the stall has to wait for a time-out, so only it gets the short one. The other rows
        // keep the long limit, so that a slow machine does not turn a broken connection into a
        // time-out with a different message.
        const bool stalls = delivery == StoreFault::Delivery::StallMidBody;
        const QString error = download_error(client(stalls ? SHORT_TIMEOUTS : NORMAL_TIMEOUTS),
                                             release_record(RELEASE_PATH, QStringLiteral("1.4.2")),
                                             target_dir->path());
        // A break names the connection, in the client's own words or in ours.
        if (message.isEmpty())
            QVERIFY2(error.contains(QLatin1String("Connection")), qPrintable(error));
        else
            QCOMPARE(error, message);
    }
}

// An empty text means that the body is accepted. The rows vary three things: what length was
// announced, whether the body was decoded on the way, and how many bytes came out.
void TestReleaseManager::body_length_check_data()
{
    QTest::addColumn<std::optional<qint64>>("announced");
    QTest::addColumn<bool>("content_coded");
    QTest::addColumn<qint64>("received");
    QTest::addColumn<std::optional<QString>>("text");

    QTest::newRow("whole") << std::optional<qint64>(1024) << false << qint64(1024)
                           << std::optional<QString>();
    QTest::newRow("cut short") << std::optional<qint64>(1024) << false << qint64(512)
                               << std::optional<QString>(QStringLiteral(
                                      "Connection lost: received 512 of 1024 bytes."));
    QTest::newRow("empty but announced")
        << std::optional<qint64>(10) << false << qint64(0)
        << std::optional<QString>(QStringLiteral("Connection lost: received 0 of 10 bytes."));
    // With a coded body the announced length counts the compressed bytes, while the received count
    // is taken after decoding. 4096 received against 1024 announced is therefore no error, and the
    // two numbers cannot be compared at all.
    QTest::newRow("decoded on the way")
        << std::optional<qint64>(1024) << true << qint64(4096) << std::optional<QString>();
    QTest::newRow("no length announced")
        << std::optional<qint64>() << false << qint64(512) << std::optional<QString>();
    // A negative length means nothing, and must never be counted with.
    QTest::newRow("negative length announced")
        << std::optional<qint64>(std::numeric_limits<qint64>::min()) << false << qint64(100)
        << std::optional<QString>();
}

void TestReleaseManager::body_length_check()
{
    QFETCH(std::optional<qint64>, announced);
    QFETCH(bool, content_coded);
    QFETCH(qint64, received);
    QFETCH(std::optional<QString>, text);
    QCOMPARE(truncated_body_text(announced, content_coded, received), text);
}

// Stages a full disk by mounting a 64 KiB file system over the target directory and serving a 1
// MiB image. Where that cannot be set up, the test is skipped, not failed.
void TestReleaseManager::full_disk_names_the_status()
{
#ifndef Q_OS_LINUX
    QSKIP("A full disk is staged with a small tmpfs, which needs Linux.");
#else
    if (::geteuid() != 0)
        QSKIP("Mounting the small tmpfs that stages a full disk needs root.");
    QTemporaryDir small_disk;
    QVERIFY(small_disk.isValid());
    const QByteArray mount_point = QFile::encodeName(small_disk.path());
    if (::mount("tmpfs", mount_point.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP(qPrintable(QStringLiteral("Cannot mount a tmpfs: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));
    // Declared after small_disk, so it runs first when the function ends and the directory is bare
    // again before QTemporaryDir removes it. It also runs when a failed check returns early.
    // MNT_DETACH lets the unmount succeed even while something still holds the file system open.
    const auto unmount = qScopeGuard([&] { ::umount2(mount_point.constData(), MNT_DETACH); });
    // Replaces the first image, so the disk fills during the first request and the single request
    // checked below shows that the download stopped there. The status stays 200 because the
    // store's answer was good; the failure is local.
    store->put_object(QStringLiteral("releases/1.4.2/bootloader.bin"),
                      patterned_bytes(1024 * 1024, 'x'));

    QCOMPARE(download_error(client(), release_record(RELEASE_PATH, QStringLiteral("1.4.2")),
                            small_disk.path()),
             QStringLiteral("Error downloading (HTTP 200): No space left on device"));
    QCOMPARE(store->requested_paths().size(), 1);
#endif
}

void TestReleaseManager::redirects_stay_on_the_store_data()
{
    QTest::addColumn<bool>("same_origin");
    QTest::newRow("to the same store") << true;
    QTest::newRow("to another origin") << false;
}

void TestReleaseManager::redirects_stay_on_the_store()
{
    QFETCH(bool, same_origin);
    // A second store on another port, which makes it another origin even though the host is the
    // same. It needs no objects, since the test only asks whether a request reached it.
    FakeStore elsewhere;
    QVERIFY(elsewhere.start());
    const QString moved_object = QStringLiteral("moved/bootloader.bin");
    store->put_object(moved_object, "moved image");
    const QString target_store = same_origin ? store->address() : elsewhere.address();
    // The location is an absolute address in both rows, so the client has to compare origins and
    // cannot simply accept relative redirects.
    store->set_fault(
        QStringLiteral("releases/1.4.2/bootloader.bin"),
        {.status = 302, .location = (target_store + object_path(moved_object)).toUtf8()});

    const QString error = download_error(
        client(), release_record(RELEASE_PATH, QStringLiteral("1.4.2")), target_dir->path());

    // The credentials ride along on every request, so they may only follow a redirect home.
    QVERIFY(elsewhere.requested_paths().isEmpty());
    if (same_origin) {
        QCOMPARE(error, QStringLiteral("(no failure)"));
        QVERIFY(store->requested_paths().contains(object_path(moved_object)));
    } else {
        // A redirect that is not followed is treated as the final answer, so the user sees its own
        // status, 302.
        QCOMPARE(error, QStringLiteral("Download failed (HTTP 302)"));
    }
}

void TestReleaseManager::threads_share_one_client()
{
    // The client is const and used by four tasks at once, three downloads and one catalogue fetch.
    // This holds the class to keeping no state in its const methods that the calls would have to
    // share.
    const ReleaseManager shared = client();
    constexpr int DOWNLOADS = 3;
    // Each download gets its own directory and its own slot in the results. The vectors are sized
    // before the tasks start and never grow, so the references the tasks hold stay valid and no
    // lock is needed.
    std::vector<QTemporaryDir> directories(DOWNLOADS);
    std::vector<QMap<QString, QString>> results(DOWNLOADS);
    std::optional<QJsonDocument> catalogue;
    store->put_object(QStringLiteral("versions.json"), R"([{"version":"1.4.2"}])");

    // On the program's own worker threads: the client makes QObjects on them.
    std::vector<std::future<void>> done;
    for (int index = 0; index < DOWNLOADS; ++index) {
        // The index is captured by value because the loop changes it while earlier tasks run. The
        // rest is captured by reference and has to outlive the tasks.
        done.push_back(start_background_task([&, index] {
            results[index] = shared.download_release(
                release_record(RELEASE_PATH, QStringLiteral("1.4.2")), directories[index].path());
        }));
    }
    done.push_back(start_background_task([&] { catalogue = shared.fetch_versions().document; }));
    // get() waits for the task and throws again here what it threw. The results may be read only
    // after this loop, as it is what orders the tasks' writes before the checks.
    for (std::future<void> &finished : done)
        finished.get();

    QVERIFY(catalogue.has_value());
    for (int index = 0; index < DOWNLOADS; ++index) {
        QCOMPARE(results[index].size(), 3);
        for (auto entry = results[index].cbegin(); entry != results[index].cend(); ++entry)
            QCOMPARE(file_contents(entry.value()), IMAGES.value(entry.key()));
    }
}

void TestReleaseManager::oversized_image_is_stopped_data()
{
    // Announced: refused from its head. Not announced: stopped as it passes the limit.
    QTest::addColumn<std::optional<QByteArray>>("content_length");
    // An absent value leaves the store's normal length header in place, whereas a present but
    // empty one makes the store send no length. The two look alike in the table but take different
    // paths in the client.
    QTest::newRow("announced") << std::optional<QByteArray>();
    QTest::newRow("not announced") << std::optional<QByteArray>(QByteArray());
}

void TestReleaseManager::oversized_image_is_stopped()
{
    QFETCH(std::optional<QByteArray>, content_length);
    const QString object = RELEASE_PATH + QStringLiteral("/bootloader.bin");
    // One byte over the limit is the smallest size that must be refused, so an off-by-one in the
    // limit would show.
    store->put_object(object, QByteArray(store_limits::IMAGE + 1, 'x'));
    store->set_fault(object, {.content_length = content_length});

    QCOMPARE(download_error(client(), release_record(RELEASE_PATH, QStringLiteral("1.4.2")),
                            target_dir->path()),
             QStringLiteral("The image releases/1.4.2/bootloader.bin is larger than 16 MiB, the "
                            "most the board's flash can hold. Tell the maker."));
    // Nothing past the limit reached the disk, and nothing after it was asked for.
    for (const QString &name : files_in_target())
        QVERIFY(QFileInfo(target_dir->filePath(name)).size() <= store_limits::IMAGE);
    QCOMPARE(store->requested_paths().size(), 1);
}

// Served for real, it made the loss text count from INT64_MIN.
void TestReleaseManager::negative_length_counts_as_unknown()
{
    const QString object = RELEASE_PATH + QStringLiteral("/bootloader.bin");
    // The smallest 64-bit number, written out as header text. It parses as a valid integer, so
    // only a check of its sign keeps it out of the length comparison. The body itself is whole,
    // and the download has to succeed.
    store->set_fault(object, {.content_length = QByteArray("-9223372036854775808")});

    const QMap<QString, QString> local_files = client().download_release(
        release_record(RELEASE_PATH, QStringLiteral("1.4.2")), target_dir->path());

    QCOMPARE(file_contents(local_files.value(QStringLiteral("bootloader"))),
             IMAGES.value(QStringLiteral("bootloader")));
}

// The catalogue itself is within its limit here; its signature is one byte over its own. The fetch
// has to report the catalogue as refused and say why.
void TestReleaseManager::oversized_signature_is_refused()
{
    store->put_object(QStringLiteral("versions.json"), "[]");
    store->put_object(QStringLiteral("versions.json.minisig"),
                      QByteArray(store_limits::SIGNATURE + 1, 's'));
    // Setting a public key is what makes the client ask for the signature. The key has the layout
    // minisign uses, "Ed", 8 bytes of key number and 32 bytes of key, 42 bytes before base64, so
    // it is not turned down for its form before the signature is fetched.
    Config config = this->config();
    config.RELEASE_PUBLIC_KEY =
        QString::fromLatin1(("Ed" + QByteArray(8, 'i') + QByteArray(32, 'k')).toBase64());
    CatalogueFetch fetched;

    const QString printed =
        printed_by([&] { fetched = ReleaseManager(config, NORMAL_TIMEOUTS).fetch_versions(); });

    QCOMPARE(fetched.trust, CatalogueTrust::Refused);
    QVERIFY2(printed.contains(QLatin1String("the signature is larger than 16 KiB")),
             qPrintable(printed));
}

// Shows which failure texts reach the user unchanged and which are replaced. Texts that begin with
// "Connection", "Access Denied", "Remote file" or "HTTP" pass through; the others are reduced to a
// general line with the status.
void TestReleaseManager::failure_texts_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<std::optional<int>>("status");
    QTest::addColumn<QString>("message");

    const std::optional<int> ok = 200;
    QTest::newRow("client's break text")
        << QStringLiteral("Connection closed") << ok << QStringLiteral("Connection closed");
    QTest::newRow("own truncation text")
        << QStringLiteral("Connection lost: received 1 of 2 bytes.") << ok
        << QStringLiteral("Connection lost: received 1 of 2 bytes.");
    QTest::newRow("access") << QStringLiteral("Access Denied: x") << ok
                            << QStringLiteral("Access Denied: x");
    QTest::newRow("remote file") << QStringLiteral("Remote file gone") << ok
                                 << QStringLiteral("Remote file gone");
    QTest::newRow("http") << QStringLiteral("HTTP/2 stream reset") << ok
                          << QStringLiteral("HTTP/2 stream reset");
    // The same word in lower case does not count as a marker, so this text is replaced although it
    // speaks of a connection.
    QTest::newRow("markers are case-sensitive") << QStringLiteral("connection reset") << ok
                                                << QStringLiteral("Error downloading (HTTP 200)");
    QTest::newRow("full disk") << QStringLiteral("No space left on device") << ok
                               << QStringLiteral("Error downloading (HTTP 200)");
    QTest::newRow("time-out") << QStringLiteral("Operation canceled") << ok
                              << QStringLiteral("Error downloading (HTTP 200)");
    // Without a status there is no number to put in the message, so the wording changes instead of
    // showing an empty or zero code.
    QTest::newRow("no response at all")
        << QStringLiteral("Operation canceled") << std::optional<int>()
        << QStringLiteral("Error downloading: the server sent no response.");
}

void TestReleaseManager::failure_texts()
{
    QFETCH(QString, failure);
    QFETCH(std::optional<int>, status);
    QFETCH(QString, message);
    QCOMPARE(download_failure_message(failure, status), message);
}

// The order of the releases is compared as well, since the two documents must be equal as a whole.
// A successful fetch prints nothing, which the failure tests rely on when they count lines.
void TestReleaseManager::catalogue_is_parsed()
{
    const QByteArray document =
        R"([{"version":"1.5.0","channel":"beta","path":"releases/1.5.0"},)"
        R"({"version":"1.4.2","channel":"stable","path":"releases/1.4.2"}])";
    store->put_object(QStringLiteral("versions.json"), document);
    std::optional<QJsonDocument> catalogue;

    const QString printed = printed_by([&] { catalogue = client().fetch_versions().document; });

    QVERIFY(catalogue.has_value());
    QCOMPARE(*catalogue, QJsonDocument::fromJson(document));
    QCOMPARE(store->requested_paths(), QStringList{object_path(QStringLiteral("versions.json"))});
    QCOMPARE(printed, QString());
}

// Gives for each setup the kind of failure the program can act on and the line the user reads. The
// lines are compared in full or by their start, so a change of wording in the client has to be
// made here too.
void TestReleaseManager::catalogue_failures_end_in_one_line_data()
{
    QTest::addColumn<CatalogueSetup>("setup");
    QTest::addColumn<StoreFailureKind>("kind");
    QTest::addColumn<QString>("line");
    // Lines whose end is the HTTP client's own wording are matched on their start.
    QTest::addColumn<bool>("whole_line");

    QTest::newRow("401") << CatalogueSetup::WrongApiKey << StoreFailureKind::ApiKeyRefused
                         << QStringLiteral("Error fetching versions: The store refused the API "
                                           "key (SUPABASE_KEY). It said: “Invalid API key”. Ask "
                                           "the maker for the right key.")
                         << true;
    QTest::newRow("missing") << CatalogueSetup::Missing << StoreFailureKind::ObjectMissing
                             << QStringLiteral("Error fetching versions: The store has no "
                                               "versions.json, or this token may not read it. It "
                                               "said: “Object not found”. Tell the maker: the "
                                               "store's files or its access policy need fixing.")
                             << true;
    QTest::newRow("not JSON") << CatalogueSetup::NotJson << StoreFailureKind::NotACatalogue
                              << QStringLiteral("Error fetching versions: The store's "
                                                "versions.json is not a firmware catalogue.")
                              << false;
    QTest::newRow("JSON, no releases")
        << CatalogueSetup::NoReleases << StoreFailureKind::NotACatalogue
        << QStringLiteral("Error fetching versions: The store's versions.json is not a firmware "
                          "catalogue. Tell the maker.")
        << true;
    QTest::newRow("endless") << CatalogueSetup::Endless << StoreFailureKind::TooLarge
                             << QStringLiteral("Error fetching versions: The store's "
                                               "versions.json is larger than 4 MiB, the most it "
                                               "can be. Tell the maker.")
                             << true;
    QTest::newRow("refused") << CatalogueSetup::Refused << StoreFailureKind::NoAnswer
                             << QStringLiteral("Error fetching versions: The store did not answer.")
                             << false;
    QTest::newRow("no store address")
        << CatalogueSetup::NoAddress << StoreFailureKind::SettingMissing
        << QStringLiteral("Error fetching versions: SUPABASE_URL is not set. Set it in ") << false;
    // The token in this setup is a single space, not an empty text, so the row also shows that a
    // blank setting counts as not set.
    QTest::newRow("empty token") << CatalogueSetup::NoToken << StoreFailureKind::SettingMissing
                                 << QStringLiteral("Error fetching versions: FIRMWARE_TOKEN is "
                                                   "not set. Set it in ")
                                 << false;
    QTest::newRow("empty key")
        << CatalogueSetup::NoApiKey << StoreFailureKind::SettingMissing
        << QStringLiteral("Error fetching versions: SUPABASE_KEY is not set. Set it in ") << false;
    QTest::newRow("silent store") << CatalogueSetup::Silent << StoreFailureKind::NoAnswer
                                  << QStringLiteral("Error fetching versions: The store did not "
                                                    "answer.")
                                  << false;
}

void TestReleaseManager::catalogue_failures_end_in_one_line()
{
    QFETCH(CatalogueSetup, setup);
    QFETCH(StoreFailureKind, kind);
    QFETCH(QString, line);
    QFETCH(bool, whole_line);
    Config config = this->config();
    const QString catalogue = QStringLiteral("versions.json");
    switch (setup) {
    case CatalogueSetup::NotJson:
        store->put_object(catalogue, "<html>maintenance</html>");
        break;
    case CatalogueSetup::NoReleases:
        // Valid JSON, but with no release in it. The parser accepts it, so the client has to
        // notice the empty list itself.
        store->put_object(catalogue, "[]");
        break;
    case CatalogueSetup::Endless:
        // One byte past the limit is enough to be refused.
        store->put_object(catalogue, QByteArray(store_limits::CATALOGUE + 1, ' '));
        break;
    case CatalogueSetup::WrongApiKey:
        // The object exists, so nothing but the key can cause the failure. Were the key accepted,
        // the empty list would give NotACatalogue instead of ApiKeyRefused.
        store->put_object(catalogue, "[]");
        config.SUPABASE_KEY = QStringLiteral("forged");
        break;
    // Nothing is stored: init() puts only the images in the store, so versions.json is already
    // absent.
    case CatalogueSetup::Missing:
        break;
    case CatalogueSetup::Refused:
        config.SUPABASE_URL = QStringLiteral("http://127.0.0.1:%1").arg(refusing_port());
        break;
    case CatalogueSetup::NoAddress:
        config.SUPABASE_URL.clear();
        break;
    case CatalogueSetup::NoToken:
        config.FIRMWARE_TOKEN = QStringLiteral(" ");
        break;
    case CatalogueSetup::NoApiKey:
        config.SUPABASE_KEY.clear();
        break;
    case CatalogueSetup::Silent:
        store->set_fault(catalogue, {.delivery = StoreFault::Delivery::StallBeforeHead});
        break;
    }
    // Only the silent store has to run into the time-out; the other setups get an answer, a
    // refusal or a local error and keep the long limit.
    const StoreTimeouts timeouts =
        setup == CatalogueSetup::Silent ? SHORT_TIMEOUTS : NORMAL_TIMEOUTS;
    CatalogueFetch result;

    const QString printed =
        printed_by([&] { result = ReleaseManager(config, timeouts).fetch_versions(); });

    QVERIFY(!result.document.has_value());
    QVERIFY(result.failure.has_value());
    QCOMPARE(result.failure->kind, kind);
    // The text ends in a line break, which would add an empty last part to the split. Skipping
    // empty parts leaves the count of lines that say something, and that must be exactly one.
    const QStringList lines = printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    if (whole_line) {
        QCOMPARE(lines.first(), line);
    } else {
        QVERIFY2(lines.first().startsWith(line), qPrintable(lines.first()));
        // Being longer than the expected start proves that the variable part, such as the client's
        // own wording or the place to set a value, was really added.
        QVERIFY2(lines.first().size() > line.size(), "the failure's text is missing");
    }
    // A missing setting is told before anything is asked of the store.
    if (kind == StoreFailureKind::SettingMissing)
        QCOMPARE(store->requested_paths(), QStringList());
}

// Drives the client through several failures and searches all it printed or threw for the two
// credentials. The failures are a bad document, a refused API key, a refused token and a stalled
// image.
void TestReleaseManager::secrets_never_appear_in_output()
{
    store->put_object(QStringLiteral("versions.json"), "not json");
    QStringList messages;
    const QString printed = printed_by([&] {
        client().fetch_versions();
        // The forged key makes the store object to the key. The real key gets past that check, so
        // the second round reaches the refusal of the token while a genuine API key is in use.
        for (const QByteArray &api_key : {QByteArray("forged"), API_KEY}) {
            Config config = this->config();
            config.SUPABASE_KEY = QString::fromUtf8(api_key);
            // The spoiled token still contains the real one as its beginning, so the search below
            // would find it if the refused token were quoted in a message.
            config.FIRMWARE_TOKEN = QString::fromUtf8(TOKEN + "-expired");
            ReleaseManager(config, NORMAL_TIMEOUTS).fetch_versions();
            messages << download_error(ReleaseManager(config, NORMAL_TIMEOUTS),
                                       release_record(RELEASE_PATH, QStringLiteral("1.4.2")),
                                       target_dir->path());
        }
        store->set_fault(QStringLiteral("releases/1.4.2/bootloader.bin"),
                         {.delivery = StoreFault::Delivery::StallMidBody});
        messages << download_error(client(SHORT_TIMEOUTS),
                                   release_record(RELEASE_PATH, QStringLiteral("1.4.2")),
                                   target_dir->path());
    });

    // Three fetches print one line each, one before the loop and two in it, and three downloads
    // give one message each without printing. Checking the counts first makes sure the failures
    // took place; a search in empty output would prove nothing.
    QCOMPARE(printed.count(QLatin1Char('\n')), 3);
    QCOMPARE(messages.size(), 3);
    const QString everything = printed + messages.join(QLatin1Char('\n'));
    QVERIFY(!everything.contains(QString::fromUtf8(API_KEY)));
    QVERIFY(!everything.contains(QString::fromUtf8(TOKEN)));
}

// The maker tells this program's requests apart in the store's logs by their User-Agent, which
// Qt would otherwise fill with its own "Mozilla/5.0".
void TestReleaseManager::every_request_names_the_program_and_its_version()
{
    store->put_object(QStringLiteral("versions.json"), "[]");
    // Makes sure the version has three numeric parts before it is used in the comparison; an empty
    // one would otherwise match itself unnoticed.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                .match(QLatin1String(KESTOVA_VERSION))
                .hasMatch());

    // The empty list makes this fetch fail and print its line, which is swallowed here. The
    // request itself is still made, and that is all this test needs.
    printed_by([&] { client().fetch_versions(); });
    client().download_release(release_record(RELEASE_PATH, QStringLiteral("1.4.2")),
                              target_dir->path());

    const QList<StoreRequest> requests = store->requests();
    // One request for the catalogue and three for the images, so both kinds of request are covered
    // by the loop.
    QCOMPARE(requests.size(), 4);
    for (const StoreRequest &request : requests)
        QCOMPARE(request.headers.value("user-agent"),
                 QByteArrayLiteral("Kestova-Utility/") + KESTOVA_VERSION);
}

// Runs the tests with a QCoreApplication, which the network classes need for their events, but
// without a display.
QTEST_GUILESS_MAIN(TestReleaseManager)
#include "test_release_manager.moc"
