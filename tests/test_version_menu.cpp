/*
 * Tests how the window's version menu, status line and action buttons follow the outcome of a
 * catalogue fetch. Some tests post a finished result straight onto the window's message queue and
 * wait for it to drain, which isolates what the window does with it. Others point a Config at a
 * local fake store and let the window fetch by itself, at start and again when the update button
 * is pressed. Each window test builds its own fixture, so no selection or button state carries
 * over from one test to the next.
 */
#include "app/option_menu.h"
#include "app/recovery_tool_app.h"
#include "core/config.h"
#include "fake_store/fake_store.h"
#include "store/release_catalogue.h"
#include "support/window_fixture.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

// Lets a StoreFault be a column of test data, since addColumn and QFETCH carry values through Qt's
// meta-type system. The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(StoreFault)

namespace {

// Expected both as the shown text and as the menu's single choice, so it must match the window's
// English text to the character, dash included.
const QString OFFLINE = QStringLiteral("Offline — no versions found");

// The path is derived from the version, "1.4.2" giving "releases/1.4.2", so two records of one
// version share a path unless a test overwrites it.
QJsonObject release(const QString &version, const QString &channel)
{
    return {{"version", version}, {"channel", channel}, {"path", "releases/" + version}};
}

// The optional is filled even for an empty array, which keeps "a catalogue with no records"
// distinct from "no result at all".
std::optional<QJsonDocument> catalogue(const QJsonArray &records)
{
    return QJsonDocument(records);
}

// Takes the same route as a worker's result: posted to the queue, then applied while the wait
// runs. The outcome is returned, not checked here, because a QVERIFY inside a helper would leave
// only the helper; callers must wrap it in their own QVERIFY.
[[nodiscard]] bool deliver(RecoveryToolApp &window, std::optional<QJsonDocument> result)
{
    window.msg_queue->post(worker::VersionsLoaded{std::move(result)});
    return wait_for_drain(window);
}

// The order matters: the window selects the first record, so the beta is the expected default, and
// tests refer to the records by index 0 and 1.
const QJsonArray BETA_THEN_STABLE{release("1.5.0", "beta"), release("1.4.2", "stable")};

} // namespace

// Qt Test calls the private slots as tests; a slot whose name ends in _data supplies the rows for
// the slot of the same name without that ending.
class TestVersionMenu : public QObject {
    Q_OBJECT

private slots:
    void version_labels_data()
    {
        // The label is "v" and the version, with the channel in brackets unless it is stable,
        // empty or absent. A missing version becomes "?", so a nightly record without one reads
        // "v? (nightly)".
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("label");
        QTest::newRow("stable") << release("1.4.2", "stable") << "v1.4.2";
        QTest::newRow("beta") << release("1.5.0", "beta") << "v1.5.0 (beta)";
        QTest::newRow("no channel") << QJsonObject{{"version", "2.0"}} << "v2.0";
        QTest::newRow("empty channel") << release("2.1", "") << "v2.1";
        QTest::newRow("no version") << QJsonObject{{"channel", "stable"}} << "v?";
        QTest::newRow("no version, nightly")
            << QJsonObject{{"channel", "nightly"}} << "v? (nightly)";
    }

