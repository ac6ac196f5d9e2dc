// What a catalogue record may name in the store, and how its names become the address: no
// record can reach another bucket or another route of the store with the key and token.

#include "store/release_catalogue.h"
#include "store/release_manager.h"

#include <QJsonArray>
#include <QtTest>

// Checks the way from a catalogue record to a request address in three steps.
// release_names_are_plain judges a record's path and version, usable_records drops the records
// that fail, and object_address joins base, bucket and object name with each segment
// percent-encoded. The steps are tested separately on values built in memory, and nothing is sent
// over the network.
class TestStoreNames : public QObject {
    Q_OBJECT

private slots:
    void release_names_data()
    {
        // Columns of QJsonValue rather than QString, so that a row can hold a number or no value
        // at all.
        QTest::addColumn<QJsonValue>("path");
        QTest::addColumn<QJsonValue>("version");
        QTest::addColumn<bool>("plain");
        // Undefined marks a key to be left out of the record, which is not the same as a key
        // holding null.
        const QJsonValue none = QJsonValue::Undefined;
        QTest::newRow("as the maker writes them")
            << QJsonValue("releases/1.4.2") << QJsonValue("1.4.2") << true;
        QTest::newRow("a numeric version") << QJsonValue("releases/2") << QJsonValue(2) << true;
        // Only a segment that is exactly "." or ".." is refused; "1..4" and ".hidden" merely
        // contain dots and stay allowed.
        QTest::newRow("dots inside names")
            << QJsonValue("releases/1..4/.hidden") << QJsonValue("1.4.2-rc.1") << true;
        QTest::newRow("missing both") << none << none << true;
        QTest::newRow("path up a level")
            << QJsonValue("releases/../../other-bucket") << QJsonValue("1.4.2") << false;
        QTest::newRow("path of a dot") << QJsonValue("./releases") << QJsonValue("1.4.2") << false;
        QTest::newRow("path ending in ..")
            << QJsonValue("releases/..") << QJsonValue("1.4.2") << false;
        QTest::newRow("version of ..") << QJsonValue("releases") << QJsonValue("..") << false;
        QTest::newRow("version reaching up")
            << QJsonValue("releases") << QJsonValue("1/../../x") << false;
        // "%2e%2e" is ".." once percent-decoded, so it is refused in its encoded form too.
        QTest::newRow("encoded dots")
            << QJsonValue("releases/%2e%2e") << QJsonValue("1.4.2") << false;
        QTest::newRow("a query") << QJsonValue("releases/1.4.2?x=1") << QJsonValue("1.4.2")
                                 << false;
        QTest::newRow("a fragment in the version")
            << QJsonValue("releases") << QJsonValue("1.4#2") << false;
        QTest::newRow("a backslash")
            << QJsonValue("releases\\..\\x") << QJsonValue("1.4.2") << false;
        QTest::newRow("a line break")
            << QJsonValue("releases/1.4.2") << QJsonValue("1.4.2\n") << false;
        QTest::newRow("a C1 control")
            << QJsonValue(QString("releases/\u0085")) << QJsonValue("1.4.2") << false;
        QTest::newRow("DEL") << QJsonValue("releases/1.4.2") << QJsonValue(QString("1.4\u007f"))
                             << false;
    }

    void release_names()
    {
        QFETCH(QJsonValue, path);
        QFETCH(QJsonValue, version);
        QFETCH(bool, plain);
        QJsonObject record{{"channel", "stable"}};
        // With both values undefined the record holds just its channel, and that must still count
        // as plain.
        if (!path.isUndefined())
            record.insert("path", path);
        if (!version.isUndefined())
            record.insert("version", version);
        QCOMPARE(release_catalogue::release_names_are_plain(record), plain);
    }

    // A record that is not plain is never offered; the others are, in their order.
    void catalogue_keeps_the_plain_records_alone()
    {
        const QJsonObject good{{"version", "1.4.2"}, {"path", "releases/1.4.2"}};
        const QJsonObject newer{{"version", "1.5.0"}, {"path", "releases/1.5.0"}};
        // Carries the highest version of the three, so it would look like the newest release if it
        // were let through.
        const QJsonObject escaping{{"version", "9.9.9"}, {"path", "../private/9.9.9"}};
        const auto usable = [](const QJsonArray &records) {
            return release_catalogue::usable_records(QJsonDocument(records));
        };
        // The order of the input is kept, not sorted: `newer` stands before `good` because it was
        // given that way.
        QCOMPARE(usable({escaping, newer, good}), std::optional(QList<QJsonObject>{newer, good}));
        // When no record is left the result is nullopt, not an empty list, so callers have to test
        // for it.
        QCOMPARE(usable({escaping}), std::nullopt);
    }

    void object_addresses_data()
    {
        QTest::addColumn<QString>("bucket");
        QTest::addColumn<QString>("object_name");
        QTest::addColumn<QString>("address");
        const QString base = "http://127.0.0.1:9/storage/v1/object/authenticated/";
        QTest::newRow("as they are") << "firmware"
                                     << "releases/1.4.2/firmware-1.4.2.bin"
                                     << base + "firmware/releases/1.4.2/firmware-1.4.2.bin";
        // The slashes of the object name remain separators while reserved characters within a
        // segment are encoded: "a b?c#d%e\f.bin" becomes "a%20b%3Fc%23d%25e%5Cf.bin". Encoding '%'
        // as "%25" keeps a name that already looks encoded from being decoded into another one.
        QTest::newRow("each segment encoded")
            << "firm ware"
            << "releases/1.5.0+build/a b?c#d%e\\f.bin"
            << base + "firm%20ware/releases/1.5.0%2Bbuild/a%20b%3Fc%23d%25e%5Cf.bin";
        QTest::newRow("the catalogue")
            << "firmware"
            << "versions.json.minisig" << base + "firmware/versions.json.minisig";
    }

    void object_addresses()
    {
        QFETCH(QString, bucket);
        QFETCH(QString, object_name);
        QFETCH(QString, address);
        QCOMPARE(object_address("http://127.0.0.1:9", bucket, object_name), address);
        // The request goes where the address says, nothing decoded on the way.
        QCOMPARE(QUrl(address).toString(QUrl::FullyEncoded), address);
    }
};

QTEST_GUILESS_MAIN(TestStoreNames)
#include "test_store_names.moc"
