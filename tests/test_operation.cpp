/*
 * Runs whole flash and recover operations from the window's own buttons, against a local FakeStore
 * and a FakeEsptool, and compares the dialog, status, bar, log, tool arguments and simulated flash
 * with what is expected. Before each test init builds the folder, store, tool and window, and
 * cleanup takes them down in reverse. A test usually sets up a fault or a pace for the tool first
 * and then calls run_operation, which presses a button, answers the result dialog and returns what
 * the window showed at that moment. Where the board itself has to speak, a pseudo-terminal plays
 * it; two tests start a separate program, because they are about how a process ends.
 */
#include "app/action_button_texts.h"
#include "app/board_console.h"
#include "app/console_view.h"
#include "app/fraction_progress_bar.h"
#include "app/option_menu.h"
#include "app/recovery_tool_app.h"
#include "app/terminal_console.h"
#include "core/release_files.h"
#include "device/failure_advice.h"
#include "device/port_list.h"
#include "fake_store/fake_store.h"
#include "release_images/release_images.h"
#include "store/catalogue_signature.h"
#include "support/dialog_closer.h"
#include "support/fake_esptool.h"
#include "support/test_files.h"
#include "support/test_tmpdir.h"
#include "support/window_fixture.h"
#ifndef Q_OS_WIN
#include "support/simulated_board_terminal.h"
#endif

#include <QJsonArray>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <csignal>
#endif

namespace {

// The images of release 1.4.2, by key, as the store holds them.
const QMap<QString, QByteArray> IMAGES = make_release_images({"1.4.2", 20480, 120000, 1});

// A board's port that is there, so that no run waits for the board to come back.
const QString PORT = simulated_board_port().device_name;
// The fixed part of the message. What the start check has heard is added after a blank line, as
// its rows show.
const QString SUCCESS = QStringLiteral("Device has been successfully updated.\nYou may now "
                                       "disconnect it.");

#ifndef Q_OS_WIN
// Pseudo-terminals are not among the ports the menu lists, so the choice is set directly.
void choose_port(RecoveryToolApp &window, const QString &device_name)
{
    // The same label has to stand in both places, for the selected port is found by looking
    // port_var up in port_map. Assigning a whole map also drops the port that init offered.
    window.port_map = {{"Board", device_name}};
    window.port_var = "Board";
}
#endif

// The catalogue entry has no "sha256" member, so an ordinary run has no promised hashes to compare
// with; the test about them adds the member itself. The path is the folder under which init stores
// the images.
QJsonObject release_1_4_2()
{
    return {{"version", "1.4.2"}, {"channel", "stable"}, {"path", "releases/1.4.2"}};
}

// What the window showed when its result dialog opened.
struct Result {
    QString title;
    QString message;
    QString status;
    // The bar never shows a negative value, so -1 remains only if no result dialog was there to be
    // noted.
    double fraction = -1;
    bool buttons_enabled = false;
};

} // namespace

