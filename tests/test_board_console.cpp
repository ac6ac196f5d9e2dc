// The board console against a board of the test's own on a pseudo-terminal.

#include "app/board_console.h"
#include "app/console_view.h"
#include "app/recovery_tool_app.h"
#include "support/simulated_board_terminal.h"
#include "support/window_fixture.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <thread>

using namespace std::chrono_literals;

namespace {

const QString SERIAL_NUMBER = QStringLiteral("60:55:F9:F7:2C:A2");

// The window, with the board on a pseudo-terminal listed under its serial number and chosen.
struct WindowWithBoard {
    WindowWithBoard()
    {
        window.serial_lines = board.lines();
        window.port_source = [this] {
            return QList<PortDescription>{{.device_name = board.path(),
                                           .vendor_id = 0x303A,
                                           .product_id = 0x1001,
                                           .serial_number = SERIAL_NUMBER}};
        };
        // Pseudo-terminals are not among the ports the menu lists, so the choice is set
        // directly.
        window.port_map = {{"Board", board.path()}};
        window.port_var = "Board";
    }

    // Opens the console from the Tools menu and waits until it has the port open.
    BoardConsole *open_console()
    {
        window.tool_board_console();
        BoardConsole *console = window.board_console;
        if (console && !QTest::qWaitFor([&] { return shows(console, "-- Connected to "); }, 5000))
            return nullptr;
        return console;
    }

    static bool shows(BoardConsole *console, const QString &text)
    {
        return console->output_box->plain_text().contains(text);
    }

    // Sends `bytes` as the board, and returns once the console's port has read them all,
    // without letting the window drain any of it meanwhile.
    bool send_unshown(const QByteArray &bytes)
    {
        board.send(bytes);
        // The port's own side, opened again only to ask how much of its input is unread.
        const int port = ::open(QFile::encodeName(board.path()).constData(), O_RDONLY | O_NOCTTY);
        if (port < 0)
            return false;
        // Nothing unread for a while: the terminal's own buffers have passed on what they held.
        const QDeadlineTimer deadline(10s);
        int empty_looks = 0;
        while (empty_looks < 50 && !deadline.hasExpired()) {
            int unread = -1;
            const bool empty = ::ioctl(port, FIONREAD, &unread) == 0 && unread == 0;
            empty_looks = empty ? empty_looks + 1 : 0;
            std::this_thread::sleep_for(1ms);
        }
        ::close(port);
        return empty_looks == 50;
    }

    SimulatedBoardTerminal board;
    WindowFixture fixture;
    RecoveryToolApp &window = fixture.window();
};

} // namespace

