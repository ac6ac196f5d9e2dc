// What the store's answers mean: the classification of each answer the real server gave
// (tests/data/store_answers, recorded from it), and the stand-in store answering the same.

#include "fake_store/fake_store.h"
#include "store/release_manager.h"
#include "store/store_failure.h"
#include "support/test_files.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QtTest>

// Checks that classify_store_answer turns a network error text, an HTTP status and a body into the
// right StoreFailure, or into none when the object was served. Its input comes from recordings
// parsed by recorded_answers, from hand-written rows and from the faults of refusal_fault. The
// recordings are also the yardstick for FakeStore, which raw_gets queries over a plain socket so
// that head and body are seen as sent. QtTest runs a test slot once per row of the slot with the
// same name plus _data; the metatype declarations let optionals and refusals be columns of those
// tables.
Q_DECLARE_METATYPE(std::optional<StoreFailureKind>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(StoreRefusal)

namespace {

// One recorded answer: its status and its body.
struct RecordedAnswer {
    // Zero means that no status line has been read yet; the parser in recorded_answers relies on
    // this to tell the request from the answer.
    int status = 0;
    QByteArray body;
};

// The answers of a recording by case name. Each case is "### name", the request, the status
// line, the headers, a blank line, the body, and "<body: N bytes>".
QHash<QString, RecordedAnswer> recorded_answers(const QString &file)
{
    // A small state machine over the lines: "### " starts a case, the first status line sets the
    // status, an empty line after it opens the body, and "<body: " closes and stores the case. A
    // case without that closing line is never inserted.
    QHash<QString, RecordedAnswer> answers;
    QString name;
    RecordedAnswer answer;
    bool in_body = false;
    // Splitting at '\n' alone means the recording needs bare line breaks: a line holding only '\r'
    // is not empty and would not end the headers.
    const QList<QByteArray> lines = test_data(QStringLiteral("store_answers/") + file).split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("### ")) {
            // Only the first word is the name, so "### expired some remark" is stored as
            // "expired".
            name = QString::fromUtf8(line.mid(4)).section(QLatin1Char(' '), 0, 0);
            // Resets the status to 0 as well as the body; otherwise the next case's status line
            // would be passed over and the old status kept.
            answer = {};
            in_body = false;
        } else if (line.startsWith("HTTP/1.1 ") && answer.status == 0) {
            // "HTTP/1.1 400 Bad Request" splits at the spaces into "HTTP/1.1", "400" and so on, so
            // index 1 gives 400. The request line is not mistaken for it, because there the
            // protocol stands at the end.
            answer.status = line.split(' ').value(1).toInt();
        } else if (line.startsWith("<body: ")) {
            answer.body = answer.body.trimmed();
            answers.insert(name, answer);
        } else if (answer.status != 0 && line.isEmpty()) {
            // An empty line before the status line does not get here, since the status is still 0
            // then. An empty line is itself never added to the body.
            in_body = true;
        } else if (in_body) {
            answer.body += line + '\n';
        }
    }
    return answers;
}

// Looks a case up in both recordings together. They are parsed once, on the first call, and kept
// for the rest of the run.
RecordedAnswer recorded(const QString &name)
{
    static const QHash<QString, RecordedAnswer> answers = [] {
        QHash<QString, RecordedAnswer> all = recorded_answers("authenticated-download.txt");
        // If both recordings held the same case name, the one from this second file would replace
        // the first.
        all.insert(recorded_answers("other-routes.txt"));
        return all;
    }();
    // Stops the whole run on a misspelt name; value() would otherwise hand back status 0 and an
    // empty body, and the test would fail for a misleading reason.
    if (!answers.contains(name))
        qFatal("No recorded answer named %s", qPrintable(name));
    return answers.value(name);
}

// The raw answer of the stand-in store to one GET, head and body, on a connection of its own.
struct RawAnswer {
    QByteArray head;
    QByteArray body;
    // Gives 0 when the head is empty or its second word is not a number.
    int status() const { return head.split(' ').value(1).toInt(); }
};

