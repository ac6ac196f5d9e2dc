// kestova-flash, in-process where the fault shows there and as a started program for what only a
// process shows: its exit on a signal and what it links.

#include "cli/board_logs.h"
#include "cli/command_line.h"
#include "cli/program.h"
#include "core/release_files.h"
#include "device/simulated_board.h"
#include "fake_store/fake_store.h"
#include "release_images/release_images.h"
#include "support/fake_esptool.h"
#include "support/pseudo_terminal.h"
#include "support/simulated_board_terminal.h"
#include "support/test_tmpdir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

#include <csignal>

using namespace std::chrono_literals;

namespace {

// The serial ports the boards sit on: pseudo-terminals, so that each is a device node that
// exists, as a board's is.
class TestPorts {
public:
    explicit TestPorts(int count)
    {
        for (int index = 0; index < count; ++index) {
            terminals.push_back(std::make_unique<PseudoTerminal>());
            names.append(terminals.back()->path());
        }
    }

    QString operator[](int index) const { return names[index]; }

private:
    QStringList names;
    std::vector<std::unique_ptr<PseudoTerminal>> terminals;
};

// The images of a release as the store holds them: real-shaped, so that they pass the checks
// made before any tool run.
QByteArray release_image(const ReleaseFile &file, const QString &version)
{
    return make_release_images({version}).value(QString(file.key));
}

// The stand-in flashing tool, found as "esptool", with a simulated board of its own behind each
// port: each port's runs, flash and control sit in a folder named after the port's last part.
class StandInBoards {
public:
    StandInBoards()
        : saved_state_variable(qgetenv(STATE_VARIABLE))
    {
        QFile::link(KESTOVA_FAKE_ESPTOOL_PROGRAM, QDir(tool.path()).filePath("esptool"));
        qputenv(STATE_VARIABLE, QFile::encodeName(boards.filePath("{port}")));
    }
    ~StandInBoards() { qputenv(STATE_VARIABLE, saved_state_variable); }

