// kestova-flash, in-process where the fault shows there and as a started program for what only a
// process shows: its exit on a signal and what it links.

#include "cli/board_logs.h"
#include "cli/command_line.h"
#include "cli/program.h"
#include "cli/progress_output.h"
#include "core/release_files.h"
#include "device/simulated_board.h"
#include "fake_store/fake_store.h"
#include "release_images/release_images.h"
#include "store/catalogue_signature.h"
#include "support/fake_esptool.h"
#include "support/planted_configuration.h"
#include "support/test_files.h"
#include "support/test_tmpdir.h"
#ifndef Q_OS_WIN
#include "support/pseudo_terminal.h"
#include "support/simulated_board_terminal.h"
#endif

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

#include <csignal>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace std::chrono_literals;

namespace {

#ifdef Q_OS_WIN
// The serial ports the boards sit on: COM ports that Windows lists, as a board's is. Under Wine,
// tests/windows/run_under_wine.sh registers COM21 to COM23 for them.
class TestPorts {
public:
    // Counts up from COM21, so TestPorts(3) names COM21, COM22 and COM23; a count above 3 would go
    // past the ports registered for Wine.
    explicit TestPorts(int count)
    {
        for (int index = 0; index < count; ++index)
            names.append(QStringLiteral("COM%1").arg(21 + index));
    }

    QString operator[](int index) const { return names[index]; }

private:
    QStringList names;
};
#else
// The serial ports the boards sit on: pseudo-terminals, so that each is a device node that
// exists, as a board's is.
class TestPorts {
public:
    // Opens one pseudo-terminal for each board wanted and notes its path under the same index, so
    // that ports[1] is the path of the second terminal.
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
    // Held for as long as the names are in use. The pointers let the vector grow without moving a
    // PseudoTerminal that is already open.
    std::vector<std::unique_ptr<PseudoTerminal>> terminals;
};
#endif

// The images of a release as the store holds them: real-shaped, so that they pass the checks
// made before any tool run.
QByteArray release_image(const ReleaseFile &file, const QString &version)
{
    // Builds the whole set of images for the version and picks one by its key. The store is filled
    // from here and holds() compares against a fresh call, so the same version has to give the
    // same bytes each time.
    return make_release_images({version}).value(QString(file.key));
}

// The stand-in flashing tool, found as "esptool", with a simulated board of its own behind each
// port: each port's runs, flash and control sit in a folder named after the port's last part.
class StandInBoards {
public:
    // The old value of the variable is read in the initializer list, before the body overwrites
    // it, so that the destructor can put it back.
    StandInBoards()
        : saved_state_variable(qgetenv(STATE_VARIABLE))
    {
        tool.install_program(KESTOVA_FAKE_ESPTOOL_PROGRAM);
        qputenv(STATE_VARIABLE, QFile::encodeName(boards.filePath("{port}")));
    }
    // The body runs before the members are destroyed, so the variable stops naming the temporary
    // folder before that folder is removed.
    ~StandInBoards() { qputenv(STATE_VARIABLE, saved_state_variable); }