// Qt Test calls init and cleanup around every test and, where there is a table, around every row.
// Each row therefore starts with an untouched store, tool, window and folder.
class TestOperation : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The operations' private directories land in a folder of this test's.
        temp_root = std::make_unique<TestTmpdir>();
        QVERIFY(temp_root->isValid());

        store = std::make_unique<FakeStore>();
        QVERIFY(store->start());
        // The catalogue is stored before the window exists, because the window asks for it as soon
        // as it is built.
        store->put_object("versions.json", QJsonDocument(QJsonArray{release_1_4_2()}).toJson());
        for (const ReleaseFile &file : FILES)
            store->put_object("releases/1.4.2/" + release_file_name(file, "1.4.2"),
                              IMAGES.value(QString(file.key)));
        tool = std::make_unique<FakeEsptool>();

        Config config;
        config.SUPABASE_URL = store->address();
        config.SUPABASE_KEY = "key";
        config.FIRMWARE_TOKEN = "token";
        fixture = std::make_unique<WindowFixture>(config);
        offer_board_port(fixture->window(), PORT);
        // The button is enabled only with both a release and a port, so this shows that the
        // catalogue has arrived and the port was taken. A click on a disabled button does nothing,
        // and a test would then wait for a dialog in vain.
        QVERIFY(fixture->window().btn_flash->isEnabled());
    }

    void cleanup()
    {
        // The window goes first, since it uses the other three, and the folder last, after
        // whatever might still write into it. Some tests have reset the window or the tool
        // already; resetting an empty pointer does nothing.
        fixture.reset();
        tool.reset();
        store.reset();
        temp_root.reset();
    }

    void flash_run_writes_the_release_and_reports_success()
    {
        RecoveryToolApp &window = fixture->window();
        // Progress lines slower than the drain, so that the bar shows the steps between.
        tool->set_control({{"write_flash", QJsonObject{{"step_ms", 30}}}});
        // A board that has run before: none of its flash is blank, the OTA data least of all.
        QVERIFY(tool->set_flash(QByteArray(4 * 1024 * 1024, '\x5A')));
        QList<double> fractions;
        // One sample for each drain, taken after the window has worked through its messages, so
        // the list holds what the bar showed and not every figure the tool printed.
        connect(&window, &RecoveryToolApp::queue_drained, this,
                [&] { fractions.append(window.progress_bar->fraction()); });

        const Result result = run_operation(window.btn_flash);
        QCOMPARE(result.title, QString("Success"));
        QCOMPARE(result.message, SUCCESS);
        QCOMPARE(result.status, QString("Operation Complete"));
        QCOMPARE(result.fraction, 1.0);
        QVERIFY(result.buttons_enabled);
        QCOMPARE(window.btn_flash->text(), flash_button_text());

        // The exact vector, with the images under their random names in one private folder.
        QCOMPARE(tool->runs().size(), 1);
        const QStringList args = tool->runs().first();
        // Entry 9 is the first image's path: port, baud rate and chip take entries 0 to 5, the
        // command is 6, "--encrypt" is 7 and the offset 8. The image names are random, so the
        // expected list borrows them from the run, and the loop below checks their form and folder
        // separately.
        const QString folder = QFileInfo(args[9]).path();
        const QStringList expected{"--port",      PORT,        "--baud",
                                   "921600",      "--chip",    "esp32c6",
                                   "write_flash", "--encrypt", "0x0",
                                   args[9],       "--encrypt", "0x8000",
                                   args[12],      "--encrypt", "0x20000",
                                   args[15],      "0xf000",    folder + "/otadata_blank.bin"};
        QCOMPARE(args, expected);
        // The form of a random (version 4) UUID, without braces and without an extension; the
        // third group has to begin with a 4.
        const QRegularExpression uuid(
            "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}$");
        const QString log = window.console()->toPlainText();
        for (const int image : {9, 12, 15}) {
            const QFileInfo file(args[image]);
            QCOMPARE(file.path(), folder);
            QVERIFY2(uuid.match(file.fileName()).hasMatch(), qPrintable(file.fileName()));
            QVERIFY2(log.contains(" - " + file.fileName() + "\n"), qPrintable(log));
        }
        // No maker's key is set: the write says so once, on a line of its own.
        QVERIFY2(log.startsWith("Starting flash operation on " + PORT +
                                "...\nTarget Version: 1.4.2\nDownloading release: 1.4.2\n" +
                                releases_not_checked_notice() + "\nUsing firmware files:\n"),
                 qPrintable(log));
        // startsWith has already found the notice at its place, so a count of one means that it is
        // not repeated for each image.
        QCOMPARE(log.count(releases_not_checked_notice()), 1);
        QVERIFY2(log.contains(" - bootloader: ESP32-C6 image, 20,480 bytes, SHA-256 ok\n"
                              " - partitions: partition table, 5 partitions, MD5 ok\n"
                              " - firmware: ESP32-C6 image, 120,000 bytes, SHA-256 ok\n" +
                              QString(40, '-') + "\n"),
                 qPrintable(log));
        QVERIFY(log.contains("SUCCESS! Operation complete."));
        // The folder has to be gone once the operation is over, with the window still open, and
        // not only when the program ends.
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(temp_root->leftover_private_folders(), QStringList());

        // The simulated chip holds each image at its offset, and both sectors of OTA data
        // (0xF000 to 0x10FFF) are blank, so the board boots the first app slot.
        const QByteArray flash = tool->flash();
        // FILES gives the offsets at which the program writes, and each image is compared over its
        // full length, so a missing or shifted byte shows.
        for (const ReleaseFile &file : FILES) {
            const QByteArray image = IMAGES.value(QString(file.key));
            QCOMPARE(flash.mid(file.flash_offset, image.size()), image);
        }
        // Two sectors of 4,096 bytes make 8,192, and 0xF000 + 0x2000 = 0x11000 is the first
        // address behind them. The flash was filled with 0x5A beforehand, so 0xFF here can only
        // come from this write.
        QCOMPARE(flash.mid(0xF000, 8192).count('\xFF'), qsizetype(8192));
        // --encrypt covers the whole command, the blank OTA data included.
        QCOMPARE(tool->encrypted_regions().size(), 4);

        // The bar moved through the writing step's span, file by file, and ended full.
        QVERIFY(!fractions.isEmpty());
        double highest = 0;
        for (const double fraction : fractions) {
            // The gaps matter as much as the limits: the bar may stand at 0 or at 0.01 and then
            // has to jump to 0.05 or further. A sample of 0.03 would mean that a step was mapped
            // to the wrong span.
            QVERIFY2(fraction == 0.0 || fraction == 0.01 || (fraction >= 0.05 && fraction <= 1.0),
                     qPrintable(QString::number(fraction)));
            // A full bar is counted as 0, so that the 1.0 at the end cannot satisfy the check
            // below. At least one sample between 0.5 and 1 has to come from the writing itself.
            highest = qMax(highest, fraction < 1.0 ? fraction : 0.0);
        }
        QVERIFY2(highest > 0.5, qPrintable(QString::number(highest)));
        QCOMPARE(fractions.last(), 1.0);
    }

    // The board on its own port, restarted by the check: what it prints decides the result.
    void start_check_decides_the_result_data()
    {
        // The bytes that the simulated board prints after its restart; an empty array is a board
        // that says nothing.
        QTest::addColumn<QByteArray>("start_up");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("log_line");
#ifndef Q_OS_WIN
        const QString fails = "The release was written, but the board does not start.";
        // The recording is of a board with 1.5.0, so the version is replaced by that of the
        // release just written, and the two agree.
        QTest::newRow("good start") << start_up_transcript("good-5.3.txt").replace("1.5.0", "1.4.2")
                                    << "Success" << SUCCESS + "\n\nThe board started 1.4.2."
                                    << "The board started 1.4.2.";
        // Here the board says "v1.4.2" while the release is called "1.4.2". The text differs, yet
        // the run stays a success and the dialog repeats what the board said.
        QTest::newRow("another version is no error")
            << start_up_transcript("good-5.1.txt") << "Success"
            << SUCCESS + "\n\nThe board started v1.4.2."
            << "The board started v1.4.2.";
        // Of the outcomes listed here, only this one turns a finished write into an error. In the
        // others the release is on the board and nothing speaks against it, so the dialog keeps
        // its success and at most adds a sentence.
        QTest::newRow("boot loop")
            << start_up_transcript("panic-loop.txt") << "Error"
            << fails + "\n\nGuru Meditation Error: Core  0 panic'ed (Load access fault). "
                       "Exception was unhandled.\n\nRun Recover Device again. If the board "
                       "still does not start, choose another release or contact the maker."
            << "ERROR: " + fails;
        QTest::newRow("download mode")
            << start_up_transcript("download-mode.txt") << "Success"
            << SUCCESS + "\n\nThe board waits in its download mode: release its BOOT button, "
                         "then unplug the board and plug it in again."
            << "The board waits in its download mode";
        QTest::newRow("silence")
            << QByteArray() << "Success" << SUCCESS
            << "The board's start-up could not be heard; firmware that keeps its console "
               "elsewhere is normal.";
        // Heard, yet undecided: the log says what was missing, not that nothing came.
        QTest::newRow("bootloader only")
            << start_up_transcript("bootloader-only.txt") << "Success" << SUCCESS
            << "The board's start-up named no version; firmware that keeps its app's console "
               "elsewhere is normal.";
#endif
    }

    void start_check_decides_the_result()
    {
#ifdef Q_OS_WIN
        QSKIP("A pseudo-terminal plays the board, and Windows has none.");
#else
        QFETCH(QByteArray, start_up);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, log_line);
        RecoveryToolApp &window = fixture->window();
        // Declared in the test's own scope because its path has to be known before the port is
        // chosen and its record is read after the run.
        SimulatedBoardTerminal board(start_up);
        choose_port(window, board.path());
        // The window works DTR and RTS through this member. With the board's own version in place,
        // the board notices its restart and keeps a record of each change for the checks at the
        // end.
        window.serial_lines = board.lines();
        // Silence lasts the whole listening time.
        window.start_listen_time = std::chrono::seconds(2);
        QList<double> checking_fractions;
        connect(&window, &RecoveryToolApp::queue_drained, this, [&] {
            // The status text tells the phases apart, so samples from the erase and the writing
            // stay out of this list.
            if (window.lbl_status->text() == "Checking that the board starts...")
                checking_fractions.append(window.progress_bar->fraction());
        });

        const Result result = run_operation(window.btn_recover);
        QCOMPARE(result.title, title);
        QCOMPARE(result.message, message);
        // One run for the erase and one for the write: the check listens on the port itself and
        // does not start the tool a third time.
        QCOMPARE(tool->runs().size(), 2);
        QVERIFY(!checking_fractions.isEmpty());
        // The writing has already filled the bar, and the listening must not move it back or start
        // it anew. The list was checked for being empty first, since all_of holds for an empty
        // range.
        QVERIFY(std::all_of(checking_fractions.cbegin(), checking_fractions.cend(),
                            [](double fraction) { return fraction == 1.0; }));
        const QString log = window.console()->toPlainText();
        QVERIFY2(log.contains("\n" + log_line), qPrintable(log));
        // Boards often colour their output with escape sequences. The log is plain text, so not
        // one escape character may get through to it.
        QVERIFY2(!log.contains('\x1b'), qPrintable(log));
        QCOMPARE(log.contains("SUCCESS! Operation complete."), title == "Success");
        // Opened without a restart, restarted once through the open port, closed with RTS let
        // go before DTR.
        QCOMPARE(board.restarts(), 1);
        // "rts on" and the first "rts off" form the pulse that restarts the board. The second "rts
        // off" belongs to the closing, so the repetition in this list is meant.
        QCOMPARE(board.line_changes(), QStringList({"open", "dtr off", "rts on", "rts off",
                                                    "rts off", "dtr off", "close"}));
