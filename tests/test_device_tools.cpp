#include "app/option_menu.h"
#include "app/recovery_tool_app.h"
#include "app/terminal_console.h"
#include "device/failure_advice.h"
#include "device/port_list.h"
#include "support/dialog_closer.h"
#include "support/fake_esptool.h"
#include "support/planted_configuration.h"
#include "support/pseudo_terminal.h"
#include "support/recording_serial_line.h"
#include "support/window_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QMenuBar>
#include <QSerialPort>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The fill of the dialogs' "OK" button, which tells an error from information.
const QColor ERROR_FILL("#e63946");
const QColor INFO_FILL("#FF5C00");

// The Tools menu's entry as the user sees it.
QAction *tools_entry(RecoveryToolApp &window, const QString &text)
{
    for (QAction *menu : window.menuBar()->actions()) {
        // As shown: the "&" before the mnemonic's letter is not.
        if (QString(menu->text()).remove('&') != "Tools")
            continue;
        // Entries are compared with their text as it stands, so unlike a menu's title an entry
        // with a mnemonic would need its "&" in `text`.
        for (QAction *entry : menu->menu()->actions()) {
            if (entry->text() == text)
                return entry;
        }
    }
    // Ends the whole test program, so callers may use the result without checking it for null.
    qFatal("No Tools entry \"%s\"", qPrintable(text));
    return nullptr;
}

// What the port menu holds once the user has chosen `device_name`. Pseudo-terminals are not
// among the ports the menu lists, so the choice is set directly.
void choose_port(RecoveryToolApp &window, const QString &device_name)
{
    // The window knows a port by its display name and finds the device through `port_map`, so both
    // must be set together: "/dev/ttyACM0" is chosen as "Board (/dev/ttyACM0)".
    const QString display_name = QStringLiteral("Board (%1)").arg(device_name);
    window.port_map = {{display_name, device_name}};
    window.port_var = display_name;
}

// A settled window whose port menu has chosen a pseudo-terminal that plays the board.
struct WindowOnBoard {
    // The body runs after all members have been made, so the board's path is known here although
    // `board` is declared last.
    WindowOnBoard() { choose_port(window, board.path()); }

    // Has to come before `window`, which is a reference into it. Tests unpack the three members by
    // position, so a new or moved member changes those lines too.
    WindowFixture fixture;
    RecoveryToolApp &window = fixture.window();
    PseudoTerminal board;
};

// Holds the port the way a running operation's flashing tool could: a QSerialPort (lock file
// and exclusive mode), or the exclusive flock that the flashing tool really takes.
enum class Holder { SerialPort, FlashingTool };

// Takes the port in its constructor and gives it back in its destructor. `descriptor` tells the
// two kinds apart later on: it stays -1 when the QSerialPort holds the port.
class PortHolder {
public:
    PortHolder(Holder kind, const QString &device_name)
    {
        if (kind == Holder::SerialPort) {
            serial_port.setPortName(device_name);
            if (!serial_port.open(QIODevice::ReadWrite))
                qFatal("The holder could not open the port");
            return;
        }
        // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal, and
        // O_NONBLOCK keeps the open from waiting for a carrier.
        descriptor = ::open(qPrintable(device_name), O_RDWR | O_NOCTTY | O_NONBLOCK);
        // LOCK_NB makes a lock that is already taken fail at once instead of hanging the test.
        if (descriptor < 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
            qFatal("The holder could not lock the port");
    }
    ~PortHolder()
    {
        // Closing the descriptor also releases the flock.
        if (descriptor >= 0)
            ::close(descriptor);
    }
    // A copy would close the same descriptor a second time.
    PortHolder(const PortHolder &) = delete;
    PortHolder &operator=(const PortHolder &) = delete;

    // Whether the holder can still talk to the board: true when `bytes` went out whole.
    bool send(const QByteArray &bytes)
    {
        if (descriptor >= 0)
            return ::write(descriptor, bytes.constData(), bytes.size()) == bytes.size();
        // QSerialPort first puts the bytes into its own buffer, so a full count from write() is
        // not enough; the wait, of up to a second, sees them on their way.
        return serial_port.write(bytes) == bytes.size() && serial_port.waitForBytesWritten(1000);
    }

private:
    QSerialPort serial_port;
    int descriptor = -1;
};

} // namespace