    void set_control(const QString &port, const QJsonObject &control) const
    {
        // The port may have no folder yet, since no run of the tool has made one; opening the file
        // for writing would then fail.
        QDir(boards.path()).mkpath(folder_of(port));
        QFile file(state_file(port, "control.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(control).toJson());
    }

    // The tool's runs on the port in the order they were recorded, one JSON object to a line. A
    // port without a record file gives an empty list, which is how the tests show that no tool run
    // touched a board.
    QList<QJsonObject> runs(const QString &port) const
    {
        QList<QJsonObject> runs;
        for (const QByteArray &line : read(port, "runs.jsonl").split('\n')) {
            // Splitting text that ends in a newline leaves an empty last piece, and splitting an
            // empty text leaves one empty piece; neither is a run.
            if (!line.isEmpty())
                runs.append(QJsonDocument::fromJson(line).object());
        }
        return runs;
    }

    // The tool has started a write on the port and recorded it whole.
    bool writing(const QString &port) const
    {
        // The newline at the end is the sign that the line is complete. Without that check a test
        // could go on to parse half a record and miss the process id in it.
        const QByteArray text = read(port, "runs.jsonl");
        return text.contains("write_flash") && text.endsWith('\n');
    }

    QByteArray flash(const QString &port) const { return read(port, "flash.bin"); }

    // The release's images lie at their offsets in the port's flash.
    bool holds(const QString &port, const QString &version) const
    {
        // A port that was never written has no flash file and reads as empty here. mid() past the
        // end gives fewer bytes than the image has, so a missing or cut-off image counts as not
        // held.
        const QByteArray contents = flash(port);
        for (const ReleaseFile &file : FILES) {
            const QByteArray image = release_image(file, version);
            if (contents.mid(file.flash_offset, image.size()) != image)
                return false;
        }
        return true;
    }

private:
    // "/dev/pts/4" gives "4", and "COM21", which has no slash, gives itself.
    static QString folder_of(const QString &port) { return port.section('/', -1); }
    QString state_file(const QString &port, const char *name) const
    {
        return QDir(boards.path()).filePath(folder_of(port) + '/' + name);
    }
    QByteArray read(const QString &port, const char *name) const
    {
        // A file that is not there reads as empty, so runs(), writing() and holds() can be asked
        // before the tool has run at all.
        QFile file(state_file(port, name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static constexpr const char *STATE_VARIABLE = "KESTOVA_FAKE_ESPTOOL_DIR";
    QTemporaryDir boards;
    ToolFolderOnPath tool;
    QByteArray saved_state_variable;
};

// What one in-process run of the command line left behind: its exit status and the text of its two
// output streams. The status stays -1 until run_program has returned one.
struct CliRun {
    int exit_status = -1;
    QString out;
    QString err;
};

// The release that is written when no --version is given. It is in the catalogue twice, as beta
// and as stable, so the bare version "1.5.0" does not settle which one is meant.
const QString DEFAULT_VERSION = QStringLiteral("1.5.0");
// In the catalogue once, so its version alone is enough to choose it.
const QString STABLE_VERSION = QStringLiteral("1.4.2");

} // namespace

// Each test starts with a temporary root, a store and a set of boards of its own, made in init()
// and dropped in cleanup(). Most tests go through run_cli(), which calls the program's code in
// this process; those that send signals, use the real standard streams or change the language
// start the built program with QProcess, which inherits the environment that init() has set.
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
        // Made first and dropped last, so that it is in place while the store and the boards live
        // and leftover_private_folders() can tell what a run has left in it.
        temp_root = std::make_unique<TestTmpdir>();
        QVERIFY(temp_root->isValid());
        store = std::make_unique<FakeStore>();
        QVERIFY(store->start());
        // Three entries for two versions. Images are stored below for the first two paths alone,
        // so the "-stable" entry is there to be listed and to make "1.5.0" ambiguous, not to be
        // downloaded.
        const QJsonArray catalogue{
            QJsonObject{{"version", DEFAULT_VERSION},
                        {"channel", "beta"},
                        {"path", "releases/" + DEFAULT_VERSION}},
            QJsonObject{{"version", STABLE_VERSION},
                        {"channel", "stable"},
                        {"path", "releases/" + STABLE_VERSION}},
            // The default release's version, out on the stable channel too.
            QJsonObject{{"version", DEFAULT_VERSION},
                        {"channel", "stable"},
                        {"path", "releases/" + DEFAULT_VERSION + "-stable"}},
        };
        store->put_object("versions.json", QJsonDocument(catalogue).toJson());
        for (const QString &version : {DEFAULT_VERSION, STABLE_VERSION}) {
            for (const ReleaseFile &file : FILES)
                store->put_object("releases/" + version + "/" + release_file_name(file, version),
                                  release_image(file, version));
        }
        // Set afresh before each test, which also undoes the empty SUPABASE_URL that
        // no_store_configured_is_a_usage_error leaves behind. The programs started with QProcess
        // get the same values by inheritance.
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
        // The failing board sits in the middle, so the test shows that neither the board before it
        // nor the one after it is held up or spoiled by the failure.
        const TestPorts ports(3);
        boards->set_control(ports[1], {{"write_flash", QJsonObject{{"fail_at_percent", 40}}}});

        // The start check is left on. Nothing plays a board on these ports after the write, which
        // is why the good rows read "not heard" further down.
        const CliRun run =
            run_cli({"flash", "--port", ports[0], "--port", ports[1], "--port", ports[2]});
        QCOMPARE(run.exit_status, EXIT_FAILED);
        // The summary names the failed board, with the tool's failure, and the others as done.
        const QString summary = run.out.mid(run.out.lastIndexOf("PORT "));
        // The columns are port, result, start check and message. The failed board has "-" for the
        // start check, because its write did not get far enough for one.
        QVERIFY2(summary.contains(QRegularExpression(QRegularExpression::escape(ports[1]) +
                                                     " +FAILED +- +esptool exited with code 2 ")),
                 qPrintable(summary));
        // A board that stays silent after a complete write still counts as OK; the run's
        // EXIT_FAILED comes from the middle board alone.
        for (const int ok : {0, 2}) {
            QVERIFY(summary.contains(QRegularExpression(
                QRegularExpression::escape(ports[ok]) +
                " +OK +not heard +Device has been successfully updated. You may now disconnect "
                "it. ")));
            QVERIFY(boards->holds(ports[ok], DEFAULT_VERSION));
        }
        // The write broke off at 40 percent, so at least one image is missing or incomplete in the
        // flash.
        QVERIFY(!boards->holds(ports[1], DEFAULT_VERSION));
        // One download of each image served all three boards.
        for (const ReleaseFile &file : FILES) {
            const QString name = release_file_name(file, DEFAULT_VERSION);
            // The paths are filtered by the file name, which carries the version. Three boards
            // fetching for themselves would give 3 here.
            QCOMPARE(store->requested_paths().filter(name).size(), 1);
        }
        // The folder for the downloaded images has to be gone after a failed run too, not just
        // after a good one.
        QCOMPARE(temp_root->leftover_private_folders(), QStringList());
    }

    // Each board restarted after its write: the one that starts names its version, the one that
    // panics fails the run; the summary and the JSON carry both.
    void start_check_verdicts_reach_the_summary_and_json()
    {
#ifdef Q_OS_WIN
        QSKIP("A pseudo-terminal plays the board, and Windows has none.");
#else
        // One board answers its restart with a normal start-up, the other with a panic that
        // repeats. Both take the write, so the difference in the verdicts comes from the start
        // check alone.
        SimulatedBoardTerminal good(start_up_transcript("good-5.3.txt"));
        SimulatedBoardTerminal looping(start_up_transcript("panic-loop.txt"));
        const QList<SimulatedBoardTerminal *> both{&good, &looping};
        const QStringList arguments{"recover", "--port", good.path(), "--port", looping.path()};

        // The empty port source, no terminal and no answer are the defaults, spelled out to reach
        // the last argument: lines_to(both) takes the place of the system's serial lines, so that
        // the program's restarts reach the simulated boards.
        const CliRun text = run_cli(arguments, {}, false, {}, lines_to(both));
        QCOMPARE(text.exit_status, EXIT_FAILED);
        const QString summary = text.out.mid(text.out.lastIndexOf("PORT "));
        // ".*" does not cross a line end, so the indented "The board started 1.5.0." has to stand
        // on the line directly below the board's own row.
        QVERIFY2(summary.contains(QRegularExpression(
                     QRegularExpression::escape(good.path()) +
                     " +OK +started 1.5.0 +Device has been successfully updated. You may now "
                     "disconnect it. .*\n +The board started 1.5.0.\n")),
                 qPrintable(summary));
        // The release was written in full and the row still says FAILED: a board that does not
        // start fails the run. The line below the row carries the panic message from the board.
        QVERIFY2(summary.contains(QRegularExpression(
                     QRegularExpression::escape(looping.path()) +
                     " +FAILED +does not start +The release was written, but the board does not "
                     "start. .*\n +Guru Meditation Error: ")),
                 qPrintable(summary));

        // A second complete run on the same two boards, which restarts each of them again.
        const CliRun json =
            run_cli(arguments + QStringList{"--json"}, {}, false, {}, lines_to(both));
        // trimmed() takes off the final newline; with it, the last piece of the split would be
        // empty instead of the summary.
        const QList<QByteArray> events = json.out.toUtf8().trimmed().split('\n');
        const QJsonArray rows = QJsonDocument::fromJson(events.last()).object()["boards"].toArray();
        QCOMPARE(rows.size(), 2);
        // The rows follow the order of the --port arguments, so row 0 is the good board and row 1
        // the looping one.
        QCOMPARE(rows[0]["start"].toString(), "started");
        QCOMPARE(rows[0]["heard_version"].toString(), "1.5.0");
        QCOMPARE(rows[1]["start"].toString(), "does_not_start");
        QCOMPARE(rows[1]["result"].toString(), "FAILED");
        // One restart for the text run and one for the JSON run. A start check that restarted the
        // board more than once would push this above 2.
        QCOMPARE(good.restarts(), 2);
#endif
    }

    void no_start_check_leaves_the_board_alone()
    {
#ifdef Q_OS_WIN
        QSKIP("A pseudo-terminal plays the board, and Windows has none.");
#else
        // This board would fail a start check, so the EXIT_SUCCEEDED below can come about only if
        // the check was left out.
        SimulatedBoardTerminal board(start_up_transcript("panic-loop.txt"));
        const CliRun run = run_cli({"flash", "--port", board.path(), "--no-start-check", "--json"},
                                   {}, false, {}, lines_to({&board}));
        QCOMPARE(run.exit_status, EXIT_SUCCEEDED);
        const QJsonObject summary =
            QJsonDocument::fromJson(run.out.toUtf8().trimmed().split('\n').last()).object();
        QCOMPARE(summary["boards"].toArray().first()["start"].toString(), "not_checked");
        // Neither a restart nor any change of the control lines: the option keeps the program's
        // own serial line away from the board altogether, rather than just hiding the verdict.
        QCOMPARE(board.restarts(), 0);
        QVERIFY(board.line_changes().isEmpty());
#endif
    }

    void a_failed_download_fails_every_board_before_any_write()
    {
        const TestPorts ports(2);
        // Only the firmware image is refused and the release's other images can still be fetched.
        // The boards stay untouched all the same, because no write starts until the whole release
        // is there.
        store->set_fault("releases/" + DEFAULT_VERSION + "/firmware-" + DEFAULT_VERSION + ".bin",
                         {.status = 403});

        const CliRun run = run_cli({"flash", "--port", ports[0], "--port", ports[1]});
        QCOMPARE(run.exit_status, EXIT_FAILED);
        // The download is shared, so its failure appears in each board's row, with the same
        // message and "-" for a start check that never took place.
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
        // named as USB nodes are (/dev/ttyACM..., COM ports with USB ids on Windows), which a
        // test cannot make: the adapter is a made-up name that is never opened, and the demo's
        // simulated board, which counts as attached, stands for the board.
#ifdef Q_OS_WIN
        const QString adapter = QStringLiteral("COM90");
#else
        const QString adapter = QStringLiteral("/dev/ttyACM90");
#endif
        const QString board = simulated_board_port().device_name;
        // Both ports carry USB ids, so it takes the values of the ids, not their mere presence, to
        // tell the board from the adapter.
        const auto listed = [&] {
            return QList<PortDescription>{
                {.device_name = adapter, .vendor_id = 0x10C4, .product_id = 0xEA60},
                {.device_name = board, .vendor_id = 0x303A, .product_id = 0x1001},
            };
        };
        QTemporaryDir logs;

        // --yes is needed here: the run has no terminal, and without it --all-boards would be
        // refused for want of anybody to ask. The version is given with a leading "v", which is
        // accepted as well.
        const CliRun run = run_cli({"recover", "--all-boards", "--yes", "--version",
                                    "v" + STABLE_VERSION, "--json", "--log-dir", logs.path()},
                                   listed);
        QCOMPARE(run.exit_status, EXIT_SUCCEEDED);
        QCOMPARE(boards->runs(adapter).size(), 0);
        const QList<QJsonObject> runs = boards->runs(board);
        // recover uses the tool twice on the board, first to erase the flash and then to write it.
        // The check of runs[0] holds that order, since an erase after the write would leave
        // nothing in the flash.
        QCOMPARE(runs.size(), 2);
        QVERIFY(runs[0]["args"].toArray().contains("erase_flash"));
        QVERIFY(boards->holds(board, STABLE_VERSION));
        // The board's log holds the download and the tool's whole output.
        QFile log(QDir(logs.path()).filePath(log_file_name(board)));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        // The log begins with the download, although that happens once for the whole run and
        // before the tool touches the board.
        QVERIFY(text.startsWith("Downloading release: " + STABLE_VERSION.toUtf8()));
        QVERIFY(text.contains("Hard resetting via RTS pin..."));
        // Every line is one JSON object; the last is the summary.
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        // Overwritten on each pass of the loop, so that it holds the summary once the loop is
        // done.
        QJsonObject last;
        QSet<QString> events;
        for (const QString &line : lines) {
            QJsonParseError error;
            last = QJsonDocument::fromJson(line.toUtf8(), &error).object();
            QCOMPARE(error.error, QJsonParseError::NoError);
            events.insert(last["event"].toString());
        }
        // Comparing sets asks for each of these kinds at least once and for no other kind. It
        // leaves open how many progress events there are and in what order the events come.
        QCOMPARE(events,
                 QSet<QString>({"start", "download", "step", "progress", "done", "summary"}));
        QCOMPARE(last["event"].toString(), QString("summary"));
        QCOMPARE(last["boards"].toArray().size(), 1);
        // The summary repeats the status the process ends with, for readers that see the output
        // alone.
        QCOMPARE(last["exit_status"].toInt(), EXIT_SUCCEEDED);
    }

    void usage_errors_download_nothing_data()
    {
        // PORT and OTHER stand for the paths of two test ports, which exist only once the test
        // itself runs; the test puts them in.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no board named") << QStringList{"flash"} << "--port";
        // The command line is refused for the combination itself, so it does not matter that
        // run_cli() lists no boards.
        QTest::newRow("ports and all boards")
            << QStringList{"flash", "--all-boards", "--port", "PORT"} << "--all-boards";
        QTest::newRow("unknown option")
            << QStringList{"recover", "--port", "PORT", "--erase"} << "erase";
        QTest::newRow("unknown command") << QStringList{"write", "--port", "PORT"} << "write";
        // The refusal lists the releases there are, in the order of the catalogue. That takes the
        // catalogue, so this row does make a request to the store.
        QTest::newRow("no such release")
            << QStringList{"flash", "--port", "PORT", "--version", "9.9"}
            << "v1.5.0 (beta), v1.4.2";
        // run_cli() hands the program an empty port list unless told otherwise, so --all-boards
        // finds nothing, whatever is plugged into the machine.
        QTest::newRow("no board connected")
            << QStringList{"flash", "--all-boards"} << "No kestova one board";
        // No folder can be made under /proc on Linux, not even by root, so the row also holds
        // where the tests run with all rights.
        QTest::newRow("log folder not writable")
            << QStringList{"flash", "--port", "PORT", "--log-dir", "/proc/kestova"}
            << QDir::toNativeSeparators("/proc/kestova");
        QTest::newRow("chip-id on two ports")
            << QStringList{"chip-id", "--port", "PORT", "--port", "OTHER"} << "one --port";
        // The catalogue has 1.5.0 as beta and as stable. The refusal gives both labels, so that
        // the user can choose between them.
        QTest::newRow("version on two channels")
            << QStringList{"flash", "--port", "PORT", "--version", DEFAULT_VERSION}
            << "\"1.5.0\" names several releases: v1.5.0 (beta), v1.5.0.";
    }

    // What can be told from the command line and the ports is told before the store is asked
    // for anything, the catalogue included.
    void refusals_before_the_store_is_asked_data()
    {
        // PORT, OTHER and LINK are filled in by the test, in the arguments and in the expected
        // message alike.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing port")
            << QStringList{"flash", "--port", "PORT", "--port", "/dev/ttyACM9"}
            << "No serial port /dev/ttyACM9.";
        // After the filling in, both names are the same path, and the message repeats it twice.
        QTest::newRow("one name twice") << QStringList{"flash", "--port", "PORT", "--port", "PORT"}
                                        << "PORT and PORT are the same board.";
        // Windows names a serial port only as COMn: nothing links to it.
#ifndef Q_OS_WIN
        QTest::newRow("a link beside its port")
            << QStringList{"recover", "--port", "OTHER", "--port", "PORT", "--port", "LINK"}
            << "PORT and LINK are the same board.";
#endif
        // The same value twice is refused like two different ones: the rule is about the option
        // being repeated, not about a conflict.
        QTest::newRow("version twice")
            << QStringList{"flash", "--port", "PORT", "--version", "v1.4.2", "--version", "v1.4.2"}
            << "give --version only once";
        QTest::newRow("log folder twice")
            << QStringList{"flash", "--port", "PORT", "--log-dir", "a", "--log-dir", "b"}
            << "give --log-dir only once";
    }

    void refusals_before_the_store_is_asked()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const TestPorts ports(2);
        // A link in the way /dev/serial/by-id has them.
        const QString link = QDir(temp_root->path()).filePath("usb-Espressif-if00");
        // LINK leads to the first port, so it names the same device as PORT under another path;
        // comparing the names as text would miss that.
        QVERIFY(QFile::link(ports[0], link));
        // The text is taken by value, so the test data stays as it is. Matching is case-sensitive,
        // which leaves the option "--port" alone while "PORT" is replaced.
        const auto named = [&](QString text) {
            return text.replace("PORT", ports[0]).replace("OTHER", ports[1]).replace("LINK", link);
        };
        for (QString &argument : arguments)
            argument = named(argument);

        const CliRun run = run_cli(arguments);
        QCOMPARE(run.exit_status, EXIT_USAGE);
        QVERIFY2(run.err.contains(named(message)), qPrintable(run.err));
        // Stricter than a filter on "releases/": versions.json must not have been asked for
        // either.
        QCOMPARE(store->requested_paths(), QStringList());
        for (const int board : {0, 1})
            QCOMPARE(boards->runs(ports[board]).size(), 0);
    }

    // Any ESP32-C6 in USB Serial/JTAG mode is listed as the board: --all-boards shows what it
    // found and writes only what was agreed to, whatever the case of the answer.
    void all_boards_writes_only_what_is_agreed_to_data()
    {
        // The columns say whether standard input is a terminal, what is typed there, whether the
        // write goes ahead, and a text that standard error must hold.
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<QString>("said");
        const QString question = "Write v1.5.0 (beta) to this board? [y/N] ";
        // With no terminal the question is not put at all; the refusal points to --yes instead.
        QTest::newRow("nobody to ask") << false << "" << false << "give --yes";
        // run_cli() turns an empty answer into no input, as when input ends at the prompt. That
        // counts as a no.
        QTest::newRow("input ended") << true << "" << false << "Nothing was written.";
        // "ye" and "yes please" are here because a check of the first letter or of the start of
        // the answer would take them for a yes. The refusal follows the question directly.
        for (const char *no : {"n", "no", "yes please", "ye"})
            QTest::addRow("answered \"%s\"", no)
                << true << no << false << question + "Nothing was written.";
        // Case and the blanks around the answer are ignored, so " Yes " passes as "yes" does.
        for (const char *yes : {"y", "Y", "yes", "YES", " Yes "})
            QTest::addRow("answered \"%s\"", yes) << true << yes << true << question;
    }

    void all_boards_writes_only_what_is_agreed_to()
    {
        QFETCH(bool, terminal);
        QFETCH(QString, answer);
        QFETCH(bool, agreed);
        QFETCH(QString, said);
        // The demo's simulated board stands for the board, as above.
        const QString board = simulated_board_port().device_name;
        // The simulated port gets a serial number, so that the list of boards found has one to
        // show next to the port name.
        const auto listed = [] {
            PortDescription simulated = simulated_board_port();
            simulated.serial_number = "60:55:F9:F7:2C:A2";
            return QList<PortDescription>{simulated};
        };

        const CliRun run =
            run_cli({"flash", "--all-boards", "--no-start-check"}, listed, terminal, answer);
        // The list is printed whether or not the user then agrees, so it is checked ahead of the
        // two outcomes.
        QVERIFY2(run.err.contains("Boards found:\n  " + board + "  60:55:F9:F7:2C:A2\n"),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        if (agreed) {
            QCOMPARE(run.exit_status, EXIT_SUCCEEDED);
            QVERIFY(boards->holds(board, DEFAULT_VERSION));
            return;
        }
        QCOMPARE(run.exit_status, EXIT_USAGE);
        // The catalogue may have been read by now, since the question names the release, but none
        // of the images may have been fetched before the user agreed.
        QVERIFY(store->requested_paths().filter("releases/").isEmpty());
        QCOMPARE(boards->runs(board).size(), 0);
    }

    // A command's help opens with the ways to call it.
    void command_help_opens_with_its_synopsis_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("synopsis");
        // Both commands write a release to boards and take the same ways of naming them, hence one
        // synopsis for the two.
        for (const char *command : {"flash", "recover"})
            QTest::newRow(command) << command
                                   << QStringList{"[--version LABEL|VERSION]", "[--record FILE]",
                                                  "(--port DEV)... | --all-boards [--yes] | "
                                                  "--watch --yes"};
        // These work on a single board, so the port appears without the dots that stand for
        // repetition.
        for (const char *command : {"chip-id", "reboot", "monitor"})
            QTest::newRow(command) << command << QStringList{"--port DEV"};
    }

    void command_help_opens_with_its_synopsis()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, synopsis);
        // Asking for help ends in the parser: it returns an ImmediateAnswer, the text to show and
        // the exit status, and neither a store nor a port comes into it.
        const auto parsed = parse_command_line({"kestova-flash", command, "--help"});
        const auto *answer = std::get_if<ImmediateAnswer>(&parsed);
        QVERIFY(answer);
        QCOMPARE(answer->exit_status, EXIT_SUCCEEDED);
        // The whole synopsis has to stand on the first line; a part wrapped to the second would
        // not be found.
        const QString first_line = answer->text.section('\n', 0, 0);
        QVERIFY2(first_line.startsWith("Usage: kestova-flash " + command + ' '),
                 qPrintable(first_line));
        for (const QString &part : synopsis)
            QVERIFY2(first_line.contains(part), qPrintable(first_line));
    }