#endif
    }

    // The board back under another name after its write is listened to there, found by its
    // serial number; the name it had is not opened.
    void start_check_follows_the_board_to_a_new_name()
    {
#ifdef Q_OS_WIN
        QSKIP("A pseudo-terminal plays the board, and Windows has none.");
#else
        RecoveryToolApp &window = fixture->window();
        SimulatedBoardTerminal board(start_up_transcript("good-5.3.txt").replace("1.5.0", "1.4.2"));
        // A name in the test's own folder under which nothing exists. Success therefore shows that
        // the check listened under the new name.
        const QString before = temp_root->path() + "/ttyACM0";
        const auto listed = [](const QString &device_name) {
            PortDescription port;
            port.device_name = device_name;
            // The same serial number under either device name is the only thing that ties the two
            // together, for the description carries nothing else.
            port.serial_number = "40:4C:CA:00:00:01";
            return QList<PortDescription>{port};
        };
        // The tool's write restarts the board, which comes back as the terminal.
        window.port_source = [&] {
            // A recover starts the tool twice, first to erase and then to write. Up to the first
            // run the list holds the old name, and from the second run on it holds the terminal's.
            return listed(tool->runs().size() < 2 ? before : board.path());
        };
        choose_port(window, before);
        window.serial_lines = board.lines();

        const Result result = run_operation(window.btn_recover);
        QCOMPARE(result.title, QString("Success"));
        QVERIFY(result.message.endsWith("The board started 1.4.2."));
        const QString log = window.console()->toPlainText();
        QVERIFY2(log.contains("\nThe board came back as " + board.path() + ".\n"), qPrintable(log));
        QCOMPARE(board.restarts(), 1);
        // The window's port list asks of this test's board.
        fixture.reset();
#endif
    }

    // A console open on the board never makes the operation fail: it closes the port for the
    // operation, and opens it again once the operation is over.
    void console_steps_aside_for_a_recover()
    {
#ifdef Q_OS_WIN
        QSKIP("A pseudo-terminal plays the board, and Windows has none.");
#else
        RecoveryToolApp &window = fixture->window();
        SimulatedBoardTerminal board(start_up_transcript("good-5.3.txt").replace("1.5.0", "1.4.2"));
        choose_port(window, board.path());
        window.serial_lines = board.lines();
        window.tool_board_console();
        BoardConsole *console = window.board_console;
        QVERIFY(console);
        const auto console_text = [&] { return console->output_box->plain_text(); };
        // The console must have the port open before the recover starts, or it would have nothing
        // to give up and the test would show nothing.
        QTRY_VERIFY_WITH_TIMEOUT(console_text().contains("-- Connected to "), 5000);

        const Result result = run_operation(window.btn_recover);
        QCOMPARE(result.title, QString("Success"));
        QVERIFY(result.message.endsWith("The board started 1.4.2."));
        // The first connection is the one awaited above, and the second is made after the
        // operation. It may come a little later than the result dialog, hence the wait.
        QTRY_COMPARE_WITH_TIMEOUT(console_text().count("-- Connected to "), 2, 5000);
        QVERIFY(console_text().contains("-- Port closed: the program writes a release to the "
                                        "board. It opens again afterwards."));
        // The start-up the check heard while the console had its port closed.
        const QString text = console_text();
        // The three positions taken from here on fix the order: first this heading, then the
        // start-up that the check heard, then the last "Connected" line. What was heard is thus
        // handed over before the console takes up its own reading again.
        const qsizetype heard = text.indexOf("-- The board's start-up after the write:\n");
        QVERIFY2(heard >= 0, qPrintable(text));
        // The search starts at the heading, so a version line printed earlier in the console
        // cannot satisfy it.
        QVERIFY(text.indexOf("App version:      1.4.2", heard) > heard);
        QVERIFY(text.lastIndexOf("-- Connected to ") > heard);
        QVERIFY(!text.contains('\x1b'));
        // A "Connected" line alone does not show that anything is read. Text sent now has to
        // arrive, with its line end turned from "\r\n" into "\n".
        board.send("after the recover\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(console_text().contains("after the recover\n"), 5000);
        // The console reads the board's terminal until it closes: the window goes first.
        fixture.reset();
#endif
    }

    void recover_run_stops_when_the_erase_fails()
    {
        // The tool fails at the erase, and the run must end there: writing after a failed erase
        // would hide the first error behind a second one.
        tool->set_control({{"erase_flash", QJsonObject{{"exit", 2}}}});
        const Result result = run_operation(fixture->window().btn_recover);
        QCOMPARE(result.title, QString("Error"));
        QCOMPARE(result.message, QString("esptool exited with code 2"));
        QCOMPARE(result.status, QString("Failed"));
        // A failed run empties the bar again, so it does not stop at the share it had reached.
        QCOMPARE(result.fraction, 0.0);
        QVERIFY(result.buttons_enabled);
        QCOMPARE(fixture->window().btn_recover->text(), recover_button_text());
        QCOMPARE(tool->runs().size(), 1);
        // mid(6) skips the port, baud rate and chip options, three pairs and thus entries 0 to 5,
        // and leaves the command with its own arguments.
        QCOMPARE(tool->runs().first().mid(6), QStringList({"erase_flash", "--force"}));
        const QString log = fixture->window().console()->toPlainText();
        QVERIFY(log.contains("\n>>> STEP 1: Full Chip Erase...\n"));
        QVERIFY(log.endsWith("\nERROR: esptool exited with code 2\n"));
        QCOMPARE(temp_root->leftover_private_folders(), QStringList());
    }

    void recover_run_erases_then_writes()
    {
        RecoveryToolApp &window = fixture->window();
        // An erase that takes a while and progress lines slower than the drain, so that the bar
        // is seen in both steps.
        tool->set_control({{"erase_flash", QJsonObject{{"stall_ms", 300}}},
                           {"write_flash", QJsonObject{{"step_ms", 30}}}});
        QMap<QString, QList<double>> fractions_by_status;
        // Samples are gathered under the status shown at the same moment, so each step's part of
        // the bar can be checked by itself afterwards.
        connect(&window, &RecoveryToolApp::queue_drained, this, [&] {
            fractions_by_status[window.lbl_status->text()].append(window.progress_bar->fraction());
        });
        // One drain may take the last percentages together with the end of the operation, so
        // how far the writing moved the bar is watched at each move, until the operation ends.
        double highest_while_writing = 0.0;
        // Connected to the bar and not to the drain, because several moves may fall into a single
        // drain, whose signal would only show the last of them.
        connect(window.progress_bar, &QProgressBar::valueChanged, this, [&] {
            if (window.recovery_running &&
                window.lbl_status->text() == "Flashing encrypted firmware...")
                highest_while_writing =
                    std::max(highest_while_writing, window.progress_bar->fraction());
        });

        const Result result = run_operation(window.btn_recover);
        QCOMPARE(result.title, QString("Success"));
        QCOMPARE(tool->runs().size(), 2);
        QCOMPARE(tool->runs()[0].mid(6), QStringList({"erase_flash", "--force"}));
        QCOMPARE(tool->runs()[1][6], QString("write_flash"));

        // The erase prints no percentages: the bar stands at the start of its span, 5 %, until
        // the writing moves it through the rest, from 40 % to the end.
        const QList<double> erasing =
            fractions_by_status.value("Erasing Flash (this may take a while)...");
        QVERIFY(!erasing.isEmpty());
        // Every sample has to be the same 0.05. A bar that crept forward here would claim progress
        // that the tool never reported.
        for (const double fraction : erasing)
            QCOMPARE(fraction, 0.05);
        const QList<double> writing = fractions_by_status.value("Flashing encrypted firmware...");
        QVERIFY(!writing.isEmpty());
        for (const double fraction : writing)
            QVERIFY2(fraction >= 0.4 && fraction <= 1.0, qPrintable(QString::number(fraction)));
        // The writing's span is 0.4 to 1.0, so 0.9 lies five sixths of the way through it: (0.9 -
        // 0.4) / 0.6. The bar has to follow the writing nearly to its end and not leap there when
        // the run finishes.
        QVERIFY2(highest_while_writing > 0.9, qPrintable(QString::number(highest_while_writing)));
    }

    void failures_end_in_the_error_dialog_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        // How often the tool should have been started to work on the board: not at all if the
        // failure comes before the writing, and once if the writing itself fails. It is never
        // tried a second time.
        QTest::addColumn<int>("tool_runs");
        QTest::newRow("403 on the firmware image")
            << "403"
            << "Access Denied: Security token invalid or expired." << 0;
        QTest::newRow("no flashing tool")
            << "no tool"
            << "esptool failed: esptool was not found; install esptool 5 or place it next to "
               "the program"
            << 0;
        // A cause the program knows no advice for keeps the fixed text alone.
        QTest::newRow("write fails midway, cause unknown") << "write fails"
                                                           << "esptool exited with code 2" << 1;
    }

    void failures_end_in_the_error_dialog()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(int, tool_runs);
        // The setup text picks the cause. Whatever is neither "403" nor "no tool" falls to the
        // last branch, a write that breaks off at 40 percent of a file, so a row with a new cause
        // needs a branch before that one.
        if (setup == "403")
            store->set_fault("releases/1.4.2/firmware-1.4.2.bin", {.status = 403});
        else if (setup == "no tool")
            tool->remove_tool();
        else
            tool->set_control(
                {{"write_flash", QJsonObject{{"fail_at_percent", 40},
                                             {"fail_file", 2},
                                             {"message", "MD5 of file does not match data in "
                                                         "flash!"}}}});

        const Result result = run_operation(fixture->window().btn_flash);
        QCOMPARE(result.title, QString("Error"));
        QCOMPARE(result.message, message);
        QCOMPARE(result.status, QString("Failed"));
        QCOMPARE(result.fraction, 0.0);
        QVERIFY(result.buttons_enabled);
        QCOMPARE(tool->runs().size(), tool_runs);
        // The log has to end with this line, which also shows that no advice follows it for a
        // cause the program does not know.
        QVERIFY(fixture->window().console()->toPlainText().endsWith("\nERROR: " + message + "\n"));
        QCOMPARE(temp_root->leftover_private_folders(), QStringList());
    }

    // The stand-in prints the real tool's words for each cause; the dialog keeps its fixed text
    // first and adds the advice after a blank line, the log adds it after the "ERROR:" line.
    void known_causes_get_advice_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QJsonObject>("control");
        // The enum value travels as an int and is cast back in the test, so the table only needs a
        // plain column type.
        QTest::addColumn<int>("cause");
        // Lets the tool print one message and leave with code 2, the code that the fixed part of
        // the expected text names.
        const auto fatal = [](const char *message) {
            return QJsonObject{{"exit", 2}, {"message", message}};
        };
        QTest::newRow("no answer") << "write_flash" << QJsonObject{{"no_answer", true}, {"dots", 3}}
                                   << int(FailureCause::NoAnswer);
        QTest::newRow("no answer to the erase")
            << "erase_flash" << QJsonObject{{"no_answer", true}, {"dots", 3}}
            << int(FailureCause::NoAnswer);
        QTest::newRow("no rights on the port")
            << "write_flash" << QJsonObject{{"port_error", "permission"}}
            << int(FailureCause::PortPermission);
        QTest::newRow("port held by another program")
            << "write_flash" << QJsonObject{{"port_error", "busy"}} << int(FailureCause::PortBusy);
        // A port reported as busy and one reported as locked are worded differently by the tool
        // but share one cause, and so one piece of advice.
        QTest::newRow("port locked by another program")
            << "write_flash" << QJsonObject{{"port_error", "locked"}}
            << int(FailureCause::PortBusy);
        QTest::newRow("port gone")
            << "write_flash" << QJsonObject{{"no_such_port", true}} << int(FailureCause::PortGone);
        QTest::newRow("another chip")
            << "write_flash" << fatal("This chip is ESP32-S3, not ESP32-C6. Wrong chip argument?")
            << int(FailureCause::WrongChip);
        QTest::newRow("encrypted writing refused")
            << "write_flash"
            << fatal("This chip has encrypt functionality in UART download mode disabled. This is "
                     "the Flash Encryption configuration for Production mode instead of "
                     "Development mode.")
            << int(FailureCause::EncryptionRefused);
        // The break is set up as in the row with the unknown cause, at 40 percent and with the
        // same file number, but without a message of its own. The tool's words alone decide
        // whether advice is added.
        QTest::newRow("line dropped mid-write")
            << "write_flash" << QJsonObject{{"fail_at_percent", 40}, {"fail_file", 2}}
            << int(FailureCause::ConnectionDropped);
    }

    void known_causes_get_advice()
    {
        QFETCH(QString, step);
        QFETCH(QJsonObject, control);
        QFETCH(int, cause);
        tool->set_control({{step, control}});
        const QString fixed = QStringLiteral("esptool exited with code 2");
        // Taken from failure_advice instead of being spelled out, so this test is about which
        // cause was recognised and where the advice is put, not about its wording.
        const QString advice = failure_advice(static_cast<FailureCause>(cause));

        // Only a recover erases. With the flash button the tool would never reach a failure that
        // is set for erase_flash.
        const Result result = run_operation(step == "erase_flash" ? fixture->window().btn_recover
                                                                  : fixture->window().btn_flash);
        QCOMPARE(result.title, QString("Error"));
        QCOMPARE(result.message, fixed + "\n\n" + advice);
        QCOMPARE(result.status, QString("Failed"));
        QVERIFY(result.buttons_enabled);
        // The fixed text and the advice stand on lines of their own here, without the blank line
        // that the dialog puts between them, and nothing may follow them.
        QVERIFY2(fixture->window().console()->toPlainText().endsWith("\nERROR: " + fixed + "\n" +
                                                                     advice + "\n"),
                 qPrintable(fixture->window().console()->toPlainText().right(300)));
        QCOMPARE(temp_root->leftover_private_folders(), QStringList());
    }

    void checks_refuse_to_start_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        const QString no_port = QStringLiteral("Please select a valid COM port.");
        const QString no_release = QStringLiteral(
            "No firmware release information found. Please check internet connection and try "
            "again.");
        QTest::newRow("no port found") << "no port"
                                       << "Connection Error" << no_port;
        // The menu's entry for no devices, chosen as if it were a port, on either platform.
        for (const PortPlatform platform : {PortPlatform::Windows, PortPlatform::Other}) {
            // The text for either system is tried on both, so a notice is refused as a port even
            // where the menu would word it differently.
            const QString entry = no_devices_text(platform);
            QTest::newRow(qPrintable("chosen: " + entry))
                << "chosen: " + entry << "Connection Error" << no_port;
        }
        QTest::newRow("no release") << "no release"
                                    << "Config Error" << no_release;
        // An empty object is a release that is present but says nothing, while the row before has
        // no release at all. Both have to end in the same message, so a check for presence alone
        // would not be enough.
        QTest::newRow("a release without members") << "empty release"
                                                   << "Config Error" << no_release;
    }

    void checks_refuse_to_start()
    {
        QFETCH(QString, setup);
        QFETCH(QString, title);
        QFETCH(QString, message);
        RecoveryToolApp &window = fixture->window();
        if (setup == "no port" || setup.startsWith("chosen: ")) {
            window.port_source = [] { return QList<PortDescription>{}; };
            window.refresh_ports();
            if (setup.startsWith("chosen: ")) {
                // "chosen: " is eight characters long, so mid(8) leaves the bare menu entry.
                const QString entry = setup.mid(8);
                window.port_menu->set_choices({entry});
                // Filling the menu by code does not count as choosing, so the signal that a user's
                // pick would send is emitted by hand.
                emit window.port_menu->textActivated(entry);
            }
        } else {
            // Either an object without members or no value at all. The first operand is wrapped in
            // std::optional so that both sides of the conditional have a common type.
            window.latest_release =
                setup == "empty release" ? std::optional(QJsonObject()) : std::nullopt;
        }
        const QString log_before = window.console()->toPlainText();

        for (QPushButton *button : {window.btn_recover, window.btn_flash}) {
            // Has to exist before the click: the dialog opens and is answered within click(),
            // which is why the next line can ask for the result without waiting. Each button gets
            // a closer of its own.
            DialogCloser closer;
            button->click();
            QVERIFY(closer.closed());
            QCOMPARE(closer.title(), title);
            QCOMPARE(closer.message(), message);
            QVERIFY(!window.recovery_running);
            // The buttons are not disabled by the missing port or release, so it is the check made
            // on the click that keeps the operation from starting.
            QVERIFY(button->isEnabled());
        }
        QCOMPARE(window.console()->toPlainText(), log_before);
        // Gives an operation that had started after all the time to reach the tool or the store,
        // so that the two checks below would notice it.
        QTest::qWait(100);
        QVERIFY(tool->runs().isEmpty());
        QVERIFY(store->requested_paths().size() == 1); // the catalogue, nothing more
    }

    // Told before the release is downloaded: without a fitting tool nothing could be written.
    void unfit_tool_downloads_nothing_data()
    {
        // The body of a shell script that takes the tool's place; an empty one means that no tool
        // is installed at all.
        QTest::addColumn<QByteArray>("tool_script");
        QTest::addColumn<QString>("message");
        QTest::newRow("no esptool anywhere")
            << QByteArray()
            << "esptool failed: esptool was not found; install esptool 5 or "
               "place it next to the program";
        // The script names its version and does nothing else, so the refusal has to come from that
        // answer and not from a failed write.
        QTest::newRow("esptool 4") << QByteArray("echo 'esptool.py v4.8.1'; echo 4.8.1\n")
                                   << failure_advice(FailureCause::OldEsptool);
    }

    void unfit_tool_downloads_nothing()
    {
        QFETCH(QByteArray, tool_script);
        QFETCH(QString, message);
        // Only a row that has a script needs a shell to run it. The row without a tool goes on
        // everywhere.
        if (!tool_script.isEmpty()) {
            SKIP_WITHOUT_SHELL();
        }
        tool.reset();
        const ToolFolderOnPath tools;
        if (!tool_script.isEmpty())
            QVERIFY(tools.install_script(tool_script));
        RecoveryToolApp &window = fixture->window();

        const Result result = run_operation(window.btn_recover);
        QCOMPARE(result.title, QString("Error"));
        QCOMPARE(result.message, message);
        QCOMPARE(result.status, QString("Failed"));
        QVERIFY(result.buttons_enabled);
        QVERIFY2(window.console()->toPlainText().contains("\nERROR: " + message),
                 qPrintable(window.console()->toPlainText()));
        // The one request is the catalogue that the window fetched when it was built. The images
        // would add more, so the tool was judged before the download.
        QCOMPARE(store->requested_paths().size(), 1); // the catalogue, nothing more
    }

    void image_checks_decide_before_any_tool_run_data()
    {
        QTest::addColumn<QByteArray>("firmware");
        QTest::addColumn<QJsonObject>("promised");
        QTest::addColumn<QString>("message"); // empty for success
        EspImageParts for_s3;
        // The program names chip id 9 as ESP32-S3, as the expected message shows. Only the
        // firmware is replaced by this image; the bootloader and the partition table stay those of
        // the release.
        for_s3.chip_id = 9;
        for_s3.segments = {{0x42000020, QByteArray(4096, '\x5A')}};
        const QJsonObject hashes = sha256_member(IMAGES);
        QJsonObject firmware_hash{{"firmware", hashes.value("firmware")}};

        QTest::newRow("firmware for another chip")
            << assemble_esp_image(for_s3) << QJsonObject()
            << "The firmware image is for another chip (ESP32-S3), not the kestova one's "
               "ESP32-C6. Nothing was written to the board. Choose another release, or tell the "
               "maker about this one.";
        QTest::newRow("catalogue hashes that match")
            << IMAGES.value("firmware") << hashes << QString();
        // A well-formed hash that belongs to the bootloader, so looking at its form alone would
        // let it pass; it has to be compared with the image.
        QTest::newRow("catalogue hash of another image")
            << IMAGES.value("firmware") << QJsonObject{{"firmware", hashes.value("bootloader")}}
            << "The firmware image downloaded does not match the SHA-256 the catalogue gives for "
               "it. Nothing was written to the board. Choose another release, or tell the maker "
               "about this one.";
    }

    // A recover erases first, so a release that cannot be written must fail before the erase.
    void image_checks_decide_before_any_tool_run()
    {
        QFETCH(QByteArray, firmware);
        QFETCH(QJsonObject, promised);
        QFETCH(QString, message);
        // Replaces the firmware that init stored under the same name, so the run downloads this
        // row's image.
        store->put_object("releases/1.4.2/firmware-1.4.2.bin", firmware);
        QJsonObject release = release_1_4_2();
        // Without promised hashes the member is left out altogether and not added empty, so the
        // first row runs as for a catalogue that gives none.
        if (!promised.isEmpty())
            release.insert("sha256", promised);
        // The window has fetched its catalogue already, so the changed entry is set directly in
        // place of a second fetch.
        fixture->window().latest_release = release;
        // A pattern that neither an erase (0xFF) nor a written image would leave over the whole
        // flash, so a later comparison tells whether anything has touched it.
        const QByteArray old_flash(4 * 1024 * 1024, '\x42');
        QVERIFY(tool->set_flash(old_flash));

        const Result result = run_operation(fixture->window().btn_recover);
        const QString log = fixture->window().console()->toPlainText();
        QCOMPARE(temp_root->leftover_private_folders(), QStringList());
        if (message.isEmpty()) {
            QCOMPARE(result.title, QString("Success"));
            QCOMPARE(tool->runs().size(), 2);
            // The last words of this line appear only because the catalogue promised a hash; a run
            // without one ends the same line at "SHA-256 ok".
            QVERIFY2(log.contains(" - firmware: ESP32-C6 image, 120,000 bytes, SHA-256 ok, "
                                  "matches the catalogue\n"),
                     qPrintable(log));
            QCOMPARE(tool->flash().mid(0x20000, firmware.size()), firmware);
            return;
        }
        QCOMPARE(result.title, QString("Error"));
        QCOMPARE(result.message, message);
        QCOMPARE(result.status, QString("Failed"));
        QVERIFY(log.endsWith("\nERROR: " + message + "\n"));
        QVERIFY(tool->runs().isEmpty());
        // An untouched flash matters most for a recover, where an erase before the refusal would
        // leave the board with nothing to start.
        QVERIFY(tool->flash() == old_flash);
    }

    void run_keeps_its_buttons_busy_and_its_folder_private()
    {
        RecoveryToolApp &window = fixture->window();
        // Holds the write for a second and a half, so that the window can be looked at in the
        // middle of a run. run_operation would not do here, since it returns only when the dialog
        // has been answered.
        tool->set_control({{"write_flash", QJsonObject{{"stall_ms", 1500}}}});
        window.btn_flash->click();
        // Checked straight after the click, before the event loop has run again: the flag, the
        // texts and the disabled buttons have to be set within the click itself, or a second click
        // could start a second run.
        QVERIFY(window.recovery_running);
        QCOMPARE(window.btn_flash->text(), QString("FLASHING..."));
        QCOMPARE(window.btn_recover->text(), recover_button_text());
        QVERIFY(!window.btn_flash->isEnabled() && !window.btn_recover->isEnabled());
        QCOMPARE(window.lbl_status->text(), QString("Initializing..."));

        QTRY_VERIFY_WITH_TIMEOUT(!tool->runs().isEmpty(), 10000);
        // Windows keeps a folder private by its access list (a user's Temp is the user's alone),
        // of which Qt's permission bits say nothing.
#ifndef Q_OS_WIN
        const QFileInfo folder(QFileInfo(tool->runs().first()[9]).path());
        QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther |
                                         QFile::ExeGroup | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
#endif

        // A catalogue that arrives meanwhile fills the menu but leaves the buttons alone.
        const qsizetype requests = store->requested_paths().size();
        window.btn_check_update->click();
        QTRY_VERIFY_WITH_TIMEOUT(store->requested_paths().size() > requests, 5000);
        // A fetch disables the menu until the catalogue is there, so an enabled menu means that
        // the answer has been taken in. That is the moment at which the buttons could wrongly come
        // back.
        QTRY_VERIFY_WITH_TIMEOUT(window.version_menu->isEnabled(), 5000);
        QVERIFY(window.recovery_running);
        QVERIFY(!window.btn_flash->isEnabled() && !window.btn_recover->isEnabled());

        DialogCloser closer;
        QTRY_VERIFY_WITH_TIMEOUT(closer.closed(), 20000);
        QCOMPARE(closer.title(), QString("Success"));
        QVERIFY(window.btn_flash->isEnabled() && window.btn_recover->isEnabled());
    }

    void closing_the_window_mid_operation_leaves_nothing_behind()
    {
        // The tool never finishes by itself, so if it is gone afterwards, the closing program has
        // ended it.
        tool->set_control({{"write_flash", QJsonObject{{"hang", true}}}});
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        // A process of its own, because the test is about what is left once the whole program has
        // ended, which cannot be seen from inside this one. It gets this test's store as its only
        // argument.
        program.start(KESTOVA_CLOSE_DURING_OPERATION, {store->address()});
        QVERIFY(program.waitForFinished(30000));
        // A crash would also end the process, so both the kind of exit and the code are checked
        // before anything is concluded from what is left behind.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        // The program got as far as the tool, and then left neither it nor its folder behind.
        // The tool was killed on the way out, and the kill takes effect a moment later.
        QCOMPARE(tool->pids().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!process_is_running(tool->pids().first()), 5000);
        QCOMPARE(temp_root->leftover_private_folders(), QStringList());
    }

    void killed_program_takes_the_tool_with_it()
    {
#ifndef Q_OS_LINUX
        QSKIP("Only Linux ends a child together with the program that started it.");
#else
        // Mid-write and silent for a minute, the tool would outlive the program unless the
        // system ends it along with the program.
        tool->set_control({{"write_flash", QJsonObject{{"step_ms", 60000}}}});
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(KESTOVA_CLOSE_DURING_OPERATION, {store->address(), "--wait-to-be-killed"});
        QByteArray output;
        // Called again and again by the wait below. Each call adds what has arrived since the last
        // one, because the line may come in pieces and a single read might hold only half of it.
        const auto tool_is_writing = [&program, &output] {
            output += program.readAllStandardOutput();
            return output.contains("tool is writing\n");
        };
        QTRY_VERIFY_WITH_TIMEOUT(tool_is_writing(), 30000);
        QCOMPARE(tool->pids().size(), 1);
        const qint64 tool_pid = tool->pids().first();
        // The pid was taken while the program still ran. If a check below fails, this ends the
        // tool, which would otherwise stay behind long after the test; a tool that is already gone
        // gets no signal.
        const auto no_leftover = qScopeGuard([tool_pid] {
            if (process_is_running(tool_pid))
                ::kill(static_cast<pid_t>(tool_pid), SIGKILL);
        });
        // A tool that had ended by itself would make the last check hold without showing anything,
        // so it has to be alive just before the program is killed.
        QVERIFY(process_is_running(tool_pid));

        // On Linux this sends SIGKILL, which a process can neither catch nor delay, so no clean-up
        // code of the program can run. If the tool ends as well, the system has done it; QProcess
        // reports such a death as CrashExit.
        program.kill();
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        QTRY_VERIFY_WITH_TIMEOUT(!process_is_running(tool_pid), 5000);
#endif
    }

