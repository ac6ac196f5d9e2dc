/*
 * Checks what the program does on a board's serial line, the restart and the one-line console
 * command, by the calls it makes and by the bytes that travel. Most tests pass a recorder's
 * factory in place of a real port, run the code under test and compare the recorder's log, so the
 * order of steps and the pauses are checked exactly. The others let run_serial_command open a
 * pseudo-terminal itself, which shows real bytes, real waits and the refusal of a locked port. A
 * test with a _data partner runs once for each row the partner adds.
 */
#include "device/device_reset.h"
#include "device/serial_command.h"
#include "support/pseudo_terminal.h"
#include "support/recording_serial_line.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The tests pass the command without a line end, so these 14 bytes show that CR and LF are added
// on the way. The size is also the count the board's thread waits for.
const QByteArray COMMAND_BYTES = "clear_screen\r\n";

// One answer of the board, sent `delay` after the command has arrived.
struct TimedAnswer {
    // Counted from the command's arrival, not from the answer before, so a list must be in rising
    // order of delay.
    std::chrono::milliseconds delay;
    QByteArray bytes;
};

} // namespace

Q_DECLARE_METATYPE(QList<TimedAnswer>)

class TestSerial : public QObject {
    Q_OBJECT

private slots:
    void reset_sequence_in_order()
    {
        SerialLineRecorder recorder;
        reset_device(recorder.factory(), "/dev/ttyACM0");
        // DTR goes off before RTS comes on, and RTS stays on for the whole pause: RTS active with
        // DTR inactive is what restarts the chip.
        QCOMPARE(recorder.calls, QStringList({"open /dev/ttyACM0 115200", "dtr off", "rts on",
                                              "pause 100 ms", "rts off", "close"}));
    }

    void console_command_steps_data()
    {
        QTest::addColumn<QByteArray>("waiting");
        QTest::addColumn<QByteArray>("arriving");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("read_call");

        // Four bytes are waiting, so the read asks for exactly 4 and "later" stays unread.
        QTest::newRow("answer waiting: taken at once, nothing more")
            << QByteArray("OK\r\n") << QByteArray("later") << "OK\r\n"
            << "read 4 in 300 ms";
        QTest::newRow("nothing waiting: up to 1024 bytes or the time-out")
            << QByteArray() << QByteArray("later") << "later"
            << "read 1024 in 300 ms";
        // The 8 bytes become 7 characters: c3 a9 is one letter, and the lone ff, which no UTF-8
        // text contains, becomes U+FFFD.
        QTest::newRow("invalid UTF-8 replaced")
            << QByteArray("caf\xc3\xa9 \xff!") << QByteArray() << "caf\u00e9 \ufffd!"
            << "read 8 in 300 ms";
    }

    void console_command_steps()
    {
        QFETCH(QByteArray, waiting);
        QFETCH(QByteArray, arriving);
        QFETCH(QString, answer);
        QFETCH(QString, read_call);
        SerialLineRecorder recorder;
        recorder.waiting = waiting;
        recorder.arriving = arriving;

        const std::optional<QString> got =
            run_serial_command(recorder.factory(), "/dev/ttyUSB1", "clear_screen", 9600, 300ms);

        QCOMPARE(got, std::optional<QString>(answer));
        QCOMPARE(recorder.calls,
                 QStringList({"open /dev/ttyUSB1 9600", "write clear_screen\r\n", "pause 100 ms",
                              "waiting", read_call, "rts off", "dtr off", "close"}));
    }

    void console_command_gives_nothing_on_any_failure_data()
    {
        QTest::addColumn<QString>("failing_call");
        for (const char *call : {"open", "write", "waiting", "read", "close"})
            QTest::newRow(call) << call;
    }

    void console_command_gives_nothing_on_any_failure()
    {
        QFETCH(QString, failing_call);
        SerialLineRecorder recorder;
        recorder.failing_call = failing_call;
        recorder.waiting = "OK\r\n";
        // Failure is an empty optional, which a caller can tell from the empty string that a
        // silent board gives.
        QCOMPARE(run_serial_command(recorder.factory(), "/dev/ttyACM0", "clear_screen"),
                 std::nullopt);
        // The failing call must really have been tried, or the row would prove nothing. The first
        // word of a log entry is its name: "open /dev/ttyACM0 115200" gives "open".
        QVERIFY(
            std::any_of(recorder.calls.cbegin(), recorder.calls.cend(), [&](const QString &call) {
                return call.section(' ', 0, 0) == failing_call;
            }));
        // Once open, the port is closed without a restart however the command ends.
        if (failing_call != "open")
            QCOMPARE(recorder.calls.mid(recorder.calls.size() - 3),
                     QStringList({"rts off", "dtr off", "close"}));
    }

    // RTS active with DTR inactive restarts the chip: the close clears RTS first, and a port
    // whose control lines cannot be set (a pseudo-terminal, most bridges) is closed all the same.
    void console_command_closes_without_a_restart_data()
    {
        QTest::addColumn<QString>("failing_call");
        QTest::newRow("lines can be set") << "";
        QTest::newRow("RTS cannot be set") << "rts";
        QTest::newRow("DTR cannot be set") << "dtr";
    }

