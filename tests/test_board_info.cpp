// Board Info and `kestova-flash info`: a board on a pseudo-terminal restarted and heard, with
// nothing written; and --read-first, which records what a board ran before its write.
#include "app/board_console.h"
#include "app/console_view.h"
#include "app/option_menu.h"
#include "app/recovery_tool_app.h"
#include "cli/command_line.h"
#include "cli/program.h"
#include "core/release_files.h"
#include "device/failure_advice.h"
#include "device/frontend.h"
#include "fake_store/fake_store.h"
#include "release_images/release_images.h"
#include "support/dialog_closer.h"
#include "support/fake_esptool.h"
#include "support/simulated_board_terminal.h"
#include "support/test_files.h"
#include "support/window_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Long enough for any start-up to arrive whole, however busy the machine; only silence waits
// it out.
constexpr std::chrono::milliseconds LISTEN_TIME = 4s;

// The simulated board's one identity: board_ports() reports it for the port list and the station
// run's plugged_boards names the same, so both views of the system agree on which board is there.
const QString SERIAL_NUMBER = QStringLiteral("60:55:F9:F7:2C:A2");

// One catalogue record. The path is derived from the version, so "1.4.2" gives "releases/1.4.2",
// and Store puts the images in that same folder; change one and the other has to follow.
QJsonObject release(const QString &version, const QString &channel)
{
    return {{"version", version}, {"channel", channel}, {"path", "releases/" + version}};
}

// The catalogue the store offers, newest first, as the window's menu lists it.
const QList<QJsonObject> CATALOGUE{release("1.5.0", "beta"), release("1.4.2", "stable")};

// The 5.3 start-up with another version named.
QByteArray start_naming(const QByteArray &version)
{
    // The replacement works on exact text, the six blanks after the colon included. A recording
    // without that text would come back unchanged and still name 1.5.0, which the rows that expect
    // another version would then show.
    QByteArray start_up = start_up_transcript("good-5.3.txt");
    start_up.replace("App version:      1.5.0", "App version:      " + version);
    return start_up;
}

// The facts as the result shows them, one a line.
QString facts_of(const QJsonObject &info)
{
    // A list of pairs and not a map, because the order counts: the lines have to come out as the
    // result's text has them, while a QJsonObject keeps its keys sorted.
    const QList<std::pair<QString, QString>> labels{
        {"Version", "version"},       {"Project", "project_name"},      {"ESP-IDF", "idf_version"},
        {"Compiled", "compile_time"}, {"Reset reason", "reset_reason"},
    };
    QStringList lines;
    for (const auto &[label, key] : labels) {
        // A key that is absent reads as an empty string, so a missing fact leaves out its line. A
        // board in download mode gives just "Reset reason: USB_UART_HPSYS", and a silent one gives
        // an empty text.
        if (!info[key].toString().isEmpty())
            lines.append(label + ": " + info[key].toString());
    }
    return lines.join('\n');
}

// The system's port list with the board on it, under its serial number.
QList<PortDescription> board_ports(SimulatedBoardTerminal &board)
{
    // The path is asked of the board on each call, and the lambdas that call this hold the board
    // by reference, so the board has to outlive the window or program that uses them.
    return {{.device_name = board.path(),
             .vendor_id = 0x303A,
             .product_id = 0x1001,
             .serial_number = SERIAL_NUMBER}};
}

// What one run of the command line leaves behind. The status stays at -1 until run_program() has
// returned its own.
struct CliRun {
    int exit_status = -1;
    QString out;
    QString err;
};

// Runs the program inside the test process, its output caught in strings and its serial lines led
// to the simulated board. A test changes the context through adjust, which comes after the
// defaults and so can override them; the context lives only as long as this call.
CliRun run_cli(const QStringList &arguments, SimulatedBoardTerminal &board,
               const std::function<void(ProgramContext &)> &adjust = {})
{
    CliRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    // Designated initializers have to follow the order in which ProgramContext declares its
    // members, so a new one goes in at its declared place.
    ProgramContext context{
        .out = out,
        .err = err,
        .port_source = [&board] { return board_ports(board); },
        .serial_lines = board.lines(),
        .start_listen_time = LISTEN_TIME,
    };
    // An empty std::function counts as false, which lets most callers leave adjust out.
    if (adjust)
        adjust(context);
    // The program's name takes the first place, as in argv, so the arguments of a test begin with
    // the command itself.
    run.exit_status = run_program(QStringList{"kestova-flash"} + arguments, context);
    out.flush();
    err.flush();
    return run;
}