// Sends the requests one after another on a single socket, each only after the previous answer has
// been read whole. A failed connection gives an empty list, and a time-out or a closed connection
// gives only the answers completed so far, so callers must check the size before indexing. The
// waits block without running this thread's event loop, so the server has to answer from
// elsewhere.
QList<RawAnswer> raw_gets(quint16 port, const QList<QByteArray> &requests)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(10000))
        return {};
    QList<RawAnswer> answers;
    // Lives outside the loop because one read may bring more than one answer's bytes; what is left
    // over belongs to the next answer.
    QByteArray received;
    for (const QByteArray &request : requests) {
        socket.write(request);
        RawAnswer answer;
        // Reads one whole answer by its Content-Length; the connection stays open for the next.
        while (true) {
            const qsizetype head_end = received.indexOf("\r\n\r\n");
            if (head_end >= 0) {
                answer.head = received.left(head_end);
                // Header names are case-insensitive in HTTP, hence (?i). Without such a header the
                // capture is empty, converts to 0, and the answer counts as complete with an empty
                // body.
                const QRegularExpression length(QStringLiteral("(?i)content-length: (\\d+)"));
                const qsizetype body_size =
                    length.match(QString::fromLatin1(answer.head)).captured(1).toLongLong();
                // The 4 is the length of "\r\n\r\n". With the head ending at 120 and a body of 2
                // bytes, 126 bytes must have arrived; until then the loop reads on.
                if (received.size() >= head_end + 4 + body_size) {
                    answer.body = received.mid(head_end + 4, body_size);
                    received.remove(0, head_end + 4 + body_size);
                    break;
                }
            }
            // Ten seconds apply to each wait for more data, not to the whole answer.
            if (!socket.waitForReadyRead(10000))
                return answers;
            received += socket.readAll();
        }
        answers.append(answer);
    }
    return answers;
}

// Each line in `headers` must bring its own "\r\n", because the one appended here is the empty
// line that ends the head. The path goes out exactly as given, with nothing encoded.
QByteArray get_request(const QByteArray &path, const QByteArray &headers)
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

} // namespace