    // What a command line must name, and what it must not combine, as the refusal says it.
    void argument_vectors_refused_with_their_messages_data()
    {
        // These rows need nothing but the parser, so "P" can stay a made-up port name.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("record twice")
            << QStringList{"flash", "--port", "P", "--record", "a.csv", "--record", "b.csv"}
            << "give --record only once";
        for (const char *command : {"chip-id", "reboot", "monitor"})
            QTest::addRow("%s without a port", command)
                << QStringList{command} << "name exactly one --port";
        // --json is given as well, to show that some other option does not pass for a choice of
        // boards.
        for (const char *command : {"flash", "recover"})
            QTest::addRow("%s without boards", command)
                << QStringList{command, "--json"}
                << "name the boards with --port, give --all-boards, or --watch";
        QTest::newRow("watch and all boards")
            << QStringList{"flash", "--watch", "--yes", "--all-boards"}
            << "--watch takes every board plugged in; leave out --port and --all-boards";
        // --watch has no moment at which to ask about a board plugged in later, so the consent has
        // to be on the command line from the start.
        QTest::newRow("watch without yes")
            << QStringList{"recover", "--watch"}
            << "--watch writes every board plugged in without asking: give --yes as well";
        // The first port is fine, so this shows that the check for an empty name goes past the
        // first --port.
        QTest::newRow("second port empty")
            << QStringList{"flash", "--port", "P", "--port", ""} << "--port needs a device name";
        // An empty name is told apart from a missing --port, which for this command gives "name
        // exactly one --port".
        QTest::newRow("empty port for chip-id")
            << QStringList{"chip-id", "--port", ""} << "--port needs a device name";
    }