    void set_control(const QString &port, const QJsonObject &control) const
    {
        QDir(boards.path()).mkpath(folder_of(port));
        QFile file(state_file(port, "control.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(control).toJson());
    }

    QList<QJsonObject> runs(const QString &port) const
    {
        QList<QJsonObject> runs;
        for (const QByteArray &line : read(port, "runs.jsonl").split('\n')) {
            if (!line.isEmpty())
                runs.append(QJsonDocument::fromJson(line).object());
        }
        return runs;
    }

    // The tool has started a write on the port and recorded it whole.
    bool writing(const QString &port) const
    {
        const QByteArray text = read(port, "runs.jsonl");
        return text.contains("write_flash") && text.endsWith('\n');
    }

    QByteArray flash(const QString &port) const { return read(port, "flash.bin"); }

    // The release's images lie at their offsets in the port's flash.
    bool holds(const QString &port, const QString &version) const
    {
        const QByteArray contents = flash(port);
        for (const ReleaseFile &file : FILES) {
            const QByteArray image = release_image(file, version);
            if (contents.mid(file.flash_offset, image.size()) != image)
                return false;
        }
        return true;
    }

private:
    static QString folder_of(const QString &port) { return port.section('/', -1); }
    QString state_file(const QString &port, const char *name) const
    {
        return QDir(boards.path()).filePath(folder_of(port) + '/' + name);
    }
    QByteArray read(const QString &port, const char *name) const
    {
        QFile file(state_file(port, name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static constexpr const char *STATE_VARIABLE = "KESTOVA_FAKE_ESPTOOL_DIR";
    QTemporaryDir boards;
    ToolFolderOnPath tool;
    QByteArray saved_state_variable;
};

struct CliRun {
    int exit_status = -1;
    QString out;
    QString err;
};

// A start-up as the board prints it, from the transcripts of the start-up reader's test.
QByteArray start_up(const QString &name)
{
    QFile file(QStringLiteral(KESTOVA_TEST_DATA_DIR "/startup/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Missing start-up transcript %s", qPrintable(name));
    return file.readAll();
}

const QString DEFAULT_VERSION = QStringLiteral("1.5.0");
const QString STABLE_VERSION = QStringLiteral("1.4.2");

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Before the stand-in tool's folder becomes the only one on PATH.
        system_path = QString::fromLocal8Bit(qgetenv("PATH")).split(':');
    }

    void init()
    {
        temp_root = std::make_unique<TestTmpdir>();
        QVERIFY(temp_root->isValid());
        store = std::make_unique<FakeStore>();
        QVERIFY(store->start());
        const QJsonArray catalogue{
            QJsonObject{{"version", DEFAULT_VERSION},
                        {"channel", "beta"},
                        {"path", "releases/" + DEFAULT_VERSION}},
            QJsonObject{{"version", STABLE_VERSION},
                        {"channel", "stable"},
                        {"path", "releases/" + STABLE_VERSION}},
        };
        store->put_object("versions.json", QJsonDocument(catalogue).toJson());
        for (const QString &version : {DEFAULT_VERSION, STABLE_VERSION}) {
            for (const ReleaseFile &file : FILES)
                store->put_object("releases/" + version + "/" + release_file_name(file, version),
                                  release_image(file, version));
        }
        qputenv("SUPABASE_URL", store->address().toUtf8());
        qputenv("SUPABASE_KEY", "key");
        qputenv("FIRMWARE_TOKEN", "token");
        boards = std::make_unique<StandInBoards>();
    }

    void cleanup()
    {
        boards.reset();
        store.reset();
        temp_root.reset();
    }

    void one_failing_board_fails_the_run_alone()
    {
        const TestPorts ports(3);
        boards->set_control(ports[1], {{"write_flash", QJsonObject{{"fail_at_percent", 40}}}});

        const CliRun run =
            run_cli({"flash", "--port", ports[0], "--port", ports[1], "--port", ports[2]});
        QCOMPARE(run.exit_status, EXIT_FAILED);
        // The summary names the failed board, with the tool's failure, and the others as done.
        const QString summary = run.out.mid(run.out.lastIndexOf("PORT "));
        QVERIFY2(summary.contains(QRegularExpression(QRegularExpression::escape(ports[1]) +
                                                     " +FAILED +- +esptool exited with code 2 ")),
                 qPrintable(summary));
        for (const int ok : {0, 2}) {
            QVERIFY(summary.contains(QRegularExpression(
                QRegularExpression::escape(ports[ok]) +
                " +OK +not heard +Device has been successfully updated. You may now disconnect "
                "it. ")));
            QVERIFY(boards->holds(ports[ok], DEFAULT_VERSION));
        }
        QVERIFY(!boards->holds(ports[1], DEFAULT_VERSION));
        // One download of each image served all three boards.
        for (const ReleaseFile &file : FILES) {
            const QString name = release_file_name(file, DEFAULT_VERSION);
            QCOMPARE(store->requested_paths().filter(name).size(), 1);
        }
        QCOMPARE(temp_root->leftover_private_folders(), QStringList());
    }

    // Each board restarted after its write: the one that starts names its version, the one that
    // panics fails the run; the summary and the JSON carry both.
    void start_check_verdicts_reach_the_summary_and_json()
    {
        SimulatedBoardTerminal good(start_up("good-5.3.txt"));
        SimulatedBoardTerminal looping(start_up("panic-loop.txt"));
        const QList<SimulatedBoardTerminal *> both{&good, &looping};
        const QStringList arguments{"recover", "--port", good.path(), "--port", looping.path()};

        const CliRun text = run_cli(arguments, {}, lines_to(both));
        QCOMPARE(text.exit_status, EXIT_FAILED);
        const QString summary = text.out.mid(text.out.lastIndexOf("PORT "));
        QVERIFY2(summary.contains(QRegularExpression(
                     QRegularExpression::escape(good.path()) +
                     " +OK +started 1.5.0 +Device has been successfully updated. You may now "
                     "disconnect it. The board started 1.5.0. ")),
                 qPrintable(summary));
        QVERIFY2(summary.contains(QRegularExpression(
                     QRegularExpression::escape(looping.path()) +
                     " +FAILED +does not start +The release was written, but the board does not "
                     "start. Guru Meditation Error: ")),
                 qPrintable(summary));

        const CliRun json = run_cli(arguments + QStringList{"--json"}, {}, lines_to(both));
        const QList<QByteArray> events = json.out.toUtf8().trimmed().split('\n');
        const QJsonArray rows = QJsonDocument::fromJson(events.last()).object()["boards"].toArray();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]["start"].toString(), "started");
        QCOMPARE(rows[0]["heard_version"].toString(), "1.5.0");
        QCOMPARE(rows[1]["start"].toString(), "does_not_start");
        QCOMPARE(rows[1]["result"].toString(), "FAILED");
        QCOMPARE(good.restarts(), 2);
    }

    void no_start_check_leaves_the_board_alone()
    {
        SimulatedBoardTerminal board(start_up("panic-loop.txt"));
        const CliRun run = run_cli({"flash", "--port", board.path(), "--no-start-check", "--json"},
                                   {}, lines_to({&board}));
        QCOMPARE(run.exit_status, EXIT_SUCCEEDED);
        const QJsonObject summary =
            QJsonDocument::fromJson(run.out.toUtf8().trimmed().split('\n').last()).object();
        QCOMPARE(summary["boards"].toArray().first()["start"].toString(), "not_checked");
        QCOMPARE(board.restarts(), 0);
        QVERIFY(board.line_changes().isEmpty());
    }

    void a_failed_download_fails_every_board_before_any_write()
    {
        const TestPorts ports(2);
        store->set_fault("releases/" + DEFAULT_VERSION + "/firmware-" + DEFAULT_VERSION + ".bin",
                         {.status = 403});

        const CliRun run = run_cli({"flash", "--port", ports[0], "--port", ports[1]});
        QCOMPARE(run.exit_status, EXIT_FAILED);
        for (const int board : {0, 1}) {
            QVERIFY(run.out.contains(QRegularExpression(
                QRegularExpression::escape(ports[board]) +
                " +FAILED +- +Access Denied: Security token invalid or expired. ")));
            QCOMPARE(boards->runs(ports[board]).size(), 0);
        }
        QCOMPARE(temp_root->leftover_private_folders(), QStringList());
    }

    void recover_on_all_boards_takes_only_the_boards()
    {
        // Another USB serial adapter, listed first, and a board. The port list keeps only ports
        // named as USB nodes are (/dev/ttyACM...), which a test cannot make: the adapter is a
        // made-up name that is never opened, and the demo's simulated board, which counts as
        // attached, stands for the board.
        const QString adapter = QStringLiteral("/dev/ttyACM90");
        const QString board = simulated_board_port().device_name;
        const auto listed = [&] {
            return QList<PortDescription>{
                {.device_name = adapter, .vendor_id = 0x10C4, .product_id = 0xEA60},
                {.device_name = board, .vendor_id = 0x303A, .product_id = 0x1001},
            };
        };
        QTemporaryDir logs;

        const CliRun run = run_cli({"recover", "--all-boards", "--version", "v" + STABLE_VERSION,
                                    "--json", "--log-dir", logs.path()},
                                   listed);
        QCOMPARE(run.exit_status, EXIT_SUCCEEDED);
        QCOMPARE(boards->runs(adapter).size(), 0);
        const QList<QJsonObject> runs = boards->runs(board);
        QCOMPARE(runs.size(), 2);
        QVERIFY(runs[0]["args"].toArray().contains("erase_flash"));
        QVERIFY(boards->holds(board, STABLE_VERSION));
        // The board's log holds the download and the tool's whole output.
        QFile log(QDir(logs.path()).filePath(log_file_name(board)));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        QVERIFY(text.startsWith("Downloading release: " + STABLE_VERSION.toUtf8()));
        QVERIFY(text.contains("Hard resetting via RTS pin..."));
        // Every line is one JSON object; the last is the summary.
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        QJsonObject last;
        for (const QString &line : lines) {
            QJsonParseError error;
            last = QJsonDocument::fromJson(line.toUtf8(), &error).object();
            QCOMPARE(error.error, QJsonParseError::NoError);
        }
        QCOMPARE(last["event"].toString(), QString("summary"));
        QCOMPARE(last["boards"].toArray().size(), 1);
        QCOMPARE(last["exit_status"].toInt(), EXIT_SUCCEEDED);
    }

    void usage_errors_download_nothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no board named") << QStringList{"flash"} << "--port";
        QTest::newRow("ports and all boards")
            << QStringList{"flash", "--all-boards", "--port", "PORT"} << "--all-boards";
        QTest::newRow("unknown option")
            << QStringList{"recover", "--port", "PORT", "--erase"} << "erase";
        QTest::newRow("unknown command") << QStringList{"write", "--port", "PORT"} << "write";
        QTest::newRow("no such release")
            << QStringList{"flash", "--port", "PORT", "--version", "9.9"}
            << "v1.5.0 (beta), v1.4.2";
        QTest::newRow("no board connected")
            << QStringList{"flash", "--all-boards"} << "No kestova one board";
        QTest::newRow("log folder not writable")
            << QStringList{"flash", "--port", "PORT", "--log-dir", "/proc/kestova"}
            << "/proc/kestova";
        QTest::newRow("chip-id on two ports")
            << QStringList{"chip-id", "--port", "PORT", "--port", "OTHER"} << "one --port";
    }

    void usage_errors_download_nothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const TestPorts ports(2);
        arguments.replaceInStrings(QRegularExpression("^PORT$"), ports[0]);
        arguments.replaceInStrings(QRegularExpression("^OTHER$"), ports[1]);

        const CliRun run = run_cli(arguments);
        QCOMPARE(run.exit_status, EXIT_USAGE);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(store->requested_paths().filter("releases/").isEmpty());
        QCOMPARE(boards->runs(ports[0]).size(), 0);
    }

