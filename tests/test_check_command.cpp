/*
 * Runs the check command inside the test process through run_program, with a fake esptool, a fake
 * store and a made-up port list, and examines its text report, JSON report and exit status. A case
 * sets up the parts it needs and calls check(), which returns the results as a CheckRun. The cases
 * share the environment, the settings file beside the test program and two board flags, so init()
 * puts all of these back first. A store has to be started before the settings are written, since
 * they contain its address.
 */
#include "cli/command_line.h"
#include "cli/program.h"
#include "device/esptool_check.h"
#include "fake_store/fake_store.h"
#include "support/fake_esptool.h"
#include "support/test_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// "kestova-flash check" in the set-ups a new owner or a maker meets: what it reports, that it
// never shows a secret, and whether it lets a flash go ahead.
namespace {

// init() clears these names and check() takes them out again after a run, so a setting that is
// loaded from a file but absent from this list would carry over into later cases.
const QStringList SETTING_NAMES{"SUPABASE_URL",    "SUPABASE_KEY",  "FIRMWARE_TOKEN",
                                "SUPABASE_BUCKET", "VERSIONS_FILE", "RELEASE_PUBLIC_KEY"};
const QByteArray SECRET_KEY = "anon-key-that-must-never-be-shown";
const QByteArray SECRET_TOKEN = "download-token-that-must-never-be-shown";

struct CheckRun {
    int exit_status = -1;
    QString out;
    QJsonObject json;
};

// The base directory's settings file: this test program's folder is its base directory.
QString settings_path()
{
    // applicationDirPath() needs the application object, so the path is worked out at each call; a
    // constant like the names above would be built before main() has created that object.
    return QDir(QCoreApplication::applicationDirPath()).filePath(".env");
}

void remove_settings_file()
{
    // Two calls because a case may leave either a file or a folder at this path: QFile::remove
    // does not take a folder away, and removeRecursively does. With nothing there, neither call
    // changes anything.
    QFile::remove(settings_path());
    QDir(settings_path()).removeRecursively();
}

QJsonObject setting(const QJsonObject &json, const QString &name)
{
    for (const QJsonValue &entry : json["settings"].toArray()) {
        if (entry["name"].toString() == name)
            return entry.toObject();
    }
    // An unknown name gives an empty object, whose fields then read as false, 0 or empty text.
    return {};
}

} // namespace