    void argument_vectors_refused_with_their_messages()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const auto parsed = parse_command_line(QStringList{"kestova-flash"} + arguments);
        const auto *answer = std::get_if<ImmediateAnswer>(&parsed);
        QVERIFY(answer);
        QCOMPARE(answer->exit_status, EXIT_USAGE);
        // The message is followed at once by a newline and the hint about --help, so the column
        // holds the complete message, not just a part of it.
        QVERIFY2(answer->text.startsWith("kestova-flash: " + message + "\nRun \"kestova-flash " +
                                         arguments.first() + " --help\""),
                 qPrintable(answer->text));
    }

    void usage_errors_download_nothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const TestPorts ports(2);
        // Anchored at both ends, so that just an argument that is exactly PORT is replaced, never
        // a part of a longer one.
        arguments.replaceInStrings(QRegularExpression("^PORT$"), ports[0]);
        arguments.replaceInStrings(QRegularExpression("^OTHER$"), ports[1]);

        const CliRun run = run_cli(arguments);
        QCOMPARE(run.exit_status, EXIT_USAGE);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // The catalogue, versions.json, lies outside "releases/", so fetching it does not count
        // here; the next check deals with that.
        QVERIFY(store->requested_paths().filter("releases/").isEmpty());
        // Only a release named on the command line needs the catalogue.
        QCOMPARE(store->requested_paths().isEmpty(), !arguments.contains("--version"));
        QCOMPARE(boards->runs(ports[0]).size(), 0);
    }

    // Told before the catalogue is fetched: without a fitting tool nothing could be written.
    void unfit_tool_downloads_nothing_data()
    {
        // The body of a shell script that plays esptool; left empty, no tool is installed.
        QTest::addColumn<QByteArray>("tool");
        QTest::addColumn<QString>("message");
        QTest::newRow("no esptool anywhere")
            << QByteArray() << "esptool failed: esptool was not found; install esptool 5";
        // The script prints a 4.x version whatever it is asked, so the program has to give up on
        // the version alone.
        QTest::newRow("esptool 4") << QByteArray("echo 'esptool.py v4.8.1'; echo 4.8.1\n")
                                   << "This esptool is older than version 5";
    }

    void unfit_tool_downloads_nothing()
    {
        QFETCH(QByteArray, tool);
        QFETCH(QString, message);
        if (!tool.isEmpty()) {
            // The row without a tool needs no shell, so it still runs where there is none.
            SKIP_WITHOUT_SHELL();
        }
        const TestPorts ports(1);
        // This folder takes over from the one that init() set up through StandInBoards. While
        // nothing is installed in it, esptool cannot be found.
        const ToolFolderOnPath tools;
        if (!tool.isEmpty())
            QVERIFY(tools.install_script(tool));

        const CliRun run = run_cli({"recover", "--port", ports[0]});
        QCOMPARE(run.exit_status, EXIT_USAGE);
        // startsWith, because the refusal has to come before any other message, such as the notice
        // about unchecked releases.
        QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
        QCOMPARE(store->requested_paths(), QStringList());
    }

    void no_store_configured_is_a_usage_error()
    {
        // An empty value is treated as not set. init() gives the variable its value again before
        // the next test.
        qputenv("SUPABASE_URL", "");
        const CliRun run = run_cli({"versions"});
        QCOMPARE(run.exit_status, EXIT_USAGE);
        QVERIFY(run.err.startsWith(
            "Could not fetch firmware versions. SUPABASE_URL is not set. Set it in "));
        QVERIFY(!run.err.contains("token"));
    }

    void versions_say_whether_the_catalogue_was_verified()
    {
        // No key is set at this point, so the versions are listed and standard error says that
        // their signature was not checked.
        const CliRun unchecked = run_cli({"versions"});
        QCOMPARE(unchecked.exit_status, EXIT_SUCCEEDED);
        QVERIFY2(unchecked.err.contains("signature was not checked"), qPrintable(unchecked.err));

        // A key is set, and the store holds no signature for the catalogue.
        qputenv("RELEASE_PUBLIC_KEY", ("Ed" + QByteArray(8, 'i') + QByteArray(32, 'k')).toBase64());
        // A failed check returns from the test at once; the guard takes the key away even then, so
        // that later tests do not demand a signature.
        const auto unset = qScopeGuard([] { qunsetenv("RELEASE_PUBLIC_KEY"); });
        const CliRun refused = run_cli({"versions"});
        QCOMPARE(refused.exit_status, EXIT_FAILED);
        QVERIFY2(refused.err.startsWith("Could not verify that the firmware releases are the "
                                        "maker's"),
                 qPrintable(refused.err));
        // With a key set, an unsigned catalogue is an error, not a warning, and none of its
        // versions are shown.
        QCOMPARE(refused.out, QString());
        QVERIFY(store->requested_paths().filter("releases/").isEmpty());
    }

    void interrupting_mid_write_leaves_nothing_behind_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("Ctrl+C") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