    void no_store_configured_is_a_usage_error()
    {
        qputenv("SUPABASE_URL", "");
        const CliRun run = run_cli({"versions"});
        QCOMPARE(run.exit_status, EXIT_USAGE);
        QVERIFY(run.err.startsWith("SUPABASE_URL is not set"));
        QVERIFY(!run.err.contains("token"));
    }

    void interrupting_mid_write_leaves_nothing_behind_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("Ctrl+C") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
    }

    void interrupting_mid_write_leaves_nothing_behind()
    {
        QFETCH(int, signal);
        const TestPorts ports(2);
        for (const int board : {0, 1})
            boards->set_control(ports[board], {{"write_flash", QJsonObject{{"hang", true}}}});

        QProcess program;
        program.start(KESTOVA_FLASH_PROGRAM, {"flash", "--port", ports[0], "--port", ports[1]});
        QVERIFY(QTest::qWaitFor(
            [&] { return boards->writing(ports[0]) && boards->writing(ports[1]); }, 20000));
        ::kill(static_cast<pid_t>(program.processId()), signal);
        QVERIFY(program.waitForFinished(20000));

        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), EXIT_INTERRUPTED);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        for (const int board : {0, 1}) {
            const QList<QJsonObject> runs = boards->runs(ports[board]);
            QCOMPARE(runs.size(), 1);
            // SIGKILL takes effect a moment after it is sent.
            QTRY_VERIFY_WITH_TIMEOUT(!process_is_running(runs.first()["pid"].toInteger()), 5000);
            QVERIFY2(out.contains(QRegularExpression(QRegularExpression::escape(ports[board]) +
                                                     " +INTERRUPTED ")),
                     qPrintable(out));
        }
        QCOMPARE(temp_root->leftover_private_folders(), QStringList());
    }

    // What people read follows the language chosen; what --json gives machines stays the same.
    void german_for_people_the_same_json_for_machines()
    {
        const TestPorts ports(1);
        boards->set_control(ports[0], {{"write_flash", QJsonObject{{"fail_at_percent", 40}}}});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KESTOVA_LANGUAGE", "de");
        const auto output_of = [&environment](const QStringList &arguments) {
            QProcess program;
            program.setProcessEnvironment(environment);
            program.start(KESTOVA_FLASH_PROGRAM, arguments);
            program.waitForFinished(60000);
            return QString::fromUtf8(program.readAllStandardOutput());
        };
        const QString failure = "esptool wurde mit Code 2 beendet";

        const QString plain = output_of({"flash", "--port", ports[0]});
        QVERIFY2(plain.contains("PORT ") && plain.contains("ERGEBNIS ") &&
                     plain.contains(QRegularExpression(QRegularExpression::escape(ports[0]) +
                                                       " +FEHLGESCHLAGEN +- +" + failure)),
                 qPrintable(plain));

        const QString json = output_of({"flash", "--port", ports[0], "--json"});
        const QJsonObject summary =
            QJsonDocument::fromJson(json.trimmed().section('\n', -1).toUtf8()).object();
        QCOMPARE(summary["event"].toString(), "summary");
        const QJsonObject board = summary["boards"].toArray().first().toObject();
        QCOMPARE(board["result"].toString(), "FAILED");
        QVERIFY2(board["message"].toString().contains(failure), qPrintable(json));
    }

    void board_commands_end_in_their_exit_status_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QJsonObject>("control");
        QTest::addColumn<int>("exit_status");
        QTest::addColumn<QString>("said");
        QTest::newRow("chip read") << QStringList{"chip-id"} << QJsonObject() << EXIT_SUCCEEDED
                                   << "BASE MAC:           60:f9:12:34:56:78";
        QTest::newRow("chip not reached")
            << QStringList{"chip-id"} << QJsonObject{{"chip-id", QJsonObject{{"no_answer", true}}}}
            << EXIT_FAILED << "Failed to connect";
        // A pseudo-terminal's control lines cannot be set, as a port that fails a reset.
        QTest::newRow("reboot refused")
            << QStringList{"reboot"} << QJsonObject() << EXIT_FAILED << "Reboot failed: ";
    }

    void board_commands_end_in_their_exit_status()
    {
        QFETCH(QStringList, command);
        QFETCH(QJsonObject, control);
        QFETCH(int, exit_status);
        QFETCH(QString, said);
        const TestPorts ports(1);
        boards->set_control(ports[0], control);

        const CliRun run = run_cli(command + QStringList{"--port", ports[0]});
        QCOMPARE(run.exit_status, exit_status);
        QVERIFY2((run.out + run.err).contains(said), qPrintable(run.out + run.err));
    }

    // monitor as a user runs it, piped: the board's lines without colour codes, typed lines to
    // the board ended by "\r\n", the end of input ends it.
    void monitor_shows_the_board_and_sends_typed_lines()
    {
        PseudoTerminal board;
        QProcess monitor;
        monitor.start(KESTOVA_FLASH_PROGRAM, {"monitor", "--port", board.path()});
        QVERIFY(monitor.waitForStarted());
        QByteArray said;
        QTRY_VERIFY2_WITH_TIMEOUT((said += monitor.readAllStandardError()).contains("Connected to"),
                                  said, 10000);
        board.send("\x1b[0;32mI (10) app: ready\x1b[0m\r\n");
        QByteArray shown;
        QTRY_VERIFY_WITH_TIMEOUT((shown += monitor.readAllStandardOutput()).contains("ready"),
                                 10000);
        QCOMPARE(shown, QByteArray("I (10) app: ready\n"));
        monitor.write("help\nversion\n");
        QVERIFY(monitor.waitForBytesWritten(10000));
        QCOMPARE(board.receive(15, 10000ms), QByteArray("help\r\nversion\r\n"));
        monitor.closeWriteChannel();
        QVERIFY(monitor.waitForFinished(10000));
        QCOMPARE(monitor.exitStatus(), QProcess::NormalExit);
        QCOMPARE(monitor.exitCode(), EXIT_SUCCEEDED);
    }

    void links_no_gui_library()
    {
#ifndef Q_OS_LINUX
        QSKIP("reads ELF dependencies");
#endif
        const QString objdump_program = QStandardPaths::findExecutable("objdump", system_path);
        QVERIFY2(!objdump_program.isEmpty(), "objdump (binutils) is needed");
        QProcess objdump;
        objdump.start(objdump_program, {"-p", KESTOVA_FLASH_PROGRAM});
        QVERIFY(objdump.waitForFinished(20000));
        QCOMPARE(objdump.exitCode(), 0);
        QStringList needed;
        for (const QString &line : QString::fromUtf8(objdump.readAllStandardOutput()).split('\n')) {
            if (line.trimmed().startsWith("NEEDED"))
                needed.append(line.section(' ', -1));
        }
        QVERIFY2(needed.contains("libQt6Core.so.6"), qPrintable(needed.join(' ')));
        QCOMPARE(needed.filter(QRegularExpression("Qt6(Gui|Widgets|OpenGL)")), QStringList());
    }

    void log_file_names_stay_in_their_folder_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("name");
        QTest::newRow("Linux") << "/dev/ttyACM0"
                               << "ttyACM0.log";
        QTest::newRow("Windows") << "COM5"
                                 << "COM5.log";
        QTest::newRow("by id") << "/dev/serial/by-id/usb-Kestova_one-if00"
                               << "serial_by-id_usb-Kestova_one-if00.log";
        QTest::newRow("climbing out") << "../../etc/passwd"
                                      << "_._.._etc_passwd.log";
        QTest::newRow("hidden") << ".profile"
                                << "_profile.log";
        QTest::newRow("Windows device path") << "\\\\.\\COM12"
                                             << "__._COM12.log";
    }

    void log_file_names_stay_in_their_folder()
    {
        QFETCH(QString, port);
        QFETCH(QString, name);
        QCOMPARE(log_file_name(port), name);
    }

private:
    static CliRun run_cli(const QStringList &arguments, PortSource ports = {},
                          SerialLineFactory lines = make_system_serial_line)
    {
        CliRun run;
        QTextStream out(&run.out);
        QTextStream err(&run.err);
        if (!ports)
            ports = [] { return QList<PortDescription>(); };
        ProgramContext context{out, err, false, 0, ports, {}, lines};
        run.exit_status = run_program(QStringList{"kestova-flash"} + arguments, context);
        out.flush();
        err.flush();
        return run;
    }

    QStringList system_path;
    std::unique_ptr<TestTmpdir> temp_root;
    std::unique_ptr<FakeStore> store;
    std::unique_ptr<StandInBoards> boards;
};

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
