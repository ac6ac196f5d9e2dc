// The store's key and token go to the store and nowhere else: not to standard output or error,
// the log, a dialog, the flashing tool's arguments or environment, a saved log, nor any file the
// program leaves in the temporary folder or its base directory.

#include "app/option_menu.h"
#include "app/recovery_tool_app.h"
#include "app/terminal_console.h"
#include "core/paths.h"
#include "core/release_files.h"
#include "device/esptool_check.h"
#include "fake_store/fake_store.h"
#include "release_images/release_images.h"
#include "support/dialog_closer.h"
#include "support/fake_esptool.h"
#include "support/stdout_capture.h"
#include "support/test_tmpdir.h"
#include "support/window_fixture.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Made up at run time, so that the test program itself, which lies in the base directory that
// is searched, holds neither.
QByteArray made_up_secret(const char *kind)
{
    return QByteArray(kind) + '-' + QByteArray::number(QRandomGenerator::global()->generate(), 16) +
           "-SECRET";
}

const QByteArray API_KEY = made_up_secret("key");
const QByteArray TOKEN = made_up_secret("token");
const QString VERSION = QStringLiteral("1.4.2");

const char *const STORE_VARIABLES[] = {"SUPABASE_URL", "SUPABASE_KEY", "FIRMWARE_TOKEN"};

QByteArray read_file(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each file below `folder` and its contents.
QList<QPair<QString, QByteArray>> files_below(const QString &folder)
{
    QList<QPair<QString, QByteArray>> files;
    QDirIterator found(folder, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        files.append({path, read_file(path)});
    }
    return files;
}

} // namespace

class TestSecrets : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        temp_root = std::make_unique<TestTmpdir>();
        QVERIFY(temp_root->isValid());

        // The store turns away any request without both secrets, so an operation that
        // succeeds has sent them where they belong.
        FakeStoreOptions options;
        options.api_key = API_KEY;
        options.token = TOKEN;
        store = std::make_unique<FakeStore>(options);
        QVERIFY(store->start());
        const QJsonObject release{{"version", VERSION}, {"path", "releases/1.4.2"}};
        store->put_object("versions.json", QJsonDocument(QJsonArray{release}).toJson());
        const QMap<QString, QByteArray> images = make_release_images({VERSION, 4096, 4096, 1});
        for (const ReleaseFile &file : FILES)
            store->put_object("releases/1.4.2/" + release_file_name(file, VERSION),
                              images.value(QString(file.key)));

        // As the .env file leaves them: in the process environment, read into the Config.
        qputenv("SUPABASE_URL", store->address().toUtf8());
        qputenv("SUPABASE_KEY", API_KEY);
        qputenv("FIRMWARE_TOKEN", TOKEN);
    }

    void cleanup()
    {
        for (const char *name : STORE_VARIABLES)
            qunsetenv(name);
        store.reset();
        temp_root.reset();
    }

    void secrets_reach_the_store_alone()
    {
        SKIP_WITHOUT_SHELL();
        FakeEsptool tool;
        // A wrapper in the stand-in's place notes the environment the program gives the tool.
        const QString stand_in = QFile::symLinkTarget(QDir(tool.path()).filePath("esptool"));
        const QString tool_environment = temp_root->filePath("tool-environment.txt");
        QVERIFY(tool.install_script("env > '" + QFile::encodeName(tool_environment) + "'\nexec '" +
                                    QFile::encodeName(stand_in) + "' \"$@\"\n"));

        QString printed;
        QString printed_to_stderr;
        QStringList shown;
        bool operation_ended = false;
        bool catalogue_applied = false;
        const QString saved_log = temp_root->filePath("saved-log.txt");
        {
            const StdoutCapture output;
            const StdoutCapture errors(stderr);
            WindowFixture fixture(Config::from_environment());
            RecoveryToolApp &window = fixture.window();
            offer_board_port(window);
            DialogCloser closer;
            window.btn_recover->click();
            operation_ended = QTest::qWaitFor([&] { return closer.closed(); }, 30000);
            shown << closer.title() << closer.message() << window.console()->toPlainText();

            // The store now refuses the catalogue; the program reports that on standard output.
            store->set_fault("versions.json",
                             {.status = 400,
                              .body = R"({"statusCode":"403","error":"Unauthorized",)"
                                      R"("message":"signature verification failed"})"});
            window.btn_check_update->click();
            catalogue_applied = wait_for_catalogue(window);
            shown << window.lbl_status->text() << window.version_menu->shown_text()
                  << window.console()->toPlainText();
            // Saved once the tool has told its version (asked through the wrapper too), so that
            // the header is whole.
            window.choose_log_file = [&](QWidget *, const QString &) { return saved_log; };
            window.action_save_log->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(esptool_known_so_far()->version.has_value(), 10000);
            window.action_save_log->trigger();
            printed = output.text();
            printed_to_stderr = errors.text();
        }

        // Each place looked in did receive what it should have, so none was searched in vain.
        QVERIFY(operation_ended && catalogue_applied);
        QCOMPARE(shown.mid(0, 2), QStringList({"Success", "Device has been successfully updated."
                                                          "\nYou may now disconnect it."}));
        QVERIFY2(shown[3].startsWith("Could not fetch firmware versions. The store refused the "
                                     "firmware token"),
                 qPrintable(shown[3]));
        QVERIFY2(printed.contains("Error fetching versions: The store refused the firmware token"),
                 qPrintable(printed));
        QCOMPARE(tool.runs().size(), 2); // erase, write
        QCOMPARE(tool.version_asks(), 1);
        QVERIFY(read_file(saved_log).contains("SUCCESS! Operation complete."));
        QVERIFY(read_file(saved_log).contains("(version 5.3.1)"));
        QVERIFY(read_file(tool_environment).contains("KESTOVA_FAKE_ESPTOOL_DIR="));

        QList<QPair<QString, QByteArray>> places{
            {"standard output", printed.toUtf8()},
            {"standard error", printed_to_stderr.toUtf8()},
            {"the window and its dialog", shown.join('\n').toUtf8()},
        };
        for (const QStringList &arguments : tool.runs())
            places.append({"the tool's arguments", arguments.join(' ').toUtf8()});
        // The tool's environment and its record of its runs are among these.
        places += files_below(temp_root->path());
        places += files_below(get_base_path());
        for (const auto &[where, content] : std::as_const(places)) {
            QVERIFY2(!content.contains(API_KEY), qPrintable("the key in " + where));
            QVERIFY2(!content.contains(TOKEN), qPrintable("the token in " + where));
        }
    }

private:
    std::unique_ptr<TestTmpdir> temp_root;
    std::unique_ptr<FakeStore> store;
};

QTEST_MAIN(TestSecrets)
#include "test_secrets.moc"