#ifndef Q_OS_WIN
        // The Windows C library does not define SIGHUP, so the row would not compile there.
        QTest::newRow("SIGHUP") << int(SIGHUP);
#endif
    }

    void interrupting_mid_write_leaves_nothing_behind()
    {
#ifdef Q_OS_WIN
        QSKIP(
            "Signals are Unix's: kestova_flash_on_windows presses Ctrl+C on the Windows program.");
#else
        QFETCH(int, signal);
        const TestPorts ports(2);
        // The write never finishes by itself, so the signal is certain to arrive in the middle of
        // it, however fast the machine is.
        for (const int board : {0, 1})
            boards->set_control(ports[board], {{"write_flash", QJsonObject{{"hang", true}}}});

        // A process of its own, because the signal would otherwise go to the test program.
        QProcess program;
        program.start(KESTOVA_FLASH_PROGRAM, {"flash", "--port", ports[0], "--port", ports[1]});
        // Waits until both boards have a complete record of their write. A signal sent earlier
        // could find one board not yet started, and the single run expected for each below would
        // be missing.
        QVERIFY(QTest::qWaitFor(
            [&] { return boards->writing(ports[0]) && boards->writing(ports[1]); }, 20000));
        ::kill(static_cast<pid_t>(program.processId()), signal);
        QVERIFY(program.waitForFinished(20000));

        // A process that dies of the signal itself is reported as CrashExit. NormalExit shows that
        // the program caught the signal, cleaned up and returned its own status.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), EXIT_INTERRUPTED);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        for (const int board : {0, 1}) {
            const QList<QJsonObject> runs = boards->runs(ports[board]);
            // flash makes a single tool run for a board, so the first record is that of the
            // hanging write, and its process id is the one that must be gone.
            QCOMPARE(runs.size(), 1);
            // SIGKILL takes effect a moment after it is sent.
            QTRY_VERIFY_WITH_TIMEOUT(!process_is_running(runs.first()["pid"].toInteger()), 5000);
            QVERIFY2(out.contains(QRegularExpression(QRegularExpression::escape(ports[board]) +
                                                     " +INTERRUPTED ")),
                     qPrintable(out));
        }
        QCOMPARE(temp_root->leftover_private_folders(), QStringList());
