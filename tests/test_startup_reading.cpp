// The reading of a board's start-up, and the start check that listens to a real one after a
// write, against a board of the test's own on a pseudo-terminal.

#include "device/start_check.h"
#include "device/startup_reading.h"
#include "support/test_files.h"
#ifndef Q_OS_WIN
#include "support/simulated_board_terminal.h"
#endif

#include <QtTest>

#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

// The test columns carry these types through Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand outside any other namespace.
Q_DECLARE_METATYPE(StartupVerdict::Kind)
Q_DECLARE_METATYPE(StartupFacts)

namespace {

// One recorded start-up as separate lines, the form in which the reading functions take it. Empty
// lines are kept, so a line end at the end of the recording gives one empty line more.
QStringList transcript(const QString &name)
{
    return QString::fromUtf8(start_up_transcript(name)).split(QLatin1Char('\n'));
}

} // namespace

class TestStartupReading : public QObject {
    Q_OBJECT

private slots:
    void reads_the_start_up_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<StartupVerdict::Kind>("kind");
        QTest::addColumn<QString>("version");
        // The line that decided against a normal start, which can be shown as the reason. It is
        // empty for Started and Undecided.
        QTest::addColumn<QString>("line");

        using Kind = StartupVerdict::Kind;
        QTest::newRow("ESP-IDF 5.3 start") << transcript("good-5.3.txt") << Kind::Started << "1.5.0"
                                           << "";
        // This older start names its version under another tag, and the version keeps the v it was
        // built with.
        QTest::newRow("ESP-IDF 5.1 start, cpu_start")
            << transcript("good-5.1.txt") << Kind::Started << "v1.4.2"
            << "";
        QTest::newRow("erased flash") << transcript("erased-flash.txt") << Kind::DoesNotStart << ""
                                      << "invalid header: 0xffffffff";
        // Later failure lines are mostly consequences, so the first one is reported.
        QTest::newRow("no app: the first failure line decides")
            << transcript("no-app.txt") << Kind::DoesNotStart << ""
            << "E (62) esp_image: image at 0x20000 has invalid magic byte (nothing flashed here?)";
        // This recording does name a version before the panic, but the verdict leaves it empty:
        // only a start that holds has one. The facts read from the same recording below still give
        // 1.5.0.
        QTest::newRow("panic right after the version")
            << transcript("panic-loop.txt") << Kind::DoesNotStart << ""
            << "Guru Meditation Error: Core  0 panic'ed (Load access fault). Exception was "
               "unhandled.";
        // A single reset line is part of every normal start. Here it is the repetition that
        // decides, and the reset line itself is the one reported.
        QTest::newRow("restarting over and over")
            << transcript("brownout-loop.txt") << Kind::DoesNotStart << ""
            << "rst:0xf (BROWNOUT_RST),boot:0xc (SPI_FAST_FLASH_BOOT)";
        QTest::newRow("download mode")
            << transcript("download-mode.txt") << Kind::DownloadMode << ""
            << "waiting for download";
        QTest::newRow("silence") << QStringList() << Kind::Undecided << ""
                                 << "";
        // A bootloader that has spoken proves neither success nor failure, since the app may still
        // follow.
        QTest::newRow("bootloader only: not decided yet")
            << transcript("bootloader-only.txt") << Kind::Undecided << ""
            << "";
        QTest::newRow("app logging elsewhere: noise only")
            << QStringList{"\x01\xff garbage", "", "hello"} << Kind::Undecided << ""
            << "";
        // The words alone do not count, the tag before them does: "shell" is the app's own, while
        // app_init and cpu_start belong to ESP-IDF.
        QTest::newRow("the app's own text naming a version does not count")
            << QStringList{"I (500) shell: App version: 9.9.9"} << Kind::Undecided << ""
            << "";
    }

    void reads_the_start_up()
    {
        QFETCH(QStringList, lines);
        QFETCH(StartupVerdict::Kind, kind);
        QFETCH(QString, version);
        QFETCH(QString, line);
        // The inner parentheses are needed: the preprocessor would take the commas between the
        // braces for the macro's own.
        QCOMPARE(read_startup(lines), (StartupVerdict{kind, version, line}));
    }

    // Version, project, ESP-IDF and compile time from the app's first lines (5.3's app_init, 5.1's
    // cpu_start, the first of a restarting board's), the reset reason of the last restart.
    void reads_the_facts_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<StartupFacts>("facts");
        QTest::newRow("ESP-IDF 5.3 start")
            << transcript("good-5.3.txt")
            << StartupFacts{"1.5.0", "kestova_one", "v5.3.1", "Dec 10 2024 09:31:12",
                            "USB_UART_HPSYS"};
        // The compiler pads a one-digit day with a second space, so the time is tidied to "Mar 4
        // 2024" before it is shown or compared.
        QTest::newRow("ESP-IDF 5.1 start: spaces in the time made single")
            << transcript("good-5.1.txt")
            << StartupFacts{"v1.4.2", "kestova_one", "v5.1.2", "Mar 4 2024 14:02:40",
                            "USB_UART_HPSYS"};
        // The facts come from both sides of the panic: the version from the start before it, the
        // reset reason from the restart that it caused.
        QTest::newRow("panic loop: the version named before the panic, the panic's restart")
            << transcript("panic-loop.txt")
            << StartupFacts{"1.5.0", "kestova_one", "v5.3.1", "Dec 10 2024 09:31:12", "SW_CPU"};
        // The reset reason comes from the ROM's own line, so it is known even when no app ever
        // runs. Facts that were not heard stay empty.
        QTest::newRow("erased flash: the ROM alone")
            << transcript("erased-flash.txt") << StartupFacts{"", "", "", "", "USB_UART_HPSYS"};
        QTest::newRow("the bootloader's compile time and ESP-IDF are not the app's")
            << transcript("bootloader-only.txt") << StartupFacts{"", "", "", "", "USB_UART_HPSYS"};
        // Two opposite rules in one row. The app's facts come from the first start, so 1.4.2 and
        // kestova_one stand against 1.5.0 and "other"; the reset reason comes from the last reset
        // line, so SW_CPU replaces USB_UART_HPSYS.
        QTest::newRow("a second start: the first app's lines")
            << QStringList{"rst:0x15 (USB_UART_HPSYS),boot:0xc",
                           "I (182) app_init: App version:      1.4.2",
                           "I (177) app_init: Project name:     kestova_one",
                           "rst:0xc (SW_CPU),boot:0xc",
                           "I (182) app_init: App version:      1.5.0",
                           "I (177) app_init: Project name:     other"}
            << StartupFacts{"1.4.2", "kestova_one", "", "", "SW_CPU"};
        // The reason is normally the name in parentheses. Without one the code itself is given, up
        // to the comma.
        QTest::newRow("a reset code without its name")
            << QStringList{"rst:0x1f,boot:0xc"} << StartupFacts{"", "", "", "", "0x1f"};
        QTest::newRow("the app's own text naming a project does not count")
            << QStringList{"I (500) shell: Project name: other"} << StartupFacts{};
        QTest::newRow("silence") << QStringList() << StartupFacts{};
    }

    void reads_the_facts()
    {
        QFETCH(QStringList, lines);
        QFETCH(StartupFacts, facts);
        const StartupFacts read = read_startup_facts(lines);
        // Compared field by field, so that a failure names the fact that is wrong.
        QCOMPARE(read.version, facts.version);
        QCOMPARE(read.project_name, facts.project_name);
        QCOMPARE(read.idf_version, facts.idf_version);
        QCOMPARE(read.compile_time, facts.compile_time);
        QCOMPARE(read.reset_reason, facts.reset_reason);
    }

    void colour_codes_and_carriage_returns_go()
    {
        QCOMPARE(without_colour_codes(u"\x1b[0;32mI (23) boot: ok\x1b[0m\r"),
                 QString("I (23) boot: ok"));
        // Not only colours go: the K sequence, which clears a line, is removed as well, while the
        // space between the two words stays.
        QCOMPARE(without_colour_codes(u"\x1b[1;31mE\x1b[0m \x1b[Kplain"), QString("E plain"));
        // An escape cut off at the end of what arrived so far leaves nothing of itself.
        QCOMPARE(without_colour_codes(u"text\x1b[0;3"), QString("text"));
        QCOMPARE(without_colour_codes(u"no codes"), QString("no codes"));
    }

    void versions_compare_without_a_leading_v_data()
    {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("release");
        QTest::addColumn<bool>("same");
        QTest::newRow("same") << "1.5.0"
                              << "1.5.0" << true;
        QTest::newRow("v heard") << "v1.5.0"
                                 << "1.5.0" << true;
        QTest::newRow("v in the release") << "1.5.0"
                                          << "v1.5.0" << true;
        QTest::newRow("V heard") << "V1.5.0"
                                 << "1.5.0" << true;
        QTest::newRow("V in the release") << "1.5.0"
                                          << "V1.5.0" << true;
        QTest::newRow("other") << "1.4.2"
                               << "1.5.0" << false;
        // Apart from the leading v the whole texts must agree. A build marked as dirty is not the
        // release, although it begins with the same number.
        QTest::newRow("prefix only") << "1.5.0-dirty"
                                     << "1.5.0" << false;
    }

    void versions_compare_without_a_leading_v()
    {
        QFETCH(QString, heard);
        QFETCH(QString, release);
        QFETCH(bool, same);
        QCOMPARE(same_version(heard, release), same);
    }

    // A board that names its version and panics a moment later does not start: the check keeps
    // listening after the version for longer than the moment.
    void a_panic_after_the_version_is_heard()
    {
#ifdef Q_OS_WIN
        QSKIP("A pseudo-terminal plays the board, and Windows has none.");
#else
        const QByteArray panic = start_up_transcript("panic-loop.txt");
        const QByteArray version_line = "App version:";
        // Cuts just after the line that names the version: the inner search finds the text, the
        // outer one the line end behind it, and + 1 keeps that line end in the first part. Without
        // a line end the result is -1 + 1 = 0, which the next check catches.
        const qsizetype cut = panic.indexOf('\n', panic.indexOf(version_line)) + 1;
        QVERIFY(cut > 0);
        // The board has only the part up to the version to say at its restart; the panic is held
        // back and sent by hand.
        SimulatedBoardTerminal board(panic.left(cut));
        const BoardIdentity identity{board.path(), {}};
        // On a thread of Qt's, as the program's checks run.
        StartCheckOutcome outcome;
        // The thread writes to `outcome` and uses `board` by reference, so both are declared
        // before it and outlive it. The outcome may be read only after wait() has returned true.
        const std::unique_ptr<QThread> check(
            QThread::create([&] { outcome = check_board_start({board.lines()}, identity, {}); }));
        check->start();
        // The check restarts the board itself. The panic must not be sent before that, or it would
        // come ahead of the version.
        QVERIFY(QTest::qWaitFor([&] { return board.restarts() == 1; }, 10000));
        // Well within the time the check waits after the version, and far longer than a read.
        std::this_thread::sleep_for(300ms);
        board.send(panic.mid(cut));
        QVERIFY(check->wait(20000));
        // The version alone would have meant Started; the panic heard after it has to overturn
        // that.
        QCOMPARE(outcome.verdict.kind, StartupVerdict::Kind::DoesNotStart);
        QVERIFY2(outcome.verdict.line.startsWith("Guru Meditation Error"),
                 qPrintable(outcome.verdict.line));
#endif
    }

    // A board still away right after the write is looked for until it is back; once it has
    // named its version and stayed quiet a moment, it has started, long before the listening
    // time is over.
    void a_board_away_after_the_write_is_waited_for()
    {
#ifdef Q_OS_WIN
        QSKIP("A pseudo-terminal plays the board, and Windows has none.");
#else
        SimulatedBoardTerminal board(start_up_transcript("good-5.3.txt"));
        // Here the board also has a serial number, so that it can be recognised when it comes back
        // to the port list.
        const BoardIdentity identity{board.path(), QStringLiteral("60:55:F9:F7:2C:A2")};
        // Atomic because the port source counts on the check's thread while the test reads it on
        // its own.
        std::atomic<int> looks = 0;
        // Not listed at the first look, as a board that is still restarting.
        const PortSource ports = [&] {
            // The value before the increment is tested: the first look sees 0 and finds no port,
            // and each later one finds the board.
            if (looks++ == 0)
                return QList<PortDescription>();
            return QList<PortDescription>{{.device_name = identity.device_name,
                                           .vendor_id = 0x303A,
                                           .product_id = 0x1001,
                                           .serial_number = identity.serial_number}};
        };
        StartCheckOutcome outcome;
        const std::unique_ptr<QThread> check(QThread::create([&] {
            // Ten minutes of listening against the 60 seconds allowed below: a check that sat out
            // its whole time could not pass.
            outcome = check_board_start({board.lines(), std::chrono::minutes(10)}, identity, ports);
        }));
        check->start();
        if (!check->wait(60000)) {
            // Unplugging ends the listening, and the second wait() lets the thread finish. Without
            // them the QThread would be destroyed while it still runs, which ends the whole test
            // program.
            board.unplug();
            check->wait();
            QFAIL("The check listened on after the board had started.");
        }
        // The failure text tells of trouble with the check itself, apart from the verdict on the
        // board, so it must be empty first.
        QCOMPARE(outcome.failure, QString());
        QCOMPARE(outcome.verdict.kind, StartupVerdict::Kind::Started);
        // One look that found nothing and at least one more that found the board: the check did
        // not give up after the first.
        QVERIFY(looks >= 2);
#endif
    }
};

QTEST_GUILESS_MAIN(TestStartupReading)
#include "test_startup_reading.moc"