class TestStoreFailure : public QObject {
    Q_OBJECT

private slots:
    void recorded_answers_are_classified_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<StoreFailureKind>>("kind");
        // The status the failure must report, which may differ from the status line: "expired"
        // arrives as a 400 but must report the 403 its body carries.
        QTest::addColumn<std::optional<int>>("status");
        using K = StoreFailureKind;
        // The name serves both as the row's label and as the key for recorded(), so it must match
        // a case in the recordings.
        const auto row = [](const char *name, std::optional<K> kind, std::optional<int> status) {
            QTest::newRow(name) << QString::fromLatin1(name) << kind << status;
        };
        // Served: no failure, whichever key or token let it through.
        row("catalogue_ok", std::nullopt, std::nullopt);
        row("image_ok", std::nullopt, std::nullopt);
        row("wrong_apikey", std::nullopt, std::nullopt);
        row("service_key_as_token", std::nullopt, std::nullopt);
        row("large_image", std::nullopt, std::nullopt);
        // Every refusal of the token is AccessDenied inside a 400.
        row("expired", K::TokenRefused, 403);
        row("other_secret", K::TokenRefused, 403);
        row("garbage_token", K::TokenRefused, 403);
        row("empty_token", K::TokenRefused, 403);
        // Same kind as the rows above but with status 400, so a refused token cannot be recognised
        // by a 403 alone.
        row("signed_url_bad_token", K::TokenRefused, 400);
        // A missing object and one this token may not read are the same answer.
        row("image_missing", K::ObjectMissing, 404);
        row("catalogue_missing", K::ObjectMissing, 404);
        row("no_policy_user", K::ObjectMissing, 404);
        row("other_bucket_no_policy", K::ObjectMissing, 404);
        row("anon_key_as_token", K::ObjectMissing, 404);
        row("no_auth_header_via_gateway", K::ObjectMissing, 404);
        row("trailing_slash_path", K::ObjectMissing, 404);
        // Shares its 404 with the missing objects above, so the status cannot tell the two kinds
        // apart.
        row("bucket_missing", K::BucketMissing, 404);
        row("public_path_private_bucket", K::BucketMissing, 404);
        row("legacy_path_expired", K::BucketMissing, 404);
        row("no_auth_no_apikey_direct", K::RequestRefused, 400);
        // A true 404 from the gateway, with no code: the address leads nowhere.
        row("not_storage_prefix", K::ObjectMissing, 404);
    }

    void recorded_answers_are_classified()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<StoreFailureKind>, kind);
        QFETCH(std::optional<int>, status);
        const RecordedAnswer answer = recorded(name);
        // Qt's words for a refusal; they must not make a refusal look like no answer.
        const QString network_words =
            answer.status == 200 ? QString() : QStringLiteral("Error transferring: Bad Request");
        const std::optional<StoreFailure> failure = classify_store_answer(
            network_words, answer.status, answer.body, QStringLiteral("versions.json"));
        // Compared first, so that the kind is dereferenced below only where the row expects a
        // failure. A served answer is finished after this check.
        QCOMPARE(failure.has_value(), kind.has_value());
        if (!failure)
            return;
        QCOMPARE(failure->kind, *kind);
        QCOMPARE(failure->status, status);
        // The detail must be the store's own message, taken from the body. For a body that is not
        // a JSON object the expected detail is the empty string.
        QCOMPARE(failure->detail,
                 QJsonDocument::fromJson(answer.body).object().value("message").toString());
        QVERIFY2(!store_failure_text(*failure).isEmpty(), qPrintable(name));
    }

    // What the recordings do not hold, from the README beside them and from the network.
    void other_answers_are_classified_data()
    {
        QTest::addColumn<QString>("network");
        // Empty when no HTTP answer arrived at all, which is different from an answer with an
        // error status.
        QTest::addColumn<std::optional<int>>("http_status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<StoreFailureKind>("kind");
        using K = StoreFailureKind;
        QTest::newRow("refused connection")
            << "Connection refused" << std::optional<int>() << QByteArray() << K::NoAnswer;
        QTest::newRow("TLS refused")
            << "SSL handshake failed" << std::optional<int>() << QByteArray() << K::NoAnswer;
        QTest::newRow("timed out")
            << "Operation canceled" << std::optional<int>() << QByteArray() << K::NoAnswer;
        // The status line already said 200, yet the network error decides: a body that was cut
        // short must not count as served.
        QTest::newRow("broken off mid-body")
            << "Remote host closed the connection" << std::optional<int>(200) << QByteArray()
            << K::NoAnswer;
        QTest::newRow("database down")
            << "" << std::optional<int>(500)
            << QByteArray(R"({"statusCode":"500","error":"Internal",)"
                          R"("message":"Internal Server Error","code":"InternalError"})")
            << K::StoreError;
        // A 4xx status that still counts as the store's trouble, not as a fault of the request.
        QTest::newRow("too many connections")
            << "" << std::optional<int>(429) << QByteArray() << K::StoreError;
        QTest::newRow("database time-out")
            << "" << std::optional<int>(544) << QByteArray() << K::StoreError;
        QTest::newRow("gateway without key")
            << "" << std::optional<int>(401)
            << QByteArray(R"({"message":"No API key found in request"})") << K::ApiKeyRefused;
        QTest::newRow("gateway wrong key")
            << "" << std::optional<int>(401) << QByteArray(R"({"message":"Invalid API key"})")
            << K::ApiKeyRefused;
        // The status inside the body outranks the outer one: 503 makes this a StoreError although
        // the answer came as a 400.
        QTest::newRow("a 400 wrapping a 5xx")
            << "" << std::optional<int>(400) << QByteArray(R"({"statusCode":"503"})")
            << K::StoreError;
        // "abc" is no number, so the outer 400 is what remains to decide the kind.
        QTest::newRow("a 400 wrapping nonsense")
            << "" << std::optional<int>(400) << QByteArray(R"({"statusCode":"abc"})")
            << K::RequestRefused;
        // The code alone is enough to recognise a refused token, even with no inner status beside
        // the outer 400.
        QTest::newRow("a code without its status")
            << "" << std::optional<int>(400) << QByteArray(R"({"code":"AccessDenied"})")
            << K::TokenRefused;
        // The body is not JSON, so only the status can decide here.
        QTest::newRow("a plain 403")
            << "" << std::optional<int>(403) << QByteArray("no") << K::TokenRefused;
        QTest::newRow("a redirect elsewhere")
            << "" << std::optional<int>(302) << QByteArray() << K::RequestRefused;
    }

    void other_answers_are_classified()
    {
        QFETCH(QString, network);
        QFETCH(std::optional<int>, http_status);
        QFETCH(QByteArray, body);
        QFETCH(StoreFailureKind, kind);
        const std::optional<StoreFailure> failure =
            classify_store_answer(network, http_status, body);
        QVERIFY(failure);
        QCOMPARE(failure->kind, kind);
        // Without an answer from the store there is no message to quote, so the detail must be the
        // network's own words.
        if (kind == StoreFailureKind::NoAnswer)
            QCOMPARE(failure->detail, network);
    }

    // The images keep their own messages for a refused token and a missing object, however the
    // store wraps them.
    void images_keep_their_messages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("expired") << "expired"
                                 << "Access Denied: Security token invalid or expired.";
        QTest::newRow("empty token") << "empty_token"
                                     << "Access Denied: Security token invalid or expired.";
        QTest::newRow("missing") << "image_missing"
                                 << "Remote file not found or missing";
        QTest::newRow("bucket") << "bucket_missing"
                                << "Remote file not found or missing";
        QTest::newRow("malformed") << "no_auth_no_apikey_direct"
                                   << "Download failed (HTTP 400)";
    }

    void images_keep_their_messages()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        const RecordedAnswer answer = recorded(name);
        // The result is dereferenced unchecked, so a row here must name a recording that
        // classifies as a failure.
        QCOMPARE(image_failure_message(*classify_store_answer({}, answer.status, answer.body),
                                       answer.status),
                 message);
    }

    // The stand-in store answers each case with the recorded status and body, byte for byte.
    void stand_in_answers_as_recorded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("headers");
        // Off only for the row without credentials, whose recorded answer is the store's own 400
        // and not the gateway's 401 for a missing key.
        QTest::addColumn<bool>("gateway_checks_key");
        const QByteArray object = "/storage/v1/object/authenticated/firmware/";
        const QByteArray both = "apikey: key\r\nAuthorization: Bearer a.b.c\r\n";
        QTest::newRow("missing") << "image_missing" << object + "releases/1.4.2/x.bin" << both
                                 << true;
        QTest::newRow("bucket") << "bucket_missing"
                                << QByteArray("/storage/v1/object/authenticated/nobucket/v.json")
                                << both << true;
        QTest::newRow("empty token")
            << "empty_token" << object + "versions.json"
            << QByteArray("apikey: key\r\nAuthorization: Bearer \r\n") << true;
        // Has three parts like the accepted "a.b.c" but is a different token, which stands for one
        // signed with another secret.
        QTest::newRow("other secret")
            << "other_secret" << object + "versions.json"
            << QByteArray("apikey: key\r\nAuthorization: Bearer x.y.z\r\n") << true;
        QTest::newRow("anonymous") << "no_auth_header_via_gateway" << object + "versions.json"
                                   << QByteArray("apikey: key\r\n") << true;
        QTest::newRow("no credentials")
            << "no_auth_no_apikey_direct" << object + "versions.json" << QByteArray() << false;
        QTest::newRow("no route") << "not_storage_prefix"
                                  << QByteArray("/object/authenticated/firmware/versions.json")
                                  << both << true;
    }

    void stand_in_answers_as_recorded()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, headers);
        QFETCH(bool, gateway_checks_key);
        FakeStoreOptions options;
        options.token = "a.b.c";
        options.gateway_checks_api_key = gateway_checks_key;
        // No object is put into the store, so "missing" finds nothing, and the versions.json rows
        // must get their recorded refusal without the object existing.
        FakeStore store(options);
        QVERIFY(store.start());
        const QList<RawAnswer> answers = raw_gets(store.port(), {get_request(path, headers)});
        QCOMPARE(answers.size(), 1);
        const RecordedAnswer expected = recorded(name);
        QCOMPARE(answers[0].status(), expected.status);
        QCOMPARE(answers[0].body, expected.body);
        QVERIFY2(answers[0].head.contains("application/json; charset=utf-8"), answers[0].head);
    }

    // Each injected refusal reads as the kind the real one does.
    void injected_refusals_read_as_their_kind_data()
    {
        QTest::addColumn<StoreRefusal>("refusal");
        QTest::addColumn<StoreFailureKind>("kind");
        QTest::newRow("expired") << StoreRefusal::TokenExpired << StoreFailureKind::TokenRefused;
        QTest::newRow("other secret")
            << StoreRefusal::TokenSignedWithOtherSecret << StoreFailureKind::TokenRefused;
        QTest::newRow("not a JWT") << StoreRefusal::TokenNotAJwt << StoreFailureKind::TokenRefused;
        // Expects RequestRefused, unlike the recording "no_auth_header_via_gateway", which reads
        // as a missing object.
        QTest::newRow("no header")
            << StoreRefusal::NoAuthorizationHeader << StoreFailureKind::RequestRefused;
        QTest::newRow("missing") << StoreRefusal::ObjectMissing << StoreFailureKind::ObjectMissing;
        QTest::newRow("bucket") << StoreRefusal::BucketMissing << StoreFailureKind::BucketMissing;
        QTest::newRow("database") << StoreRefusal::DatabaseDown << StoreFailureKind::StoreError;
        QTest::newRow("no key") << StoreRefusal::ApiKeyMissing << StoreFailureKind::ApiKeyRefused;
        QTest::newRow("wrong key")
            << StoreRefusal::ApiKeyInvalid << StoreFailureKind::ApiKeyRefused;
    }

    void injected_refusals_read_as_their_kind()
    {
        QFETCH(StoreRefusal, refusal);
        QFETCH(StoreFailureKind, kind);
        // The fault's status and body go straight to the classification; no server is started.
        const StoreFault fault = refusal_fault(refusal);
        const std::optional<StoreFailure> failure =
            classify_store_answer({}, fault.status, fault.body);
        QVERIFY(failure);
        QCOMPARE(failure->kind, kind);
    }

    // The connection stays open after a whole answer, as the real store's does; the second
    // request on it is answered too.
    void stand_in_keeps_the_connection_alive()
    {
        FakeStore store;
        QVERIFY(store.start());
        store.put_object("versions.json", "[]");
        const QByteArray request =
            get_request("/storage/v1/object/authenticated/firmware/versions.json",
                        "apikey: key\r\nAuthorization: Bearer token\r\n");
        // Both requests share one socket, so a store that closed it after the first answer would
        // leave a single entry and fail the size check.
        const QList<RawAnswer> answers = raw_gets(store.port(), {request, request});
        QCOMPARE(answers.size(), 2);
        for (const RawAnswer &answer : answers) {
            QCOMPARE(answer.status(), 200);
            QCOMPARE(answer.body, QByteArray("[]"));
            QVERIFY2(answer.head.contains("Connection: keep-alive"), answer.head);
            // Matches with or without a charset after the type, whereas the refusals above are
            // checked for the charset too.
            QVERIFY2(answer.head.contains("Content-Type: application/json"), answer.head);
        }
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestStoreFailure)
#include "test_store_failure.moc"