#endif
    }

    // No board is written to before the release is downloaded: stopped then, the summary says
    // that nothing was written rather than advising a recover.
    void interrupting_the_download_says_nothing_was_written()
    {
#ifdef Q_OS_WIN
        QSKIP(
            "Signals are Unix's: kestova_flash_on_windows presses Ctrl+C on the Windows program.");
#else
        const TestPorts ports(1);
        const QString image =
            "releases/" + DEFAULT_VERSION + "/firmware-" + DEFAULT_VERSION + ".bin";
        // The store takes the request for the image and then holds back even the head of its
        // reply, which keeps the program in the download until the signal comes.
        store->set_fault(image, {.delivery = StoreFault::Delivery::StallBeforeHead});

        QProcess program;
        program.start(KESTOVA_FLASH_PROGRAM, {"flash", "--port", ports[0]});
        // The request reaching the store is the sign that the download is under way. The last part
        // of the path, firmware-1.5.0.bin, is enough to find it.
        QVERIFY(QTest::qWaitFor(
            [&] { return !store->requested_paths().filter(image.section('/', -1)).isEmpty(); },
            20000));
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(20000));

        QCOMPARE(program.exitCode(), EXIT_INTERRUPTED);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        // The message differs from that of a write cut short, because the board still holds what
        // it held before.
        QVERIFY2(out.contains(QRegularExpression(
                     QRegularExpression::escape(ports[0]) +
                     " +INTERRUPTED +- +Stopped during the download; nothing was written to the "
                     "board.")),
                 qPrintable(out));
        QCOMPARE(boards->runs(ports[0]).size(), 0);
        QCOMPARE(temp_root->leftover_private_folders(), QStringList());