Q_DECLARE_METATYPE(Holder)

class TestDeviceTools : public QObject {
    Q_OBJECT

private slots:
    void entries_without_a_port_say_no_device_data()
    {
        QTest::addColumn<QString>("entry");
        for (const char *entry : {"Reboot Device", "Read Chip ID", "Clear Screen", "Board Info..."})
            QTest::newRow(entry) << entry;
    }

    void entries_without_a_port_say_no_device()
    {
        QFETCH(QString, entry);
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        SerialLineRecorder recorder;
        // Puts the recorder in the place of real serial lines, so an entry that opened a port in
        // spite of the missing choice would show up in `calls`.
        window.serial_lines = recorder.factory();
        const FakeEsptool tool;
        window.port_source = [] { return QList<PortDescription>{}; };
        // The empty port list takes effect only with a refresh. The status line is read after it,
        // so the later comparison covers the entry's doing alone.
        window.refresh_ports();
        QCOMPARE(window.port_menu->shown_text(), no_devices_text(current_port_platform()));
        const QString status = window.lbl_status->text();

        DialogCloser closer;
        tools_entry(window, entry)->trigger();

        QVERIFY(closer.closed());
        QCOMPARE(closer.title(), QString("No Device"));
        QCOMPARE(closer.message(), QString("Select a port first."));
        // The checks that nothing happened come after this wait, as work still under way could
        // otherwise turn up too late to be seen.
        QVERIFY(wait_for_drain(window));
        QCOMPARE(window.lbl_status->text(), status);
        QCOMPARE(recorder.calls, QStringList());
        QCOMPARE(tool.runs(), QList<QStringList>());
    }

    void reboot_says_so_in_the_status_line()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        SerialLineRecorder recorder;
        window.serial_lines = recorder.factory();
        // The name needs no device behind it, since the recorder opens nothing.
        choose_port(window, "/dev/ttyACM0");

        DialogCloser closer;
        tools_entry(window, "Reboot Device")->trigger();