// The store with the catalogue and the images of its releases, set in the environment.
class Store {
public:
    // Serves each release's images under the path its catalogue record gives, then the catalogue,
    // and points the environment at the store last, when all of it can be fetched.
    Store()
    {
        QVERIFY(store.start());
        QJsonArray catalogue;
        for (const QJsonObject &record : CATALOGUE) {
            catalogue.append(record);
            const QString version = record["version"].toString();
            // The images come keyed by the file's key, but are stored under the name
            // release_file_name() makes. A key the map lacks would give an empty object in the
            // store, not an error here.
            const QMap<QString, QByteArray> images = make_release_images({version});
            for (const ReleaseFile &file : FILES)
                store.put_object("releases/" + version + "/" + release_file_name(file, version),
                                 images.value(QString(file.key)));
        }
        store.put_object("versions.json", QJsonDocument(catalogue).toJson());
        qputenv("SUPABASE_URL", store.address().toUtf8());
        qputenv("SUPABASE_KEY", "key");
        qputenv("FIRMWARE_TOKEN", "token");
    }
    // The address is good only while this store runs, so it is taken back for the tests that
    // follow in the same process. The console test relies on a window that has no catalogue.
    ~Store() { qunsetenv("SUPABASE_URL"); }

private:
    FakeStore store;
};

} // namespace