#endif
    }

    // What --json writes to standard output is JSON alone: the store's diagnostics go to
    // standard error.
    void json_output_holds_nothing_else()
    {
        // The store answers with an error and a body that is not JSON, so both the error and the
        // store's own words have to be kept out of standard output.
        store->set_fault("versions.json", {.status = 500, .body = "down for maintenance"});

        // The built program is started because the point is what reaches the real standard output
        // and standard error.
        QProcess program;
        program.start(KESTOVA_FLASH_PROGRAM, {"versions", "--json"});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), EXIT_FAILED);
        // One JSON line, which names what happened.
        const QByteArray out = program.readAllStandardOutput();
        // Exactly one newline means exactly one line, and the parse below takes the output as a
        // whole, so any stray text would break it.
        QCOMPARE(out.count('\n'), 1);
        QCOMPARE(QJsonDocument::fromJson(out).object().value("kind").toString(),
                 QString("store-error"));
        const QByteArray err = program.readAllStandardError();
        QVERIFY2(err.contains("Error fetching versions"), err.constData());
    }

    // What people read follows the language chosen; what --json gives machines stays the same.
    void german_for_people_the_same_json_for_machines()
    {
        const TestPorts ports(1);
        boards->set_control(ports[0], {{"write_flash", QJsonObject{{"fail_at_percent", 40}}}});
        // A copy that goes to the started programs alone, so the language of the test process does
        // not change for the tests that follow.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KESTOVA_LANGUAGE", "de");
        // Returns standard output alone. A program that did not start gives an empty string, which
        // the checks on the text then refuse.
        const auto output_of = [&environment](const QStringList &arguments) {
            QProcess program;
            program.setProcessEnvironment(environment);
            program.start(KESTOVA_FLASH_PROGRAM, arguments);
            program.waitForFinished(60000);
            return QString::fromUtf8(program.readAllStandardOutput());
        };
        const QString failure = "esptool wurde mit Code 2 beendet";

        const QString plain = output_of({"flash", "--port", ports[0]});
        // "PORT " is the same in both languages; the heading "ERGEBNIS " and the result
        // FEHLGESCHLAGEN show that the table was translated along with the message.
        QVERIFY2(plain.contains("PORT ") && plain.contains("ERGEBNIS ") &&
                     plain.contains(QRegularExpression(QRegularExpression::escape(ports[0]) +
                                                       " +FEHLGESCHLAGEN +- +" + failure)),
                 qPrintable(plain));

        const QString json = output_of({"flash", "--port", ports[0], "--json"});
        // The last line of the trimmed output is the summary, as in the other JSON tests.
        const QJsonObject summary =
            QJsonDocument::fromJson(json.trimmed().section('\n', -1).toUtf8()).object();
        QCOMPARE(summary["event"].toString(), "summary");
        QCOMPARE(summary["exit_status"].toInt(), EXIT_FAILED);
        const QJsonObject board = summary["boards"].toArray().first().toObject();
        // The event and the result keep their English names under German, so that a program can
        // match on them. The message field is text for people and does follow the language.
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
        // The two streams are joined because the rows differ in where their text goes: a chip's
        // data is output, a failure is a message.
        QVERIFY2((run.out + run.err).contains(said), qPrintable(run.out + run.err));
    }

    // Started from a folder whose configuration files would have esptool run code: no run of
    // the tool sees them.
    void planted_configuration_steers_no_tool_run_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::newRow("chip-id") << QStringList{"chip-id"};
        // The start check is left out because the test looks at the runs of the tool alone.
        QTest::newRow("flash") << QStringList{"flash", "--no-start-check"};
    }

    void planted_configuration_steers_no_tool_run()
    {
        QFETCH(QStringList, command);
        const TestPorts ports(1);
        // Has to be in place before the run, and stays until the end of the test, when the
        // recorded runs are examined.
        const PlantedConfiguration planted;
        QVERIFY(planted.isValid());

        const CliRun run = run_cli(command + QStringList{"--port", ports[0]});
        QCOMPARE(run.exit_status, EXIT_SUCCEEDED);
        const QList<QJsonObject> runs = boards->runs(ports[0]);
        // Without this, a command that never started the tool would pass, since the loop below
        // would have nothing to look at.
        QVERIFY(!runs.isEmpty());
        for (const QJsonObject &record : runs)
            QVERIFY2(planted.reach_in(record).isEmpty(), qPrintable(planted.reach_in(record)));
    }

    // Without a maker's key, a write of any number of boards says once that nothing was checked.
    void unchecked_releases_are_told_once_per_write()
    {
        const TestPorts ports(2);
        const CliRun run = run_cli({"flash", "--port", ports[0], "--port", ports[1]});
        QCOMPARE(run.exit_status, EXIT_SUCCEEDED);
        // Two boards are written and the notice appears once, so it belongs to the run and not to
        // each board.
        QCOMPARE(run.err.count(releases_not_checked_notice() + '\n'), 1);
        // The notice has to begin a line of its own, either the first one or one after a newline,
        // and not trail behind other text.
        QVERIFY2(run.err.startsWith(releases_not_checked_notice()) ||
                     run.err.contains('\n' + releases_not_checked_notice()),
                 qPrintable(run.err));
    }

    // monitor as a user runs it, piped: the board's lines without colour codes, typed lines to
    // the board ended by "\r\n", the end of input ends it.
    void monitor_shows_the_board_and_sends_typed_lines()
    {
#ifdef Q_OS_WIN
        QSKIP("A pseudo-terminal plays the board, and Windows has none.");
#else
        PseudoTerminal board;
        QProcess monitor;
        monitor.start(KESTOVA_FLASH_PROGRAM, {"monitor", "--port", board.path()});
        QVERIFY(monitor.waitForStarted());
        QByteArray said;
        // A read returns just what has arrived since the last one, so the pieces are added up on
        // each retry. Waiting for "Connected to" makes sure the port is open before the board
        // sends anything.
        QTRY_VERIFY2_WITH_TIMEOUT((said += monitor.readAllStandardError()).contains("Connected to"),
                                  said, 10000);
        // The line carries a colour code at each end and ends in "\r\n"; the comparison below
        // expects the codes gone and a plain "\n".
        board.send("\x1b[0;32mI (10) app: ready\x1b[0m\r\n");
        QByteArray shown;
        QTRY_VERIFY_WITH_TIMEOUT((shown += monitor.readAllStandardOutput()).contains("ready"),
                                 10000);
        QCOMPARE(shown, QByteArray("I (10) app: ready\n"));
        monitor.write("help\nversion\n");
        QVERIFY(monitor.waitForBytesWritten(10000));
        // 15 is the length of both lines with their endings: "help\r\n" has 6 bytes and
        // "version\r\n" has 9.
        QCOMPARE(board.receive(15, 10000ms), QByteArray("help\r\nversion\r\n"));
        // Closes the monitor's standard input, the same as the end of a pipe; the monitor then has
        // to finish with success instead of waiting for the board.
        monitor.closeWriteChannel();
        QVERIFY(monitor.waitForFinished(10000));
        QCOMPARE(monitor.exitStatus(), QProcess::NormalExit);
        QCOMPARE(monitor.exitCode(), EXIT_SUCCEEDED);
#endif
    }

    // What the board sends, cut as reads cut it: a character split between two reads comes out
    // whole, and a sequence that would set the terminal's title never reaches it.
    void monitor_completes_split_characters_and_drops_terminal_sequences()
    {
#ifdef Q_OS_WIN
        QSKIP("A pseudo-terminal plays the board, and Windows has none.");
#else
        PseudoTerminal board;
        QProcess monitor;
        monitor.start(KESTOVA_FLASH_PROGRAM, {"monitor", "--port", board.path()});
        QVERIFY(monitor.waitForStarted());
        QByteArray said;
        QTRY_VERIFY2_WITH_TIMEOUT((said += monitor.readAllStandardError()).contains("Connected to"),
                                  said, 10000);
        // "caf" shown proves the first half was read before the second was sent.
        board.send("caf\xc3");
        QByteArray shown;
        QTRY_VERIFY_WITH_TIMEOUT((shown += monitor.readAllStandardOutput()).contains("caf"), 10000);
        // The first byte completes the character begun by 0xC3. After it come a sequence that sets
        // the title, ended by 0x07, then "ok" and a sequence that clears the screen, so "ok" shows
        // that plain text between two dropped sequences survives.
        board.send("\xa9 \x1b]0;owned\x07ok\x1b[2J\r\n");
        QTRY_VERIFY_WITH_TIMEOUT((shown += monitor.readAllStandardOutput()).contains('\n'), 10000);
        // Of everything sent, the two halves of the character, the blank, "ok" and the line end
        // remain, with "\r\n" turned into "\n".
        QCOMPARE(shown, QByteArray("caf\xc3\xa9 ok\n"));
        monitor.closeWriteChannel();
        QVERIFY(monitor.waitForFinished(10000));
#endif
    }

    void links_no_gui_library()
    {
#ifndef Q_OS_LINUX
        QSKIP("reads ELF dependencies");
#endif
        const QString objdump_program = QStandardPaths::findExecutable("objdump", system_path);
        QVERIFY2(!objdump_program.isEmpty(), "objdump (binutils) is needed");
        QProcess objdump;
        // With -p, objdump prints the dynamic section, in which each library the program links
        // directly has a NEEDED line.
        objdump.start(objdump_program, {"-p", KESTOVA_FLASH_PROGRAM});
        QVERIFY(objdump.waitForFinished(20000));
        QCOMPARE(objdump.exitCode(), 0);
        QStringList needed;
        for (const QString &line : QString::fromUtf8(objdump.readAllStandardOutput()).split('\n')) {
            // The name is the last word of such a line: "NEEDED   libQt6Core.so.6" gives
            // "libQt6Core.so.6".
            if (line.trimmed().startsWith("NEEDED"))
                needed.append(line.section(' ', -1));
        }
        // Shows that the lines were read properly. An empty list would let the check for GUI
        // libraries pass without proving anything.
        QVERIFY2(needed.contains("libQt6Core.so.6"), qPrintable(needed.join(' ')));
        QCOMPARE(needed.filter(QRegularExpression("Qt6(Gui|Widgets|OpenGL)")), QStringList());
    }

    // esptool counts each image from 0 again: piped output shows every image's tenths.
    void plain_lines_follow_each_image_from_its_start()
    {
        QString text;
        QTextStream out(&text);
        const std::unique_ptr<ProgressOutput> output =
            make_progress_output(OutputStyle::Plain, out);
        // Builds an event for one and the same port and step, so that nothing but the kind and the
        // percentage changes between the calls.
        const auto event = [](BoardEvent::Kind kind, int percent) {
            BoardEvent event;
            event.kind = kind;
            event.port = "P";
            event.step = "Write";
            event.percent = percent;
            return event;
        };
        // The step event carries 20 percent, but the line it gives names the step alone.
        output->board_event(event(BoardEvent::Kind::Step, 20));
        // The fall from 40 to 20 is where the next image starts. Output that kept only the highest
        // value so far would swallow the second 20 and 30.
        for (const int percent : {30, 40, 20, 30})
            output->board_event(event(BoardEvent::Kind::Percent, percent));
        QCOMPARE(text, "P: Write\nP: 30 %\nP: 40 %\nP: 20 %\nP: 30 %\n");
    }

    // The logs are started only once the run can go ahead, so a mistyped rerun keeps the
    // previous run's; and never through a link planted where a log goes.
    void log_files_are_opened_late_and_never_through_a_link()
    {
        const TestPorts ports(1);
        QTemporaryDir logs;
        QTemporaryDir elsewhere;
        // Works out the path with the program's own function, so that the file planted here is the
        // very one the run would open.
        const QString log_path = QDir(logs.path()).filePath(log_file_name(ports[0]));
        const auto contents = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QVERIFY(write_file(log_path, "the run before"));

        // The release does not exist, which comes out only after the catalogue is read. The log
        // must still be untouched at that point.
        CliRun run =
            run_cli({"flash", "--port", ports[0], "--version", "9.9", "--log-dir", logs.path()});
        QCOMPARE(run.exit_status, EXIT_USAGE);
        QCOMPARE(contents(log_path), QByteArray("the run before"));

#ifdef Q_OS_WIN
        QSKIP("Qt makes a shortcut on Windows, not a symbolic link (which needs a right that "
              "users seldom have); a shortcut is a plain file, the log's to replace.");
#endif
        const QString target = QDir(elsewhere.path()).filePath("precious");
        QVERIFY(write_file(target, "keep"));
        // The earlier log has to go first, since a link cannot be made where a file already
        // stands.
        QVERIFY(QFile::remove(log_path));
        QVERIFY(QFile::link(target, log_path));
        // Nothing else is wrong with this command line, so the refusal comes from the link alone.
        run = run_cli({"flash", "--port", ports[0], "--log-dir", logs.path()});
        QCOMPARE(run.exit_status, EXIT_USAGE);
        QVERIFY2(run.err.contains("it is not a plain file"), qPrintable(run.err));
        QCOMPARE(contents(target), QByteArray("keep"));
        // Together with the first half this fixes the moment at which the logs are opened: after
        // the release is chosen and before any of its images are fetched.
        QVERIFY(store->requested_paths().filter("releases/").isEmpty());
        QCOMPARE(boards->runs(ports[0]).size(), 0);
    }

    // The record is opened as the logs are, before anything is downloaded: never through a
    // link, nor into a pipe or a device, whose contents stay as they were.
    void record_is_written_to_a_plain_file_alone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link") << "link";
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("device") << "device";
    }

    void record_is_written_to_a_plain_file_alone()
    {
#ifdef Q_OS_WIN
        QSKIP("Links, named pipes and device nodes in a folder are Unix's.");
#else
        QFETCH(QString, kind);
        const TestPorts ports(1);
        QTemporaryDir shared;
        const QString precious = shared.filePath("precious.csv");
        QVERIFY(write_file(precious, "keep\n"));
        QString record = shared.filePath("record.csv");
        // The named pipe has no reader, and an ordinary open for writing would wait for one; the
        // run has to refuse it without getting stuck.
        if (kind == "link")
            QVERIFY(QFile::link(precious, record));
        else if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(record).constData(), 0600), 0);
        else
            record = "/dev/null";

        const CliRun run = run_cli({"flash", "--port", ports[0], "--record", record});
        QCOMPARE(run.exit_status, EXIT_USAGE);
        QVERIFY2(run.err.contains("it is not a plain file"), qPrintable(run.err));
        // Not even the catalogue has been asked for, so the record is refused earlier than a log
        // is.
        QVERIFY(store->requested_paths().isEmpty());
        QCOMPARE(boards->runs(ports[0]).size(), 0);
        // Matters most for the link, which leads to this file: writing through it would have
        // changed the contents.
        QFile kept(precious);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep\n"));