    void version_labels()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, label);
        QCOMPARE(release_catalogue::_version_label(record), label);
    }

    void usable_catalogue_fills_the_menu()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        QVERIFY(deliver(window, catalogue(BETA_THEN_STABLE)));

        // The menu keeps the catalogue's order and does not sort, and the first entry is
        // preselected even though it is a beta.
        QCOMPARE(window.version_menu->choices(), QStringList({"v1.5.0 (beta)", "v1.4.2"}));
        QCOMPARE(window.version_menu->shown_text(), QString("v1.5.0 (beta)"));
        QVERIFY(window.version_menu->isEnabled());
        QVERIFY(window.btn_recover->isEnabled());
        QVERIFY(window.btn_flash->isEnabled());
        QCOMPARE(window.lbl_status->text(), QString("Ready to flash v1.5.0 (beta)"));
        // The selection is the whole record, not just its label, so the path stays with it.
        QCOMPARE(window.latest_release, std::optional(BETA_THEN_STABLE[0].toObject()));
        QCOMPARE(window.available_versions.size(), 2);

        window.on_version_select("v1.4.2");
        QCOMPARE(window.latest_release, std::optional(BETA_THEN_STABLE[1].toObject()));
        QCOMPARE(window.lbl_status->text(), QString("Selected v1.4.2"));

        // A label that matches no record changes nothing: both the selected record and the status
        // line stay with v1.4.2.
        window.on_version_select("v9.9.9");
        QCOMPARE(window.latest_release, std::optional(BETA_THEN_STABLE[1].toObject()));
        QCOMPARE(window.lbl_status->text(), QString("Selected v1.4.2"));
    }

    // Selection looks a record up by its label, so two records with the same label are ambiguous;
    // the earlier one in the catalogue must win.
    void duplicate_labels_select_the_first_record()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        QJsonObject first = release("1.4.2", "stable");
        QJsonObject second = first;
        // Only the path differs, so both records are labelled "v1.4.2" and the path tells which
        // one was selected.
        second["path"] = "releases/1.4.2-rebuilt";
        QVERIFY(deliver(window, catalogue({release("1.5.0", "beta"), first, second})));

        window.on_version_select("v1.4.2");
        QCOMPARE(window.latest_release->value("path").toString(), QString("releases/1.4.2"));
    }

    void unusable_results_show_the_offline_state_data()
    {
        QTest::addColumn<std::optional<QJsonDocument>>("result");
        QTest::newRow("nothing") << std::optional<QJsonDocument>();
        QTest::newRow("empty array") << catalogue({});
        // The record itself is well formed, but the top level of a catalogue must be an array.
        QTest::newRow("object") << std::optional(QJsonDocument(release("1.0", "stable")));
        // One entry that is not an object spoils the whole catalogue; the good record before it is
        // not offered on its own.
        QTest::newRow("array holding a non-object")
            << catalogue({release("1.0", "stable"), QJsonValue("1.1")});
    }

    void unusable_results_show_the_offline_state()
    {
        QFETCH(std::optional<QJsonDocument>, result);
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        // A good catalogue comes first so that the checks below prove the bad result clears the
        // list and the selection, and does not merely find them empty from the start.
        QVERIFY(deliver(window, catalogue(BETA_THEN_STABLE)));

        QVERIFY(deliver(window, result));
        QCOMPARE(window.version_menu->choices(), QStringList{OFFLINE});
        QCOMPARE(window.version_menu->shown_text(), OFFLINE);
        QVERIFY(!window.version_menu->isEnabled());
        QCOMPARE(window.lbl_status->text(), QString("Could not fetch firmware versions."));
        QVERIFY(!window.latest_release);
        QVERIFY(window.available_versions.isEmpty());
        // Buttons enabled by the earlier catalogue are left as they were.
        QVERIFY(window.btn_recover->isEnabled());
        QVERIFY(window.btn_flash->isEnabled());
    }

    void catalogue_during_an_operation_keeps_the_buttons_disabled()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        // Set by hand before the delivery, to stand for a running operation. The menu may still
        // fill and be enabled, but enabling the buttons now would allow a second operation to
        // start.
        window.recovery_running = true;
        QVERIFY(deliver(window, catalogue(BETA_THEN_STABLE)));

        QCOMPARE(window.version_menu->shown_text(), QString("v1.5.0 (beta)"));
        QVERIFY(window.version_menu->isEnabled());
        QVERIFY(!window.btn_recover->isEnabled());
        QVERIFY(!window.btn_flash->isEnabled());
    }

    void results_apply_in_arrival_order()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        // Both results are queued before either is applied. The later one must replace the first,
        // not add to it; applied in reverse, the menu would end with the two older versions.
        window.msg_queue->post(worker::VersionsLoaded{catalogue(BETA_THEN_STABLE)});
        window.msg_queue->post(worker::VersionsLoaded{catalogue({release("2.0.0", "stable")})});
        QVERIFY(wait_for_drain(window));
        QCOMPARE(window.version_menu->choices(), QStringList{"v2.0.0"});
        QCOMPARE(window.lbl_status->text(), QString("Ready to flash v2.0.0"));
    }

    void fetches_from_the_store_at_start_and_on_refresh()
    {
        // Declared before the window fixture, so it is destroyed after it and can still answer
        // while the window exists.
        FakeStore store;
        QVERIFY(store.start());
        store.put_object("versions.json", QJsonDocument(BETA_THEN_STABLE).toJson());
        Config config;
        config.SUPABASE_URL = store.address();
        config.SUPABASE_KEY = "anon-key";
        config.FIRMWARE_TOKEN = "firmware-token";

        // The first fetch is already applied when the constructor returns, so the checks can
        // follow at once without waiting.
        WindowFixture fixture(config);
        RecoveryToolApp &window = fixture.window();
        QCOMPARE(window.version_menu->shown_text(), QString("v1.5.0 (beta)"));
        QCOMPARE(window.lbl_status->text(), QString("Ready to flash v1.5.0 (beta)"));
        // Unset bucket and catalogue name fall back to "firmware" and "versions.json".
        QCOMPARE(store.requested_paths(),
                 QStringList{"/storage/v1/object/authenticated/firmware/versions.json"});

        // Moves the selection off the default. The refreshed catalogue has no v1.4.2, so the
        // selection must then move to its first record.
        window.on_version_select("v1.4.2");
        store.put_object("versions.json",
                         QJsonDocument(QJsonArray{release("1.6.0", "beta")}).toJson());
        // The checks right after the click see the state in between, before the answer is applied:
        // the text changes and the menu is disabled, but the old choices stay until new ones
        // replace them.
        window.btn_check_update->click();
        QCOMPARE(window.version_menu->shown_text(), QString("Checking for updates..."));
        QVERIFY(!window.version_menu->isEnabled());
        QCOMPARE(window.version_menu->choices(), QStringList({"v1.5.0 (beta)", "v1.4.2"}));

        QVERIFY(wait_for_catalogue(window));
        QCOMPARE(window.version_menu->choices(), QStringList{"v1.6.0 (beta)"});
        QCOMPARE(window.latest_release->value("version").toString(), QString("1.6.0"));
    }

    // Only a store that does not answer at all is "Offline".
    void unreachable_store_is_offline()
    {
        // Listening and then closing yields a local port number where nothing answers any more.
        // The number has to be read before the close, and the close has to come before the window
        // is built, as that already fetches.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        Config config;
        config.SUPABASE_URL = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        config.SUPABASE_KEY = "anon-key";
        config.FIRMWARE_TOKEN = "firmware-token";
        closed.close();

        WindowFixture fixture(config);
        QCOMPARE(fixture.window().version_menu->shown_text(), OFFLINE);
        QCOMPARE(fixture.window().lbl_status->text(),
                 QString("Could not fetch firmware versions."));
        // The update button stays usable, so the user can try again once the store is reachable.
        QVERIFY(fixture.window().btn_check_update->isEnabled());
    }

    // A store that answered says what happened, in the menu's few words and in the status line
    // with who can fix it; and once it is fixed, ↻ Refresh brings the versions.
    void store_refusals_are_not_offline_data()
    {
        // A default StoreFault has status 0, which the test takes as "no fault": the store then
        // answers normally and the row's changed setting causes the failure.
        QTest::addColumn<StoreFault>("fault");
        // The setting changed for the case: a store setting, or why the settings file could not
        // be read.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("status");
        // Begins the status text in each row; what follows names the cause and who can act on it.
        const QString lead = QStringLiteral("Could not fetch firmware versions. ");
        const QString tell_the_maker =
            QStringLiteral("Tell the maker: the store's files or its access policy need fixing.");
        QTest::newRow("token expired")
            << refusal_fault(StoreRefusal::TokenExpired) << QString() << QString()
            << "Token refused — no versions"
            << lead + "The store refused the firmware token (FIRMWARE_TOKEN): it has expired or "
                      "is not valid. It said: “\"exp\" claim timestamp check failed”. Ask the "
                      "maker for a new token.";
        // The fake store is set up to accept "anon-key", so this other value is refused without a
        // planted fault.
        QTest::newRow("API key refused")
            << StoreFault{} << "SUPABASE_KEY"
            << "forged"
            << "Key refused — no versions"
            << lead + "The store refused the API key (SUPABASE_KEY). It said: “Invalid API "
                      "key”. Ask the maker for the right key.";
        QTest::newRow("bucket missing")
            << StoreFault{} << "SUPABASE_BUCKET"
            << "nobucket"
            << "No bucket — no versions"
            << lead +
                   "The store has no bucket named nobucket (SUPABASE_BUCKET). It said: "
                   "“Bucket not found”. " +
                   tell_the_maker;
        QTest::newRow("catalogue missing or not readable")
            << refusal_fault(StoreRefusal::ObjectMissing) << QString() << QString()
            << "No catalogue — no versions"
            << lead +
                   "The store has no versions.json, or this token may not read it. It said: "
                   "“Object not found”. " +
                   tell_the_maker;
        QTest::newRow("request refused")
            << refusal_fault(StoreRefusal::NoAuthorizationHeader) << QString() << QString()
            << "Refused — no versions"
            << lead + "The store refused the request (HTTP 400). It said: “headers must have "
                      "required property 'authorization'”. Tell the maker.";
        // The status code decides the advice: a 500 is the store's own trouble and suggests trying
        // later, while the 400 above sends the user to the maker.
        QTest::newRow("store's own failure")
            << refusal_fault(StoreRefusal::DatabaseDown) << QString() << QString()
            << "Store failed — no versions"
            << lead + "The store failed on its side (HTTP 500). It said: “Internal Server "
                      "Error”. Try again later.";
        // The fault here is a successful answer with an empty array. Fetched from a store it reads
        // "Bad catalogue", whereas the same array posted straight to the queue shows the offline
        // text.
        QTest::newRow("not a catalogue")
            << StoreFault{.status = 200, .body = "[]"} << QString() << QString()
            << "Bad catalogue — no versions"
            << lead + "The store's versions.json is not a firmware catalogue. Tell the maker.";
        QTest::newRow("empty token")
            << StoreFault{} << "FIRMWARE_TOKEN"
            << ""
            << "Not set up — no versions"
            << lead + "FIRMWARE_TOKEN is not set. Set it in " + Config::settings_file_path() +
                   " or in the environment.";
        // The value is the reason for the failed read, and the status line repeats it after the
        // file's path.
        QTest::newRow("settings file unreadable")
            << StoreFault{} << "settings_file_unreadable"
            << "Is a directory"
            << "Settings unreadable"
            << lead + "The settings file " + Config::settings_file_path() +
                   " could not be read: Is a directory. Let this user read it, or set the store "
                   "settings in the environment.";
        QTest::newRow("no address") << StoreFault{} << "SUPABASE_URL"
                                    << ""
                                    << "Not set up — no versions"
                                    << lead + "SUPABASE_URL is not set. Set it in " +
                                           Config::settings_file_path() + " or in the environment.";
    }

    void store_refusals_are_not_offline()
    {
        QFETCH(StoreFault, fault);
        QFETCH(QString, setting);
        QFETCH(QString, value);
        QFETCH(QString, menu);
        QFETCH(QString, status);
        FakeStoreOptions options;
        options.api_key = "anon-key";
        FakeStore store(options);
        QVERIFY(store.start());
        store.put_object("versions.json", QJsonDocument(BETA_THEN_STABLE).toJson());
        if (fault.status != 0)
            store.set_fault("versions.json", fault);
        Config config;
        config.SUPABASE_URL = store.address();
        config.SUPABASE_KEY = "anon-key";
        config.FIRMWARE_TOKEN = "firmware-token";
        // Maps the names used in the "setting" column to the fields of config. A name without an
        // entry here would yield a null pointer that is then dereferenced, so a row with a new
        // setting needs its entry too. The change must be made before the fixture receives the
        // config.
        const QHash<QString, QString *> settings{
            {"SUPABASE_URL", &config.SUPABASE_URL},
            {"SUPABASE_KEY", &config.SUPABASE_KEY},
            {"FIRMWARE_TOKEN", &config.FIRMWARE_TOKEN},
            {"SUPABASE_BUCKET", &config.SUPABASE_BUCKET},
            {"settings_file_unreadable", &config.settings_file_unreadable}};
        if (!setting.isEmpty())
            *settings.value(setting) = value;

        WindowFixture fixture(config);
        RecoveryToolApp &window = fixture.window();
        QCOMPARE(window.version_menu->shown_text(), menu);
        QCOMPARE(window.lbl_status->text(), status);
        QVERIFY(!window.version_menu->isEnabled());
        QVERIFY(!window.btn_recover->isEnabled());
        // A setting found missing is told before anything is asked of the store.
        if (menu.startsWith("Not set up") || menu.startsWith("Settings"))
            QCOMPARE(store.requested_paths(), QStringList());

        // The store put right, one press of ↻ Refresh brings the versions.
        QVERIFY(window.btn_check_update->isEnabled());
        // Only a fault planted in the store can be lifted while the window runs; rows that changed
        // a setting would need a window built with another Config, so they stop here.
        if (setting.isEmpty()) {
            // An empty fault lets the store serve the stored catalogue again.
            store.set_fault("versions.json", {});
            window.btn_check_update->click();
            QVERIFY(wait_for_catalogue(window));
            QCOMPARE(window.version_menu->shown_text(), QString("v1.5.0 (beta)"));
            QVERIFY(window.btn_recover->isEnabled());
        }
    }

    void unverified_catalogue_is_not_offline()
    {
        FakeStore store;
        QVERIFY(store.start());
        // A catalogue the store serves without the signature the maker's key asks for.
        store.put_object("versions.json", QJsonDocument(BETA_THEN_STABLE).toJson());
        Config config;
        config.SUPABASE_URL = store.address();
        config.SUPABASE_KEY = "anon-key";
        config.FIRMWARE_TOKEN = "firmware-token";
        // Laid out like a minisign public key: a two-letter algorithm tag, an eight-byte key id
        // and a 32-byte key, 42 bytes in all, or 56 characters of base64. The other tests leave
        // this setting unset, and their unsigned catalogues are accepted.
        config.RELEASE_PUBLIC_KEY =
            QString::fromLatin1(("Ed" + QByteArray(8, 'i') + QByteArray(32, 'k')).toBase64());

        WindowFixture fixture(config);
        RecoveryToolApp &window = fixture.window();
        QCOMPARE(window.version_menu->shown_text(), QString("Not verified — no versions offered"));
        QVERIFY(!window.version_menu->isEnabled());
        QCOMPARE(window.lbl_status->text(),
                 QString("Could not verify that the firmware releases are the maker's, so none "
                         "are offered. Tell the maker."));
        QVERIFY(window.available_versions.isEmpty());
        QVERIFY(!window.btn_recover->isEnabled());
        QVERIFY(!window.btn_flash->isEnabled());
        // The last request is for the catalogue's name with ".minisig" added, which shows that the
        // signature was looked for before the versions were withheld.
        QCOMPARE(store.requested_paths().last(),
                 QString("/storage/v1/object/authenticated/firmware/versions.json.minisig"));
    }
};

// Supplies a main that creates the application object the widgets need before running the slots.
// The .moc include after it is required because the Q_OBJECT class is defined in a source file,
// not a header.
QTEST_MAIN(TestVersionMenu)
#include "test_version_menu.moc"