// The frontend is a setting of the whole process and changes the wording of the advice. Tests that
// run the command line switch it and restore the window's through a scope guard, because a failed
// QCOMPARE returns from the test at once and would skip a plain call at its end.
class TestBoardInfo : public QObject {
    Q_OBJECT

private slots:
    // Each kind of start-up, as `info` and the window's dialog tell it; the comparison with a
    // catalogue of v1.5.0 (beta) and v1.4.2.
    void each_start_up_told_data()
    {
        // The start-up is what the board sends after its restart; the other columns are what has
        // to be made of it. The texts are in the window's wording, empty facts or comparison mean
        // that the paragraph is left out, and %1 in the status stands for the port's path.
        QTest::addColumn<QByteArray>("start_up");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("facts");
        QTest::addColumn<QString>("comparison");
        QTest::addColumn<QString>("status");

        QTest::newRow("5.3 start naming 1.4.2")
            << start_naming("1.4.2") << "started"
            << "The board started 1.4.2."
            << "Version: 1.4.2\nProject: kestova_one\nESP-IDF: v5.3.1\nCompiled: Dec 10 2024 "
               "09:31:12\nReset reason: USB_UART_HPSYS"
            << "This board runs 1.4.2. v1.5.0 (beta) is newer."
            << "Board on %1 runs 1.4.2.";
        // 1.5.0 is the first record of the catalogue, so the comparison names no newer release,
        // and the transcript is used as recorded.
        QTest::newRow("5.3 start naming the newest")
            << start_up_transcript("good-5.3.txt") << "started"
            << "The board started 1.5.0."
            << "Version: 1.5.0\nProject: kestova_one\nESP-IDF: v5.3.1\nCompiled: Dec 10 2024 "
               "09:31:12\nReset reason: USB_UART_HPSYS"
            << "This board runs the newest release, 1.5.0."
            << "Board on %1 runs 1.5.0.";
        // 1.4.9 matches no record, yet the newest release is still offered beside it.
        QTest::newRow("5.3 start naming a version not in the catalogue")
            << start_naming("1.4.9") << "started"
            << "The board started 1.4.9."
            << "Version: 1.4.9\nProject: kestova_one\nESP-IDF: v5.3.1\nCompiled: Dec 10 2024 "
               "09:31:12\nReset reason: USB_UART_HPSYS"
            << "This board runs 1.4.9, a version that is not in the catalogue. v1.5.0 (beta) is "
               "newer."
            << "Board on %1 runs 1.4.9.";
        // This board puts a "v" before its version. The comparison has to find the catalogue's
        // 1.4.2 all the same, while each text repeats "v1.4.2" as the board said it.
        QTest::newRow("5.1 start")
            << start_up_transcript("good-5.1.txt") << "started"
            << "The board started v1.4.2."
            << "Version: v1.4.2\nProject: kestova_one\nESP-IDF: v5.1.2\nCompiled: Mar 4 2024 "
               "14:02:40\nReset reason: USB_UART_HPSYS"
            << "This board runs v1.4.2. v1.5.0 (beta) is newer."
            << "Board on %1 runs v1.4.2.";
        // No application started, so there is no version to name and nothing to compare: the reset
        // reason is the one fact left, and the message quotes the line that shows why.
        QTest::newRow("erased flash")
            << start_up_transcript("erased-flash.txt") << "does_not_start"
            << "The board does not start.\n\ninvalid header: 0xffffffff\n\nRun Recover Device "
               "again. If the board still does not start, choose another release or contact "
               "the maker."
            << "Reset reason: USB_UART_HPSYS"
            << ""
            << "Board on %1 does not start.";
        // The verdict and the version are independent: the board named 1.5.0 before it crashed, so
        // the facts and the comparison are told although the status says that it does not start.
        QTest::newRow("panic loop: the version it named before the panic")
            << start_up_transcript("panic-loop.txt") << "does_not_start"
            << "The board does not start.\n\nGuru Meditation Error: Core  0 panic'ed (Load "
               "access fault). Exception was unhandled.\n\nRun Recover Device again. If the "
               "board still does not start, choose another release or contact the maker."
            << "Version: 1.5.0\nProject: kestova_one\nESP-IDF: v5.3.1\nCompiled: Dec 10 2024 "
               "09:31:12\nReset reason: SW_CPU"
            << "This board runs the newest release, 1.5.0."
            << "Board on %1 does not start.";
        QTest::newRow("download mode")
            << start_up_transcript("download-mode.txt") << "download_mode"
            << "The board waits in its download mode: release its BOOT button, then unplug the "
               "board and plug it in again."
            << "Reset reason: USB_UART_HPSYS"
            << ""
            << "Board on %1 waits in its download mode.";
        // The one row that waits out the whole LISTEN_TIME, once in each of the three readings,
        // about 12 seconds in all. Hearing nothing is a result and not a failure: `info` still
        // exits with EXIT_SUCCEEDED.
        QTest::newRow("silence")
            << QByteArray() << "not_heard"
            << "Nothing was heard from the board as it restarted. Firmware that keeps its "
               "console elsewhere is normal; otherwise check that this port is the board's."
            << ""
            << ""
            << "Board on %1 named no version.";
    }

