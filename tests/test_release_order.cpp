// Versions ordered as releases are, and a board's running version against the catalogue.
#include "store/release_order.h"

#include <QtTest>

// Lets the kind be a column of the table below: addColumn and QFETCH carry values by their
// metatype.
Q_DECLARE_METATYPE(CatalogueStanding::Kind)

namespace {

// A catalogue record with the path derived from the version: release("1.4.2") is on the stable
// channel at releases/1.4.2.
QJsonObject release(const QString &version, const QString &channel = QStringLiteral("stable"))
{
    return {{"version", version}, {"channel", channel}, {"path", "releases/" + version}};
}

// -1, 0 or 1, for the table.
int sign(std::weak_ordering order)
{
    // A std::weak_ordering is no number and compares only with a literal 0. As an int it fits the
    // table, and its negation is the answer expected for the swapped pair.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

class TestReleaseOrder : public QObject {
    Q_OBJECT

private slots:
    void versions_order_as_releases_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("order");
        QTest::newRow("same") << "1.5.0"
                              << "1.5.0" << 0;
        QTest::newRow("a leading v does not count") << "v1.5.0"
                                                    << "1.5.0" << 0;
        QTest::newRow("a capital V neither") << "V1.4.2"
                                             << "v1.4.2" << 0;
        // As text, "1.4.10" would come before "1.4.2"; as numbers, 2 is less than 10.
        QTest::newRow("patch") << "1.4.2"
                               << "1.4.10" << -1;
        QTest::newRow("numbers, not text: 1.10 after 1.9") << "1.10.0"
                                                           << "1.9.0" << 1;
        // The first part that differs decides: 2 against 1 settles it, and the 99s are not
        // weighed.
        QTest::newRow("major wins over minor") << "2.0.0"
                                               << "1.99.99" << 1;
        QTest::newRow("a missing part is 0") << "1.5"
                                             << "1.5.0" << 0;
        QTest::newRow("a missing part is less than 1") << "1.5"
                                                       << "1.5.1" << -1;
        QTest::newRow("leading zeros") << "1.05.0"
                                       << "1.5.0" << 0;
        // The right part is 2^64 - 1, the largest an unsigned 64-bit integer holds, and the left
        // is ten times 2^64. Arithmetic that wrapped would turn the left into 0 and reverse the
        // order, so the parts have to be compared without such a limit.
        QTest::newRow("numbers longer than 64 bits") << "1.184467440737095516160"
                                                     << "1.18446744073709551615" << 1;
        QTest::newRow("a pre-release before its release") << "1.5.0-beta.1"
                                                          << "1.5.0" << -1;
        QTest::newRow("a pre-release after the release before") << "1.5.0-rc.1"
                                                                << "1.4.2" << 1;
        // The word beta ties, then 10 against 9 decides as numbers; text would put "10" first.
        QTest::newRow("pre-release numbers as numbers") << "1.5.0-beta.10"
                                                        << "1.5.0-beta.9" << 1;
        QTest::newRow("pre-release words as text") << "1.5.0-alpha"
                                                   << "1.5.0-beta" << -1;
        QTest::newRow("pre-release numbers before words") << "1.5.0-1"
                                                          << "1.5.0-alpha" << -1;
        QTest::newRow("more pre-release identifiers after fewer") << "1.5.0-beta.1"
                                                                  << "1.5.0-beta" << 1;
        QTest::newRow("build metadata does not count") << "1.5.0+20241210"
                                                       << "1.5.0" << 0;
        // Words rank after numbers in the main parts too, so x comes after 99, however large the
        // number.
        QTest::newRow("a word part after every number") << "1.x"
                                                        << "1.99" << 1;
    }

    void versions_order_as_releases()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, order);
        QCOMPARE(sign(compare_versions(left, right)), order);
        // The other way round, the other way round.
        QCOMPARE(sign(compare_versions(right, left)), -order);
    }

    void standing_against_the_catalogue_data()
    {
        using Kind = CatalogueStanding::Kind;
        // In the rows below at most one of newer_label and newest_version is filled: the label
        // when the catalogue holds something newer, the version when the board already runs the
        // newest.
        QTest::addColumn<QString>("running");
        QTest::addColumn<QList<QJsonObject>>("catalogue");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("newer_label");
        QTest::addColumn<QString>("newest_version");

        // 1.5.0 is listed twice, as beta first and as stable last. The two tie as versions, and
        // the expected label "v1.5.0 (beta)" shows that the one listed first is named.
        const QList<QJsonObject> beta_first{release("1.5.0", "beta"), release("1.4.2"),
                                            release("1.5.0")};
        QTest::newRow("an older release: the newest is named by its label")
            << "1.4.2" << beta_first << Kind::Older << "v1.5.0 (beta)"
            << "";
        // The running version matches despite its v, and newest_version comes back as the
        // catalogue writes it, without one.
        QTest::newRow("the newest, named with a v") << "v1.5.0" << beta_first << Kind::Newest << ""
                                                    << "1.5.0";
        // The newest stands in the middle, so neither the first nor the last record may be taken
        // for it. A stable release's label carries no channel.
        QTest::newRow("the catalogue in any order")
            << "1.4.2" << QList<QJsonObject>{release("1.4.2"), release("1.10.0"), release("1.9.0")}
            << Kind::Older << "v1.10.0"
            << "";
        // 1.4.9 falls between the listed 1.4.2 and 1.5.0. The kind tells that it is not listed,
        // while the label still offers the newer release.
        QTest::newRow("not listed, older than the newest")
            << "1.4.9" << beta_first << Kind::NotInCatalogue << "v1.5.0 (beta)"
            << "";
        QTest::newRow("not listed, newer than all")
            << "2.0.0" << beta_first << Kind::NotInCatalogue << ""
            << "";
        // 1.5.0-rc.1 sorts before 1.5.0, so that release is offered as newer, though their main
        // parts are equal.
        QTest::newRow("a pre-release of the newest is older")
            << "1.5.0-rc.1" << beta_first << Kind::NotInCatalogue << "v1.5.0 (beta)"
            << "";
        QTest::newRow("records without a version are passed over")
            << "1.4.2" << QList<QJsonObject>{QJsonObject{{"channel", "stable"}}, release("1.4.2")}
            << Kind::Newest << ""
            << "1.4.2";
    }

    void standing_against_the_catalogue()
    {
        QFETCH(QString, running);
        QFETCH(QList<QJsonObject>, catalogue);
        QFETCH(CatalogueStanding::Kind, kind);
        QFETCH(QString, newer_label);
        QFETCH(QString, newest_version);
        const CatalogueStanding standing = catalogue_standing(running, catalogue);
        QCOMPARE(standing.kind, kind);
        // The running version is handed back as it was given: "v1.5.0" keeps its v.
        QCOMPARE(standing.running, running);
        QCOMPARE(standing.newer_label, newer_label);
        QCOMPARE(standing.newest_version, newest_version);
    }
};

// No application object is made; the functions tested here work on plain values, without an event
// loop or widgets.
QTEST_APPLESS_MAIN(TestReleaseOrder)
#include "test_release_order.moc"