private:
    // Presses the button and answers the result dialog, noting what the window showed then.
    Result run_operation(QPushButton *button)
    {
        RecoveryToolApp &window = fixture->window();
        Result result;
        // The callback reads the window while the dialog is still open; after the answer the
        // status or the buttons might already have changed. The closer is set up before the click,
        // so that a dialog that opens at once is caught as well.
        DialogCloser closer([&](QWidget *) {
            result.status = window.lbl_status->text();
            result.fraction = window.progress_bar->fraction();
            result.buttons_enabled =
                window.btn_recover->isEnabled() && window.btn_flash->isEnabled();
        });
        button->click();
        // If no dialog comes within 30 seconds, the title and message stay empty, and the caller's
        // comparison of the title fails. Up to then the event loop keeps running, which the
        // operation needs in order to go on.
        if (!QTest::qWaitFor([&] { return closer.closed(); }, 30000))
            return result;
        result.title = closer.title();
        result.message = closer.message();
        return result;
    }

    // Declared in the order in which init makes them. Members are destroyed in reverse, so even
    // without cleanup the window would go first and the folder last.
    std::unique_ptr<TestTmpdir> temp_root;
    std::unique_ptr<FakeStore> store;
    std::unique_ptr<FakeEsptool> tool;
    std::unique_ptr<WindowFixture> fixture;
};

QTEST_MAIN(TestOperation)
#include "test_operation.moc"