    void each_start_up_told()
    {
        QFETCH(QByteArray, start_up);
        QFETCH(QString, verdict);
        QFETCH(QString, told);
        QFETCH(QString, facts);
        QFETCH(QString, comparison);
        QFETCH(QString, status);
        QStringList paragraphs{told};
        // Empty paragraphs are dropped before the join, so no stray blank lines are expected.
        // Silence leaves the message alone; a good start gives message, facts and comparison with
        // one blank line between each.
        for (const QString &paragraph : {facts, comparison}) {
            if (!paragraph.isEmpty())
                paragraphs.append(paragraph);
        }
        const QString whole = paragraphs.join("\n\n");
        // The board restarted through its open port, the port opened and closed without a
        // restart: nothing before the pulse, the lines let go RTS first.
        const QStringList one_reading{"open",    "dtr off", "rts on", "rts off",
                                      "rts off", "dtr off", "close"};
        // Taken while the window's frontend is still set, since not_starting_advice() answers for
        // the frontend of the moment. The table's texts contain this wording.
        const QString window_advice = not_starting_advice();
        // Stands in for esptool during the whole test so that the checks at the end can show that
        // none of the three readings called it.
        const FakeEsptool tool;
        const Store store;
        SimulatedBoardTerminal board(start_up);

        set_frontend(Frontend::CommandLine);
        const auto back_to_the_window = qScopeGuard([] { set_frontend(Frontend::Window); });
        const CliRun json = run_cli({"info", "--port", board.path(), "--json"}, board);
        QCOMPARE(json.exit_status, EXIT_SUCCEEDED);
        const QJsonObject info = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(info["port"].toString(), board.path());
        QCOMPARE(info["verdict"].toString(), verdict);
        // The table's advice is exchanged for the command line's. In rows without advice the
        // replacement finds nothing and the text stays as it is.
        QCOMPARE(info["message"].toString(),
                 QString(told).replace(window_advice, not_starting_advice()));
        QCOMPARE(facts_of(info), facts);
        QCOMPARE(info["catalogue"]["message"].toString(), comparison);
        // The JSON carries the start-up itself and not only what was read from it, so the raw text
        // has to come through unchanged.
        QCOMPARE(info["start_up"].toString(), QString::fromUtf8(start_up));
        QCOMPARE(info["failure"].toString(), QString());
        QCOMPARE(board.line_changes(), one_reading);

        // The same words, but for the advice, which names the command line's own command.
        const CliRun text = run_cli({"info", "--port", board.path()}, board);
        QCOMPARE(text.exit_status, EXIT_SUCCEEDED);
        // Kept before the switch back, because the next line needs both wordings at once: the
        // window's to find in the expected text and the command line's to put in its place.
        const QString cli_advice = not_starting_advice();
        set_frontend(Frontend::Window);
        QCOMPARE(text.out, QString(whole + '\n').replace(not_starting_advice(), cli_advice));

        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        // The window gets the board's lines, the catalogue and the chosen port directly. port_map
        // leads from the menu's label to the path, and port_var holds the label, so the two have
        // to agree on "Board".
        window.serial_lines = board.lines();
        window.start_listen_time = LISTEN_TIME;
        window.available_versions = CATALOGUE;
        window.port_map = {{"Board", board.path()}};
        window.port_var = "Board";
        // In place before the action is triggered, so that it is there whenever the result's
        // dialog opens.
        DialogCloser closer;
        window.action_board_info->trigger();
        // Has to be well above LISTEN_TIME: for a silent board the dialog comes only after the
        // full 4 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(closer.closed(), 20000);
        QCOMPARE(closer.title(), QString("Board Info"));
        QCOMPARE(closer.message(), whole);
        QCOMPARE(window.lbl_status->text(), status.arg(board.path()));

        // One restart for each reading: `info --json`, `info` and the window's dialog. The line
        // changes add up in the same way, the same seven steps three times over.
        QCOMPARE(board.restarts(), 3);
        QCOMPARE(board.line_changes(), one_reading + one_reading + one_reading);
        // Neither a run of esptool nor a question for its version: reading a board must not depend
        // on the tool, nor touch what is on the flash.
        QCOMPARE(tool.runs(), QList<QStringList>());
        QCOMPARE(tool.version_asks(), 0);
    }