class TestCheckCommand : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Each case starts with no settings anywhere: loading a settings file fills the
        // environment, which would carry over into the next case.
        for (const QString &name : SETTING_NAMES)
            qunsetenv(name.toLatin1().constData());
        remove_settings_file();
        // One test object serves all the cases, and all_good changes both flags on its way, so
        // without this reset a later case could start with a missing or closed board.
        no_board = false;
        board_may_be_opened = true;
    }

    // Qt Test calls this after a failed case as well, so the settings file and the fakes do not
    // outlast the case that made them.
    void cleanup()
    {
        remove_settings_file();
        tool.reset();
        store.reset();
    }

    void without_settings_file()
    {
        tool = std::make_unique<FakeEsptool>();
        const CheckRun run = check();
        QCOMPARE(run.exit_status, EXIT_FAILED);
        QVERIFY2(run.out.contains(QDir::toNativeSeparators(settings_path()) + " (missing)"),
                 qPrintable(run.out));
        QVERIFY2(run.out.contains("Store:                not asked: SUPABASE_URL is not set."),
                 qPrintable(run.out));
        QVERIFY(run.out.contains("- Could not fetch firmware versions. SUPABASE_URL is not set."));
        QCOMPARE(run.json["settings_file"].toObject()["state"].toString(), "missing");
        QCOMPARE(setting(run.json, "SUPABASE_URL")["set"].toBool(), false);
        // The bucket has a default, so it is reported with a value although nothing set it. The
        // store address has none, and that is what stops the flash here.
        QCOMPARE(setting(run.json, "SUPABASE_BUCKET")["source"].toString(), "default");
        QCOMPARE(setting(run.json, "SUPABASE_BUCKET")["value"].toString(), "firmware");
        QCOMPARE(run.json["store"]["state"].toString(), "not_configured");
        QCOMPARE(run.json["store"]["failure"].toString(), "setting-missing");
        QCOMPARE(run.json["ready"].toBool(), false);
    }

    // A settings file this user cannot read is named as such, not as settings left unset. Root
    // (as CI runs) reads any file whatever its mode, so a folder in the file's place stands for
    // it there; elsewhere a file without read permission is checked as well.
    void unreadable_settings_file()
    {
        tool = std::make_unique<FakeEsptool>();
        // mkdir fails if anything already exists at the path, so this relies on init() having
        // emptied it.
        QVERIFY(QDir().mkdir(settings_path()));
        CheckRun run = check();
        QCOMPARE(run.exit_status, EXIT_FAILED);
        QCOMPARE(run.json["settings_file"].toObject()["state"].toString(), "unreadable");
        // The wording of the reason is not fixed here: it must not be empty, and the text report
        // must give the same words as the JSON.
        const QString reason = run.json["settings_file"].toObject()["reason"].toString();
        QVERIFY(!reason.isEmpty());
        QVERIFY2(run.out.contains("(cannot be read: " + reason + ")"), qPrintable(run.out));
        QVERIFY2(run.out.contains("- Could not fetch firmware versions. The settings file " +
                                  QDir::toNativeSeparators(settings_path()) + " could not be read"),
                 qPrintable(run.out));
        QCOMPARE(run.json["store"].toObject()["failure"].toString(), "settings-unreadable");
        // The folder has to go before a file can be written under the same name.
        remove_settings_file();

#ifdef Q_OS_UNIX
        if (::geteuid() == 0)
            return;
        QVERIFY(write_file(settings_path(), "SUPABASE_URL=http://127.0.0.1:9\n"));
        // Leaves the owner write permission without read. The file does hold a SUPABASE_URL line,
        // yet the setting must show as not set below, because the content cannot be reached.
        QVERIFY(QFile::setPermissions(settings_path(), QFileDevice::WriteOwner));
        run = check();
        QCOMPARE(run.json["settings_file"].toObject()["state"].toString(), "unreadable");
        QVERIFY(run.out.contains("could not be read"));
        QCOMPARE(setting(run.json, "SUPABASE_URL")["set"].toBool(), false);
#endif
    }

    void without_esptool()
    {
        const ToolFolderOnPath empty_path;
        empty_path.remove_tool();
        const CheckRun run = check();
        QCOMPARE(run.exit_status, EXIT_FAILED);
        QVERIFY(run.out.contains("esptool:              not found"));
        QVERIFY(run.out.contains("- " + esptool_unfit_message(EsptoolUnfit::NotFound)));
        QCOMPARE(run.json["esptool"]["found"].toBool(), false);
        QCOMPARE(run.json["esptool"]["fit"].toBool(), false);
    }

    // Debian's own esptool package is version 4, which refuses the program's commands.
    void esptool_4()
    {
        SKIP_WITHOUT_SHELL();
        const ToolFolderOnPath folder;
        // The script prints a banner line and then the bare number, whatever arguments it gets;
        // the report must come down to 4.8.1.
        QVERIFY(folder.install_script("echo 'esptool.py v4.8.1'\necho 4.8.1\n"));
        const CheckRun run = check();
        QCOMPARE(run.exit_status, EXIT_FAILED);
        QVERIFY2(run.out.contains(
                     "esptool:              " + QDir::toNativeSeparators(folder.tool_path()) +
                     ", version 4.8.1, not bundled"),
                 qPrintable(run.out));
        QVERIFY(run.out.contains("- " + esptool_unfit_message(EsptoolUnfit::OlderThan5)));
        QCOMPARE(run.json["esptool"]["version"].toString(), "4.8.1");
        QCOMPARE(run.json["esptool"]["fit"].toBool(), false);
    }

    void store_refuses_the_token()
    {
        tool = std::make_unique<FakeEsptool>();
        // The store knows another token than the settings carry, so the refusal comes from the
        // store itself and counts as "failed", not as "not_configured".
        start_store("the-token-the-store-knows");
        write_settings(SECRET_TOKEN);
        const CheckRun run = check();
        QCOMPARE(run.exit_status, EXIT_FAILED);
        QCOMPARE(run.json["store"]["state"].toString(), "failed");
        QCOMPARE(run.json["store"]["failure"].toString(), "token-refused");
        QVERIFY2(run.out.contains("- Could not fetch firmware versions. The store refused the "
                                  "firmware token (FIRMWARE_TOKEN)"),
                 qPrintable(run.out));
        QVERIFY(!run.out.contains(SECRET_TOKEN));
    }

    // Every part in place: the settings read from the file, esptool 5, the catalogue, a board
    // this user may open. The secrets show only as their length and fingerprint.
    void all_good()
    {
        tool = std::make_unique<FakeEsptool>();
        start_store(SECRET_TOKEN);
        write_settings(SECRET_TOKEN);
        const CheckRun run = check();
        QVERIFY2(run.exit_status == EXIT_SUCCEEDED, qPrintable(run.out));
        QVERIFY2(run.out.endsWith("\nA flash could go ahead.\n"), qPrintable(run.out));
        QVERIFY(run.out.contains(QDir::toNativeSeparators(settings_path()) + " (read)"));
        QVERIFY(run.out.contains("  SUPABASE_URL:       " + store->address() + " (from .env)"));
        // SHA-256 of the token begins so.
        const QString fingerprint = QString::fromLatin1(
            QCryptographicHash::hash(SECRET_TOKEN, QCryptographicHash::Sha256).toHex().left(8));
        // The fingerprint is the first 8 hex digits, or 4 bytes, of the hash: enough to compare
        // two tokens without showing either. The length is the 39 characters of SECRET_TOKEN.
        QVERIFY2(run.out.contains(QString("  FIRMWARE_TOKEN:     set, %1 characters, fingerprint "
                                          "%2 (from .env)")
                                      .arg(SECRET_TOKEN.size())
                                      .arg(fingerprint)),
                 qPrintable(run.out));
        QVERIFY(run.out.contains("Store:                2 releases offered, the default v1.5.0 "
                                 "(beta)"));
        // A release key that is not set leaves the signature unchecked but does not stop a flash:
        // the exit status is still success and the list of problems is empty.
        QVERIFY(run.out.contains("Signature:            not checked: RELEASE_PUBLIC_KEY is not "
                                 "set"));
        QVERIFY(run.out.contains("version 5.3.1, not bundled"));
        QVERIFY(run.out.contains("kestova one (" + board_device() + ") - the board"));
        for (const QString &shown :
             {run.out, QString::fromUtf8(QJsonDocument(run.json).toJson())}) {
            QVERIFY(!shown.contains(SECRET_KEY));
            QVERIFY(!shown.contains(SECRET_TOKEN));
        }

        QCOMPARE(run.json["ready"].toBool(), true);
        QCOMPARE(run.json["problems"].toArray(), QJsonArray());
        QCOMPARE(setting(run.json, "FIRMWARE_TOKEN")["length"].toInt(), int(SECRET_TOKEN.size()));
        QCOMPARE(setting(run.json, "FIRMWARE_TOKEN")["fingerprint"].toString(), fingerprint);
        // A plain setting such as the bucket carries a value field; a secret has its length and
        // fingerprint instead.
        QVERIFY(!setting(run.json, "FIRMWARE_TOKEN").contains("value"));
        QCOMPARE(setting(run.json, "SUPABASE_KEY")["source"].toString(), "env_file");
        QCOMPARE(run.json["store"]["releases"].toInt(), 2);
        QCOMPARE(run.json["store"]["signature"].toString(), "not_checked");
        QCOMPARE(run.json["esptool"]["version"].toString(), "5.3.1");
        QCOMPARE(run.json["esptool"]["bundled"].toBool(), false);
        const QJsonObject port = run.json["ports"].toArray().first().toObject();
        QCOMPARE(port["device"].toString(), board_device());
        QCOMPARE(port["board"].toBool(), true);
#ifdef Q_OS_LINUX
        QCOMPARE(port["may_open"].toBool(), true);
        QVERIFY(run.json["access_rule"].toObject().contains("installed"));
#endif

        // The environment wins over the file, and says so.
        qputenv("SUPABASE_BUCKET", "firmware");
        // The value equals the default, so the store is asked for the same bucket and the source
        // is what changes. As the variable was set before check() started, check() leaves it in
        // place for the rest of the case.
        QCOMPARE(setting(check().json, "SUPABASE_BUCKET")["source"].toString(), "environment");

#ifdef Q_OS_LINUX
        // A board this user may not open stops it, with the advice for that.
        board_may_be_opened = false;
        // Store, settings and tool are the same as in the run before; the answer about permission
        // alone has changed, so the failure must come from it.
        const CheckRun closed = check();
        QCOMPARE(closed.exit_status, EXIT_FAILED);
        QVERIFY(closed.out.contains("- the board, this user may not open it"));
        QVERIFY(closed.out.contains("\n- You may not open this port"));
        QCOMPARE(closed.json["ports"].toArray().first()["may_open"].toBool(), false);
        // Put back so that the run below fails for the missing board and not for its permission.
        board_may_be_opened = true;
#endif

        // Without a board plugged in, a flash cannot go ahead.
        no_board = true;
        const CheckRun unplugged = check();
        QCOMPARE(unplugged.exit_status, EXIT_FAILED);
        QVERIFY(unplugged.out.contains("- No kestova one board is plugged in."));
    }