        QVERIFY(!closer.closed());
        QCOMPARE(window.lbl_status->text(), QString("Device rebooted."));
        // Only the two ends are fixed here: the port is opened at 115200 baud and is closed again
        // at the end.
        QCOMPARE(recorder.calls.first(), QString("open /dev/ttyACM0 115200"));
        QCOMPARE(recorder.calls.last(), QString("close"));
    }

    void reboot_on_a_port_without_control_lines_fails_with_the_system_text()
    {
        // A pseudo-terminal can be opened like a port but has no modem control lines. The reboot
        // therefore gets past the open and fails when it sets them, and the dialog shows the
        // system's text for that error.
        WindowOnBoard on_board;
        auto &[fixture, window, board] = on_board;
        const QString status = window.lbl_status->text();

        DialogCloser closer;
        tools_entry(window, "Reboot Device")->trigger();

        QVERIFY(closer.closed());
        QCOMPARE(closer.title(), QString("Reboot Failed"));
        QCOMPARE(closer.message(), QString("Inappropriate ioctl for device"));
        QCOMPARE(closer.button_colour(), ERROR_FILL);
        QCOMPARE(window.lbl_status->text(), status);
    }

    void clear_screen_to_a_silent_device_waits_and_shows_nothing()
    {
        WindowOnBoard on_board;
        auto &[fixture, window, board] = on_board;
        const QString status = window.lbl_status->text();
        const QString log = window.console()->toPlainText();

        DialogCloser closer;
        // trigger() returns only when the entry has stopped waiting for an answer, so the clock
        // around it measures the whole wait. The lower limit of 2100 ms is the 2000 ms time-out
        // plus 100 ms for the pause; the upper one leaves room for a slow machine.
        QElapsedTimer clock;
        clock.start();
        tools_entry(window, "Clear Screen")->trigger();
        const qint64 took_ms = clock.elapsed();

        // Asks for up to 64 bytes although the command has 14, so that anything sent after it
        // would be noticed.
        QCOMPARE(board.receive(64, 200ms), QByteArray("clear_screen\r\n"));
        // The pause after the write and the whole default time-out of 2 s.
        QVERIFY2(took_ms >= 2100 && took_ms < 4000, qPrintable(QString::number(took_ms)));
        QVERIFY(!closer.closed());
        QCOMPARE(window.lbl_status->text(), status);
        QCOMPARE(window.console()->toPlainText(), log);
    }

    // The tool's text, whatever it says, in an information dialog, with advice after a blank
    // line for a known cause; the log never sees it.
    void chip_id_shows_the_tool_text_data()
    {
        QTest::addColumn<QJsonObject>("control");
        QTest::addColumn<QString>("last_line");
        QTest::newRow("chip answers") << QJsonObject() << "Hard resetting via RTS pin...";
        // The expected ending spans several lines: the tool's last line, a blank one and the
        // advice.
        QTest::newRow("no device behind the port")
            << QJsonObject{{"chip-id", QJsonObject{{"no_answer", true}, {"dots", 3}}}}
            << "For troubleshooting steps visit: "
               "https://docs.espressif.com/projects/esptool/en/latest/troubleshooting.html\n\n" +
                   failure_advice(FailureCause::NoAnswer);
        // "%1" occurs twice in the tool's text, and one arg() call fills in both.
        QTest::newRow("port held by another program")
            << QJsonObject{{"chip-id", QJsonObject{{"port_error", "busy"}}}}
            << QStringLiteral("([Errno 16] could not open port %1: [Errno 16] Device or resource "
                              "busy: '%1')\n\n")
                       .arg(simulated_board_port().device_name) +
                   failure_advice(FailureCause::PortBusy);
    }

    void chip_id_shows_the_tool_text()
    {
        QFETCH(QJsonObject, control);
        QFETCH(QString, last_line);
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        const FakeEsptool tool;
        tool.set_control(control);
        choose_port(window, simulated_board_port().device_name);
        const QString log = window.console()->toPlainText();
        const PlantedConfiguration planted;
        QVERIFY(planted.isValid());

        DialogCloser closer;
        tools_entry(window, "Read Chip ID")->trigger();
        // The tool runs as a process of its own, so the dialog may come after trigger() has
        // returned. The macro keeps the event loop going until then, for at most 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(closer.closed(), 10000);

        QCOMPARE(closer.title(), QString("Chip Info"));
        QCOMPARE(closer.button_colour(), INFO_FILL);
        QVERIFY2(closer.message().startsWith("esptool v5.3.1\n"), qPrintable(closer.message()));
        // The line end in front makes sure that `last_line` starts a line and is not merely the
        // tail of a longer one.
        QVERIFY2(closer.message().endsWith('\n' + last_line), qPrintable(closer.message()));
        QCOMPARE(window.lbl_status->text(), QString("Ready."));
        QCOMPARE(window.console()->toPlainText(), log);
        // Exactly one run, with these arguments and no others.
        QCOMPARE(tool.runs(),
                 QList<QStringList>({{"--port", simulated_board_port().device_name, "chip-id"}}));
        // Each recorded run is searched for traces of the planted configuration; an empty answer
        // means that none reached the tool.
        for (const QJsonObject &record : tool.records())
            QVERIFY2(planted.reach_in(record).isEmpty(), qPrintable(planted.reach_in(record)));
    }

    // An operation's flashing tool holds the port while the user picks a Tools entry: the entry
    // reports for itself at once, and the holder keeps the port, untouched.
    void entries_on_a_port_in_use_report_for_themselves_data()
    {
        QTest::addColumn<Holder>("holder");
        QTest::addColumn<QString>("entry");
        // An empty title: no dialog at all. "%1" stands for the port.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");

        // A QSerialPort leaves a lock file, which stops the second open, so the dialog shows Qt's
        // own text. An flock leaves no such file, and the next row expects the program's own words
        // instead.
        QTest::newRow("reboot, serial port holder") << Holder::SerialPort << "Reboot Device"
                                                    << "Reboot Failed"
                                                    << "Permission error while locking the device";
        QTest::newRow("reboot, flashing tool holder")
            << Holder::FlashingTool << "Reboot Device"
            << "Reboot Failed"
            << "Another program is using %1. Wait until it has finished, then try again.";
        // Clear Screen keeps quiet even when it cannot have the port, hence the empty title and
        // message.
        QTest::newRow("clear screen, serial port holder")
            << Holder::SerialPort << "Clear Screen" << QString() << QString();
        QTest::newRow("clear screen, flashing tool holder")
            << Holder::FlashingTool << "Clear Screen" << QString() << QString();
    }

    void entries_on_a_port_in_use_report_for_themselves()
    {
        QFETCH(Holder, holder);
        QFETCH(QString, entry);
        QFETCH(QString, title);
        QFETCH(QString, message);
        WindowOnBoard on_board;
        auto &[fixture, window, board] = on_board;
        // Made before the entry is triggered and held to the end. It is declared after the board,
        // so the port is let go before the board is destroyed.
        PortHolder held(holder, board.path());

        DialogCloser closer;
        QElapsedTimer clock;
        clock.start();
        tools_entry(window, entry)->trigger();

        // Well below the 2100 ms that Clear Screen spends on a silent board, so an entry that
        // opened the port and waited would be caught.
        QVERIFY2(clock.elapsed() < 1000, "the entry waited on a port it could not have");
        QCOMPARE(closer.closed(), !title.isEmpty());
        QCOMPARE(closer.title(), title);
        // A message without "%1" goes through unchanged.
        QCOMPARE(closer.message(), QString(message).replace("%1", board.path()));
        // Nothing may have reached the board from the entry. The holder's ten bytes then have to
        // arrive alone, which also shows that its hold on the port still works.
        QCOMPARE(board.receive(1, 100ms), QByteArray());
        QVERIFY(held.send("still mine"));
        QCOMPARE(board.receive(10, 1s), QByteArray("still mine"));
    }

    // The real flashing tool refuses a port that another run of it holds; its refusal is the
    // entry's report. Only where a real esptool 5 is at hand.
    void chip_id_on_a_port_in_use_shows_the_tool_refusal()
    {
        const QString real_tool = qEnvironmentVariable("KESTOVA_REAL_ESPTOOL");
        if (real_tool.isEmpty())
            QSKIP("KESTOVA_REAL_ESPTOOL does not name a real esptool 5");
        WindowOnBoard on_board;
        auto &[fixture, window, board] = on_board;
        const ToolFolderOnPath tools;
        // Puts a script in the tool's place that hands all its arguments on unchanged. The single
        // quotes keep a path with spaces in one piece, and exec lets the real tool take over the
        // script's process.
        QVERIFY(tools.install_script("exec '" + QFile::encodeName(real_tool) + "' \"$@\"\n"));
        // An flock, because that is the lock the real tool asks for and finds taken.
        PortHolder held(Holder::FlashingTool, board.path());

        DialogCloser closer;
        tools_entry(window, "Read Chip ID")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(closer.closed(), 30000);

        QCOMPARE(closer.title(), QString("Chip Info"));
        QVERIFY2(closer.message().contains(
                     QString("Could not exclusively lock port %1").arg(board.path())),
                 qPrintable(closer.message()));
        // The tool's refusal must be recognised as a busy port, or the advice would be absent from
        // the end of the dialog.
        QVERIFY2(closer.message().endsWith("\n\n" + failure_advice(FailureCause::PortBusy)),
                 qPrintable(closer.message()));
        QCOMPARE(window.lbl_status->text(), QString("Ready."));
        QCOMPARE(board.receive(1, 100ms), QByteArray());
        QVERIFY(held.send("still mine"));
        QCOMPARE(board.receive(10, 1s), QByteArray("still mine"));
    }
};

// The tests build real windows, so they need the application object with its event loop that this
// macro sets up.
QTEST_MAIN(TestDeviceTools)
#include "test_device_tools.moc"