class TestBoardConsole : public QObject {
    Q_OBJECT

private slots:
    void shows_the_output_in_colour_without_escape_codes()
    {
        WindowWithBoard desk;
        BoardConsole *console = desk.open_console();
        QVERIFY(console);
        // Cut inside an escape sequence and inside a UTF-8 character, as reads can be.
        desk.board.send("\x1b[0;32mI (10) app: gr\xc3");
        desk.board.send("\xbc\xc3\x9f dich\x1b[0");
        desk.board.send("m\r\n\x1b[0;31mE (11) app: failed\x1b[0m\r\nplain\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(WindowWithBoard::shows(console, "plain\n"), 5000);
        const QString text = console->output_box->plain_text();
        QVERIFY2(!text.contains(QChar(0x1b)) && !text.contains('\r'), qPrintable(text));
        QVERIFY2(text.contains("I (10) app: gr\u00fc\u00df dich\nE (11) app: failed\nplain\n"),
                 qPrintable(text));

        const auto stretches_of = [&](const QString &start) {
            const ConsoleView *view = console->output_box;
            for (qsizetype line = 0; line < view->line_count(); ++line) {
                if (view->line_text(line).startsWith(start))
                    return view->line_stretches(line);
            }
            return QList<ColouredText>();
        };
        // Green information, red errors, as the terminal's colours 2 and 1.
        QCOMPARE(stretches_of("I (10)"),
                 QList<ColouredText>({{"I (10) app: gr\u00fc\u00df dich", 2}}));
        QCOMPARE(stretches_of("E (11)"), QList<ColouredText>({{"E (11) app: failed", 1}}));
        QCOMPARE(stretches_of("plain"), QList<ColouredText>({{"plain", std::nullopt}}));
    }

    void sends_commands_with_their_line_ending_and_walks_the_history()
    {
        WindowWithBoard desk;
        BoardConsole *console = desk.open_console();
        QVERIFY(console);
        // The command line sits under the output, ready to be typed into.
        QCOMPARE(console->focusWidget(), console->command_line);
        QVERIFY(console->command_line->geometry().top() > console->output_box->geometry().bottom());
        // A command repeated at once is sent again, and kept once.
        for (const char *command : {"help", "version", "version"}) {
            QTest::keyClicks(console->command_line, command);
            QTest::keyClick(console->command_line, Qt::Key_Return);
        }
        QCOMPARE(desk.board.receive(24, 5000ms), QByteArray("help\r\nversion\r\nversion\r\n"));
        QVERIFY(console->command_line->text().isEmpty());

        QStringList walked;
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down}) {
            QTest::keyClick(console->command_line, key);
            walked.append(console->command_line->text());
        }
        QCOMPARE(walked, QStringList({"version", "help", "help", "version", ""}));
    }

    void restarts_the_board_with_the_port_open_and_closes_without_a_restart()
    {
        WindowWithBoard desk;
        BoardConsole *console = desk.open_console();
        QVERIFY(console);
        QTest::mouseClick(console->btn_restart, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(desk.board.restarts(), 1, 5000);
        console->close();
        QTRY_VERIFY_WITH_TIMEOUT(!desk.window.board_console, 5000);
        QCOMPARE(desk.board.line_changes(), QStringList({"open", "dtr off", "rts on", "rts off",
                                                         "rts off", "dtr off", "close"}));
    }

    // Clear Screen uses the port itself: the console closes it first, says why, and opens it
    // again afterwards.
    void steps_aside_while_the_program_uses_the_port()
    {
        WindowWithBoard desk;
        BoardConsole *console = desk.open_console();
        QVERIFY(console);
        desk.window.tool_clear_screen();
        QCOMPARE(desk.board.receive(14, 5000ms), QByteArray("clear_screen\r\n"));
        QTRY_COMPARE_WITH_TIMEOUT(desk.board.line_changes().count("open"), 3, 5000);
        QCOMPARE(desk.board.line_changes(),
                 QStringList({"open", "rts off", "dtr off", "close", // the console
                              "open", "rts off", "dtr off", "close", // clear_screen
                              "open"}));                             // the console again
        QVERIFY(WindowWithBoard::shows(
            console, "-- Port closed: the program clears the board's screen. It opens again "
                     "afterwards."));
        desk.board.send("after\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(WindowWithBoard::shows(console, "after\n"), 5000);
    }

    // The board leaves the bus and comes back under another name: the console finds it by its
    // serial number.
    void follows_the_board_when_it_comes_back()
    {
        WindowWithBoard desk;
        BoardConsole *console = desk.open_console();
        QVERIFY(console);
        const QString first_name = desk.board.path();
        desk.board.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(
            WindowWithBoard::shows(console, "-- The port " + first_name + " is gone"), 5000);
        // Asked of the board while it is away: refused, and not done once it is back.
        QTest::keyClicks(console->command_line, "help");
        QTest::keyClick(console->command_line, Qt::Key_Return);
        QTest::mouseClick(console->btn_restart, Qt::LeftButton);
        QVERIFY(
            WindowWithBoard::shows(console, "-- Not sent, as the board's port is not open: help"));
        QVERIFY(WindowWithBoard::shows(console,
                                       "-- The board was not restarted: its port is not open."));
        QCOMPARE(console->command_line->text(), QString("help"));
        desk.board.plug_in_again();
        QVERIFY(desk.board.path() != first_name);
        QTRY_VERIFY_WITH_TIMEOUT(
            WindowWithBoard::shows(console, "-- Connected to " + desk.board.path() + "."), 5000);
        QCOMPARE(console->device(), desk.board.path());
        QCOMPARE(console->windowTitle(), "Board Console - " + desk.board.path());
        desk.board.send("back again\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(WindowWithBoard::shows(console, "back again\n"), 5000);
        console->command_line->clear();
        QTest::keyClicks(console->command_line, "version");
        QTest::keyClick(console->command_line, Qt::Key_Return);
        QCOMPARE(desk.board.receive(9, 5000ms), QByteArray("version\r\n"));
        QCOMPARE(desk.board.restarts(), 0);
    }

    void opens_once_and_keeps_a_capped_scroll_back()
    {
        WindowWithBoard desk;
        BoardConsole *console = desk.open_console();
        QVERIFY(console);
        desk.window.tool_board_console();
        QCOMPARE(desk.window.board_console.data(), console);

        QByteArray flood;
        for (int line = 0; line < BoardConsole::SCROLL_BACK_LINES + 500; ++line)
            flood += "line " + QByteArray::number(line) + "\r\n";
        desk.board.send(flood);
        const QString last = QStringLiteral("line %1\n").arg(BoardConsole::SCROLL_BACK_LINES + 499);
        QTRY_VERIFY_WITH_TIMEOUT(WindowWithBoard::shows(console, last), 10000);
        QVERIFY(console->output_box->line_count() <= BoardConsole::SCROLL_BACK_LINES);
    }

    // A board that never ends its lines: shown line by line, broken after a few KiB.
    void breaks_a_line_without_an_end()
    {
        WindowWithBoard desk;
        BoardConsole *console = desk.open_console();
        QVERIFY(console);
        const QByteArray endless(2 * BoardConsole::LINE_LENGTH_LIMIT + 100, 'x');
        desk.board.send(endless + "\r\nend\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(WindowWithBoard::shows(console, "end\n"), 10000);
        const ConsoleView *view = console->output_box;
        const qsizetype first = view->line_count() - 5;
        QStringList lines;
        for (qsizetype line = first; line < view->line_count(); ++line)
            lines.append(view->line_text(line));
        const QString full(BoardConsole::LINE_LENGTH_LIMIT, 'x');
        QCOMPARE(lines, QStringList({full, full, QString(100, 'x'), "end", ""}));
    }

    // The view's ring: its limits on lines and characters, a reader scrolled back stays on the
    // lines read while older ones go, and the selection is copied.
    void the_view_keeps_its_limits_and_copies_the_selection()
    {
        ConsoleView view({.lines = 4, .characters = 20, .line_length = 8});
        view.append_output({{"one\ntwo\nthree\n", 1}});
        QCOMPARE(view.plain_text(), QString("one\ntwo\nthree\n"));
        // Four lines at most, the long one broken after eight characters.
        view.append_output({{"longer than eight\n", std::nullopt}});
        QCOMPARE(view.plain_text(), QString("longer t\nhan eigh\nt\n"));
        // Twenty characters at most: the oldest lines go until the rest fit.
        view.append_output({{"12345\nabcdefgh", std::nullopt}});
        QCOMPARE(view.plain_text(), QString("t\n12345\nabcdefgh"));

        // A note goes on a line of its own; colours change within a line.
        view.clear();
        view.append_output({{"ab", 1}, {"cd", 2}});
        view.append_note("note");
        QCOMPARE(view.plain_text(), QString("abcd\n-- note\n"));
        QCOMPARE(view.line_stretches(0), QList<ColouredText>({{"ab", 1}, {"cd", 2}}));

        view.select_all();
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), view.plain_text());
        view.clear();
        QCOMPARE(view.plain_text(), QString());
        QCOMPARE(view.selected_text(), QString());
    }

    void a_reader_scrolled_back_stays_on_the_lines_read()
    {
        constexpr int LINES = 100;
        ConsoleView view({.lines = LINES, .characters = 10000, .line_length = 80});
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QString numbers;
        for (int number = 1; number < LINES; ++number)
            numbers += QString::number(number) + '\n';
        view.append_output({{numbers, std::nullopt}});
        QScrollBar *bar = view.verticalScrollBar();
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(bar->maximum() >= 3);
        bar->setValue(2);
        view.append_output({{"more\n", std::nullopt}});
        QCOMPARE(view.line_text(0), QString("2"));
        QCOMPARE(view.line_text(bar->value()), QString("3"));
        // Back at the end, it follows the output again.
        bar->setValue(bar->maximum());
        view.append_output({{"last\n", std::nullopt}});
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(view.line_text(view.line_count() - 2), QString("last"));
    }

    // A board sending faster than the window shows loses its oldest output, never its newest.
    void a_flood_beyond_the_limit_keeps_the_newest_output()
    {
        WindowWithBoard desk;
        BoardConsole *console = desk.open_console();
        QVERIFY(console);
        // More than the window keeps unshown, less than the port keeps unread.
        QByteArray flood;
        int lines = 0;
        while (flood.size() < 3 * 1024 * 1024)
            flood += QByteArray::number(lines++).rightJustified(8, '0') + " of the flood\r\n";
        QVERIFY(desk.send_unshown(flood));
        const QString newest =
            QString::number(lines - 1).rightJustified(8, '0') + " of the flood\n";
        QTRY_VERIFY_WITH_TIMEOUT(WindowWithBoard::shows(console, newest), 30000);
        // What is shown runs without a gap up to the newest line.
        const QStringList shown = console->output_box->plain_text().split('\n', Qt::SkipEmptyParts);
        for (qsizetype back = 1; back <= 100; ++back)
            QCOMPARE(shown[shown.size() - back].left(8).toInt(), lines - static_cast<int>(back));
    }

    // The console steps aside: what the board said before is above the note of it.
    void the_board_s_last_output_comes_before_the_port_closed_note()
    {
        WindowWithBoard desk;
        BoardConsole *console = desk.open_console();
        QVERIFY(console);
        // More than one drain shows.
        QByteArray said;
        for (int line = 0; line < 1000; ++line)
            said += "said before " + QByteArray::number(line) + "\r\n";
        QVERIFY(desk.send_unshown(said + "last words\r\n"));
        desk.window.tool_clear_screen();
        QTRY_VERIFY_WITH_TIMEOUT(WindowWithBoard::shows(console, "-- Port closed: "), 5000);
        const QString text = console->output_box->plain_text();
        const qsizetype note = text.indexOf("-- Port closed: ");
        QVERIFY2(text.indexOf("last words\n") >= 0 && text.indexOf("last words\n") < note,
                 qPrintable(text.right(200)));
    }
};

QTEST_MAIN(TestBoardConsole)
#include "test_board_console.moc"