private:
    QString board_device() const
    {
#ifdef Q_OS_WIN
        return "COM7";
#else
        return "/dev/ttyACM-check";
#endif
    }

    // Runs the command twice, as text and as JSON, with a board on a node of the test's own.
    CheckRun check()
    {
        const PortSource ports = [this] {
            if (no_board)
                return QList<PortDescription>();
            return QList<PortDescription>{
                PortDescription{.device_name = board_device(),
                                .description = "USB JTAG/serial debug unit",
                                .vendor_id = 0x303A,
                                .product_id = 0x1001}};
        };
        // What the command's loading of the settings file puts in the environment is taken out
        // again, as a new process would start without it.
        QStringList preset;
        // Notes what the case itself has set, such as SUPABASE_BUCKET late in all_good, so that
        // the clearing after a run removes what the command loaded and nothing else.
        for (const QString &name : SETTING_NAMES) {
            if (qEnvironmentVariableIsSet(name.toLatin1().constData()))
                preset.append(name);
        }
        const auto run = [&](const QStringList &arguments, QString &text) {
            QString err;
            QTextStream out(&text);
            QTextStream err_stream(&err);
            ProgramContext context{.out = out, .err = err_stream, .port_source = ports};
            context.may_open_port = [this](const QString &) -> std::optional<bool> {
#ifdef Q_OS_LINUX
                return board_may_be_opened;
#else
                // An empty optional means there is no answer about permission on this platform;
                // the checks that depend on one are compiled for Linux only.
                return std::nullopt;
#endif
            };
            const int status =
                run_program(QStringList{"kestova-flash", "check"} + arguments, context);
            out.flush();
            // Without this the text run would leave SUPABASE_KEY set, and the JSON run would find
            // it in the environment and not report the "env_file" source that all_good expects.
            for (const QString &name : SETTING_NAMES) {
                if (!preset.contains(name))
                    qunsetenv(name.toLatin1().constData());
            }
            return status;
        };
        CheckRun result;
        result.exit_status = run({}, result.out);
        QString json_text;
        const int json_status = run({"--json"}, json_text);
        result.json = QJsonDocument::fromJson(json_text.toUtf8()).object();
        // Both forms agree on whether a flash could go ahead.
        [&] {
            // The test macros leave the enclosing function with a bare return, which does not
            // compile in a function returning a CheckRun, hence the lambda without a result. A
            // failure here is recorded, but check() still returns and the case goes on to its own
            // checks.
            QVERIFY2(!result.json.isEmpty(), qPrintable(json_text));
            QCOMPARE(json_status, result.exit_status);
            QCOMPARE(result.json["ready"].toBool(), result.exit_status == EXIT_SUCCEEDED);
        }();
        return result;
    }

    void start_store(const QByteArray &token)
    {
        FakeStoreOptions options;
        options.token = token;
        store = std::make_unique<FakeStore>(options);
        QVERIFY(store->start());
        // all_good expects "2 releases offered" and 1.5.0 as the default, so a change to these
        // entries needs a change there too.
        const QJsonArray catalogue{
            QJsonObject{{"version", "1.5.0"}, {"channel", "beta"}, {"path", "releases/1.5.0"}},
            QJsonObject{{"version", "1.4.2"}, {"channel", "stable"}, {"path", "releases/1.4.2"}},
        };
        // Stored under the name the command asks for when VERSIONS_FILE is not set, as in the
        // cases that use this store.
        store->put_object("versions.json", QJsonDocument(catalogue).toJson());
    }

    void write_settings(const QByteArray &token)
    {
        // Leaves out SUPABASE_BUCKET, VERSIONS_FILE and RELEASE_PUBLIC_KEY, so the command works
        // with its defaults and without a signature check. The store pointer must already be
        // filled by start_store().
        QVERIFY(write_file(settings_path(), "SUPABASE_URL=" + store->address().toUtf8() +
                                                "\nSUPABASE_KEY=" + SECRET_KEY +
                                                "\nFIRMWARE_TOKEN=" + token + "\n"));
    }

    bool board_may_be_opened = true;
    std::unique_ptr<FakeEsptool> tool;
    std::unique_ptr<FakeStore> store;
    bool no_board = false;
};

// No window is involved, so an application object without a GUI is enough; settings_path() depends
// on it for the program's folder.
QTEST_GUILESS_MAIN(TestCheckCommand)
#include "test_check_command.moc"