#endif
    }

    // Lines drawn in place need a terminal that moves the cursor and room for every board's
    // line and the release's; plain lines are shown otherwise.
    void live_lines_only_where_they_fit_data()
    {
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<bool>("draws_in_place");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("board_count");
        QTest::addColumn<bool>("fit");
        QTest::newRow("a few boards") << true << true << 24 << 3 << true;
        // 22 boards and the release take 23 lines, which leaves one of the 24 rows free. With 23
        // boards all 24 rows would be taken, and the next row expects a refusal.
        QTest::newRow("as many as fit") << true << true << 24 << 22 << true;
        QTest::newRow("one too many") << true << true << 24 << 23 << false;
        // 0 stands for a height that could not be found out; the number of boards is then no
        // obstacle.
        QTest::newRow("height unknown") << true << true << 0 << 40 << true;
        // Here and in the next row a single board would fit easily, so it is the one false flag
        // that decides.
        QTest::newRow("console without escape sequences") << true << false << 24 << 1 << false;
        QTest::newRow("not a terminal") << false << true << 24 << 1 << false;
    }

    void live_lines_only_where_they_fit()
    {
        QFETCH(bool, terminal);
        QFETCH(bool, draws_in_place);
        QFETCH(int, rows);
        QFETCH(int, board_count);
        QFETCH(bool, fit);
        QCOMPARE(live_lines_fit(terminal, draws_in_place, rows, board_count), fit);
    }

    void log_file_names_stay_in_their_folder_data()
    {
        // The first column is the port as the user names it, the second the file name inside the
        // log folder. Nothing is opened, so the ports need not exist.
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("name");
        QTest::newRow("Linux") << "/dev/ttyACM0"
                               << "ttyACM0.log";
        // Windows reserves COM1 to COM9 as device names even when an extension follows, so
        // "COM5.log" would reach the port instead of a file. The added "-board" makes it an
        // ordinary name.
        QTest::newRow("Windows") << "COM5"
                                 << "COM5-board.log";
        QTest::newRow("Windows, lower case") << "com5"
                                             << "com5-board.log";
        // The reserved part ends at the first dot, so "-board" has to go in before the dot;
        // "nul.x-board.log" would still name the device.
        QTest::newRow("Windows device before a dot") << "nul.x"
                                                     << "nul-board.x.log";
        // Names with two digits are not reserved, so nothing is added.
        QTest::newRow("Windows, two digits") << "COM12"
                                             << "COM12.log";
        // The leading "/dev/" is dropped and the slashes that remain become underscores, which
        // keeps the whole name in one folder.
        QTest::newRow("by id") << "/dev/serial/by-id/usb-Kestova_one-if00"
                               << "serial_by-id_usb-Kestova_one-if00.log";
        // Each slash becomes an underscore, which gives ".._.._etc_passwd", and then the dot at
        // the front becomes one too. With no separator left, the dots inside the name lead
        // nowhere.
        QTest::newRow("climbing out") << "../../etc/passwd"
                                      << "_._.._etc_passwd.log";
        // A dot at the front would hide the log from an ordinary listing on Unix.
        QTest::newRow("hidden") << ".profile"
                                << "_profile.log";
        // Backslashes are replaced as slashes are. The dot stays, since it is not the first
        // character.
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
    // `answer`: what is typed when the program asks, on a terminal; empty for no input at all.
    static CliRun run_cli(const QStringList &arguments, PortSource ports = {},
                          bool in_is_terminal = false, const QString &answer = {},
                          SerialLineFactory lines = make_system_serial_line)
    {
        CliRun run;
        // The streams write into the fields of run, so run has to outlive them and may be returned
        // only after both have been flushed.
        QTextStream out(&run.out);
        QTextStream err(&run.err);
        // An empty source would otherwise go to the program. No ports at all is the safe choice
        // for a test, since a real board on the machine is then never listed.
        if (!ports)
            ports = [] { return QList<PortDescription>(); };
        ProgramContext context{
            .out = out,
            .err = err,
            .in_is_terminal = in_is_terminal,
            .read_answer = [answer]() -> std::optional<QString> {
                // An empty answer means that the input has ended, so a test cannot use it for a
                // user who just presses Enter.
                return answer.isEmpty() ? std::nullopt : std::optional(answer);
            },
            .port_source = ports,
            .on_interrupt = {},
            .serial_lines = lines,
        };
        // The program's name goes first, as in a real argument list.
        run.exit_status = run_program(QStringList{"kestova-flash"} + arguments, context);
        out.flush();
        err.flush();
        return run;
    }

    // The folders of PATH as they were before the first test; the members below are made anew for
    // each test.
    QStringList system_path;
    std::unique_ptr<TestTmpdir> temp_root;
    std::unique_ptr<FakeStore> store;
    std::unique_ptr<StandInBoards> boards;
};

// The guiless main makes a QCoreApplication, so the tests run without a display. The .moc file is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