    // The board console gives up the port for the reading, says why, shows the start-up and
    // opens the port again; the status line keeps its line until another port is chosen.
    void the_console_steps_aside_and_the_status_line_keeps_the_result()
    {
        SimulatedBoardTerminal board(start_naming("1.4.2"));
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        window.serial_lines = board.lines();
        window.start_listen_time = LISTEN_TIME;
        window.port_source = [&board] { return board_ports(board); };
        window.port_map = {{"Board", board.path()}};
        window.port_var = "Board";
        window.tool_board_console();
        BoardConsole *console = window.board_console;
        const auto shows = [console](const QString &text) {
            return console->output_box->plain_text().contains(text);
        };
        // The console has to hold the port before the action starts; otherwise there would be
        // nothing to step aside and the count of opens below would not add up.
        QTRY_VERIFY_WITH_TIMEOUT(shows("-- Connected to "), 5000);

        DialogCloser closer;
        window.action_board_info->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(closer.closed(), 20000);
        QVERIFY(shows("-- Port closed: the program restarts the board to read its start-up. It "
                      "opens again afterwards."));
        // The console's own port was closed when this line arrived, so it can only have come from
        // the reading, which hands the start-up over.
        QVERIFY(shows("I (182) app_init: App version:      1.4.2"));
        // Three opens: the console's first, the reading's, and the console's again. The last may
        // come after the dialog has closed, so it is waited for.
        QTRY_COMPARE_WITH_TIMEOUT(board.line_changes().count("open"), 3, 5000);
        // An open port alone does not prove that the console listens again; a line sent now has to
        // appear, its "\r\n" shown as a plain line break.
        board.send("after\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(shows("after\n"), 5000);
        // Offline, the window has no catalogue to compare with.
        QVERIFY2(closer.message().endsWith("\n\nThis board runs 1.4.2. The firmware releases "
                                           "could not be loaded to compare it with them."),
                 qPrintable(closer.message()));

        const QString line = "Board on " + board.path() + " runs 1.4.2.";
        QCOMPARE(window.lbl_status->text(), line);
        // The port list rebuilt around the same choice keeps it.
        window.port_menu->set_choices({"Board"});
        window.port_menu->show_text("Board");
        // That something does not change cannot be polled for, so any handler still queued gets a
        // moment to run before the line is compared again.
        QTest::qWait(50);
        QCOMPARE(window.lbl_status->text(), line);
        // Another port chosen: the line goes, and what it replaced is back.
        window.port_map.insert("Other", "/dev/ttyACM9");
        // The rebuilt list still holds "Board"; it is the new choice that ends the status line,
        // not the longer list.
        window.port_menu->set_choices({"Board", "Other"});
        window.port_var = "Other";
        window.port_menu->show_text("Other");
        // "Ready." is the line from before the reading. It is polled for, as the change need not
        // have taken effect when show_text() returns.
        QTRY_COMPARE_WITH_TIMEOUT(window.lbl_status->text(), QString("Ready."), 5000);
    }

    // A port that does not open has to be told apart from a silent board on both frontends: it
    // exits with EXIT_FAILED, or opens a dialog titled as a failure, and the board is never
    // restarted.
    void a_port_that_cannot_be_opened_fails()
    {
        set_frontend(Frontend::CommandLine);
        const auto back_to_the_window = qScopeGuard([] { set_frontend(Frontend::Window); });
        SimulatedBoardTerminal board(start_naming("1.4.2"));
        const QString missing = board.path() + "-gone";
        const CliRun text = run_cli({"info", "--port", missing}, board);
        QCOMPARE(text.exit_status, EXIT_FAILED);
        QCOMPARE(text.out, QString());
        QVERIFY2(text.err.startsWith("Could not listen to the board: "), qPrintable(text.err));
        // With --json the failure arrives as an object on the standard output. Its verdict is the
        // "not_heard" of a silent board, so the failure text is what separates the two; a silent
        // board leaves it empty.
        const CliRun json = run_cli({"info", "--port", missing, "--json"}, board);
        QCOMPARE(json.exit_status, EXIT_FAILED);
        const QJsonObject info = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(info["verdict"].toString(), QString("not_heard"));
        QVERIFY(!info["failure"].toString().isEmpty());
        QCOMPARE(board.restarts(), 0);

        set_frontend(Frontend::Window);
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        window.serial_lines = board.lines();
        window.port_map = {{"Board", missing}};
        window.port_var = "Board";
        DialogCloser closer;
        window.action_board_info->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(closer.closed(), 20000);
        QCOMPARE(closer.title(), QString("Board Info Failed"));
        QVERIFY2(closer.message().startsWith("Could not listen to the board: "),
                 qPrintable(closer.message()));
        // A failed reading leaves no result behind, so the status line is still the one from the
        // start.
        QCOMPARE(window.lbl_status->text(), QString("Ready."));
    }

    // An ordinary run and a station with --read-first: the record tells what each board ran
    // before its write; without the flag, the record is as it was.
    void read_first_records_the_previous_version_data()
    {
        // The record's name chooses its format by the extension, and the station flag tells
        // whether the run finds its board itself or is given a port.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("record_name");
        QTest::addColumn<bool>("station");
        // --no-start-check keeps the check after the write out of these runs, so that each restart
        // counted can only come from --read-first.
        QTest::newRow("station, JSON Lines")
            << QStringList{"flash", "--watch", "--yes", "--read-first", "--no-start-check"}
            << "record.jsonl" << true;
        QTest::newRow("ordinary run, CSV")
            << QStringList{"flash", "--read-first", "--no-start-check"} << "record.csv" << false;
        QTest::newRow("without the flag")
            << QStringList{"flash", "--no-start-check"} << "record.csv" << false;
    }

    void read_first_records_the_previous_version()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, record_name);
        QFETCH(bool, station);
        set_frontend(Frontend::CommandLine);
        const auto back_to_the_window = qScopeGuard([] { set_frontend(Frontend::Window); });
        // Derived from the arguments, so that the expectations below follow the row's flags
        // without a column of their own.
        const bool read_first = arguments.contains("--read-first");
        const FakeEsptool tool;
        const Store store;
        SimulatedBoardTerminal board(start_naming("1.4.2"));
        QTemporaryDir folder;
        const QString record_path = folder.filePath(record_name);
        arguments << "--record" << record_path;
        // A station gets its board from plugged_boards instead, under the same path and serial
        // number.
        if (!station)
            arguments << "--port" << board.path();