    void console_command_closes_without_a_restart()
    {
        QFETCH(QString, failing_call);
        SerialLineRecorder recorder;
        recorder.failing_call = failing_call;
        recorder.waiting = "OK\r\n";
        // Unlike a failed write or read, a control line that cannot be set does not cost the
        // answer.
        QCOMPARE(run_serial_command(recorder.factory(), "/dev/ttyACM0", "clear_screen"),
                 std::optional<QString>("OK\r\n"));
        QCOMPARE(recorder.calls.mid(recorder.calls.size() - 3),
                 QStringList({"rts off", "dtr off", "close"}));
        QVERIFY(!recorder.calls.contains("rts on"));
    }

    // The real line on a pseudo-terminal, with a board played from a thread of the test: the
    // bytes that travel and the waits that the read rules make.
    void console_on_a_pseudo_terminal_data()
    {
        QTest::addColumn<QList<TimedAnswer>>("answers");
        QTest::addColumn<int>("timeout_ms");
        QTest::addColumn<QByteArray>("answer");
        // Bounds of the call's duration; the lower one proves a wait, the upper one its end.
        QTest::addColumn<int>("at_least_ms");
        QTest::addColumn<int>("at_most_ms");

        // The first answer arrives during the 100 ms pause and is taken at once. The upper bound
        // of 1500 ms lies below the 2000 ms time-out, so a read that waited it out would fail the
        // row.
        QTest::newRow("answer waiting after the pause, later bytes not read")
            << QList<TimedAnswer>{{0ms, "OK\r\n"}, {400ms, "later"}} << 2000 << QByteArray("OK\r\n")
            << 100 << 1500;
        QTest::newRow("silent device: pause and whole time-out")
            << QList<TimedAnswer>{} << 300 << QByteArray() << 400 << 1900;
        // Nothing is waiting at 100 ms, so the read wants 1024 bytes. Four do not fill it, and it
        // lasts its 300 ms: 100 + 300 = 400 at least.
        QTest::newRow("short answer after the pause: read waits out the time-out")
            << QList<TimedAnswer>{{200ms, "late"}} << 300 << QByteArray("late") << 400 << 1900;
        QTest::newRow("1024 bytes end the read early")
            << QList<TimedAnswer>{{200ms, QByteArray(1500, 'x')}} << 2000 << QByteArray(1024, 'x')
            << 200 << 1500;
    }

    void console_on_a_pseudo_terminal()
    {
        QFETCH(QList<TimedAnswer>, answers);
        QFETCH(int, timeout_ms);
        QFETCH(QByteArray, answer);
        QFETCH(int, at_least_ms);
        QFETCH(int, at_most_ms);
        PseudoTerminal board;

        QByteArray command;
        std::thread playing([&] {
            command = board.receive(COMMAND_BYTES.size(), 5s);
            std::chrono::milliseconds slept{0};
            for (const TimedAnswer &next : answers) {
                // Sleeps only the difference to the answer before: delays of 0 and 400 ms give
                // sleeps of 0 and 400 ms.
                std::this_thread::sleep_for(next.delay - slept);
                slept = next.delay;
                board.send(next.bytes);
            }
        });
        QElapsedTimer clock;
        clock.start();
        const std::optional<QString> got = run_serial_command(
            board.path(), "clear_screen", 115200, std::chrono::milliseconds(timeout_ms));
        // Taken before the join, since the thread may still be sleeping towards an answer that the
        // command does not wait for.
        const qint64 took_ms = clock.elapsed();
        // Must come before the checks: a failed QCOMPARE returns from the function, and destroying
        // a thread not yet joined ends the program. The join also makes `command` ready to be read
        // here.
        playing.join();

        QCOMPARE(command, COMMAND_BYTES);
        QCOMPARE(got, std::optional<QString>(QString::fromLatin1(answer)));
        QVERIFY2(took_ms >= at_least_ms && took_ms <= at_most_ms,
                 qPrintable(QString("took %1 ms").arg(took_ms)));
    }

    void console_gives_nothing_when_the_port_cannot_be_opened()
    {
        const QTemporaryDir nowhere;
        QCOMPARE(run_serial_command(nowhere.filePath("ttyACM0"), "clear_screen"), std::nullopt);

        // The flashing tool marks the port it works on with an exclusive flock; the command
        // must then leave the port alone, not interleave bytes with the tool's.
        PseudoTerminal board;
        const int tool = ::open(qPrintable(board.path()), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(tool >= 0);
        // An flock belongs to the open file description, so it also holds against a second open in
        // this same process.
        QCOMPARE(::flock(tool, LOCK_EX | LOCK_NB), 0);
        QCOMPARE(run_serial_command(board.path(), "clear_screen"), std::nullopt);
        // Not one byte may have reached the board; the 200 ms give a stray one time to show.
        QCOMPARE(board.receive(1, 200ms), QByteArray());
        ::close(tool);
    }
};

QTEST_GUILESS_MAIN(TestSerial)
#include "test_serial.moc"