        // Declared outside run_cli() because the program only returns once the station winds down:
        // the timer has to fire while it runs.
        QTimer wind_down;
        const CliRun run = run_cli(arguments, board, [&](ProgramContext &context) {
            context.device_directory = folder.path();
            context.plugged_boards = [&board] {
                return QList<BoardIdentity>{{board.path(), SERIAL_NUMBER}};
            };
            // The station runs until told to wind down: once its board is on record.
            QObject::connect(&wind_down, &QTimer::timeout, [&context, record_path] {
                // Looks at the file every 50 ms and counts finished lines. A CSV record begins
                // with a heading, so its first board makes two line breaks, while JSON Lines has
                // one. on_wind_down is tested first, as calling an empty std::function throws.
                QFile record(record_path);
                if (context.on_wind_down && record.open(QIODevice::ReadOnly) &&
                    record.readAll().count('\n') >= (record_path.endsWith(".csv") ? 2 : 1))
                    context.on_wind_down();
            });
            wind_down.start(50);
        });
        // The handler refers to the context inside run_cli(), which is gone by now. Stopped here,
        // before events run again, it cannot fire into it.
        wind_down.stop();
        QVERIFY2(run.exit_status == EXIT_SUCCEEDED, qPrintable(run.out + run.err));
        QCOMPARE(tool.runs().size(), 1);
        // The one restart is the reading before the write; without the flag the board's lines are
        // left alone.
        QCOMPARE(board.restarts(), read_first ? 1 : 0);

        QFile record(record_path);
        QVERIFY(record.open(QIODevice::ReadOnly));
        // Trimming takes off the last line break, which would otherwise give an empty line more
        // and upset the counts.
        const QList<QByteArray> lines = record.readAll().trimmed().split('\n');
        if (record_name.endsWith(".csv")) {
            QCOMPARE(lines.size(), 2);
            // Compared with the flag and not just required, so the row without it also shows that
            // the column stays away from both the heading and the line.
            QCOMPARE(lines[0].endsWith(",seconds,previous_version"), read_first);
            QCOMPARE(lines[1].endsWith(",\"1.4.2\""), read_first);
            // A heading and a line of different length would put values under the wrong columns.
            // Counting commas works because no value in this record is expected to contain one.
            QCOMPARE(lines[0].split(',').size(), lines[1].split(',').size());
        } else {
            // Only the station row comes here, and it has the flag, so the previous version is
            // expected without a condition.
            QCOMPARE(lines.size(), 1);
            const QJsonObject entry = QJsonDocument::fromJson(lines[0]).object();
            QCOMPARE(entry["result"].toString(), QString("OK"));
            QCOMPARE(entry["previous_version"].toString(), QString("1.4.2"));
        }
    }
};

// The tests open real windows and dialogs, which need the full application object that this macro
// creates.
QTEST_MAIN(TestBoardInfo)
#include "test_board_info.moc"
