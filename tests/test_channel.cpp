/*
 * Exercises the path from a worker to the screen: text written to a RedirectText becomes log and
 * percentage messages in a MessageQueue, and the window's timed drain turns those into console
 * text, progress and status. Some cases test the parser, the queue, the progress bar or the
 * console alone; the others run a whole window from a WindowFixture. Those post messages and then
 * let the event loop run until a drain has happened, because the window shows nothing new before
 * that.
 */
#include "app/fraction_progress_bar.h"
#include "app/recovery_tool_app.h"
#include "app/terminal_console.h"
#include "app/terminal_text.h"
#include "core/message_queue.h"
#include "core/redirect_text.h"
#include "support/window_fixture.h"

#include <QLabel>
#include <QtTest>

#include <algorithm>
#include <thread>

namespace {

// Stops at the first empty answer from try_take instead of waiting for more, so the result is
// complete only once the posting threads have been joined.
QList<WorkerMessage> drain_all(MessageQueue &queue)
{
    QList<WorkerMessage> taken;
    while (std::optional<WorkerMessage> message = queue.try_take())
        taken.append(std::move(*message));
    return taken;
}

} // namespace

class TestChannel : public QObject {
    Q_OBJECT

private slots:
    void first_percentage_rules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected"); // negative: no percentage
        QTest::newRow("decimal") << "Writing at 0x00010000... (42.5%)" << 42.5;
        QTest::newRow("only the first counts") << "10% done, now 20%" << 10.0;
        QTest::newRow("space before the sign") << "50 %" << -1.0;
        QTest::newRow("no digits after the point") << "7.%" << -1.0;
        QTest::newRow("number in the middle of a word") << "step3 100%!" << 100.0;
        QTest::newRow("none") << "Connecting...." << -1.0;
        // A rejected candidate does not end the search: the 5 fails on its space, and scanning
        // goes on to the 6.
        QTest::newRow("skips a spaced one before a tight one") << "(5 %) then 6%" << 6.0;
    }

    void first_percentage_rules()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const std::optional<double> found = first_percentage(text);
        if (expected < 0)
            QVERIFY(!found);
        else
            QCOMPARE(found.value_or(-1), expected);
    }

    void write_posts_the_piece_as_written_then_one_percentage()
    {
        MessageQueue queue;
        RedirectText sink(queue);
        sink.write("Writing... (10 %)\rWriting... (20%) and 30%\n");
        sink.write("50 %");

        // Two writes give three messages: "10 %" has a space and 30 comes second, so the first
        // write yields its text and 20, the other its text alone. std::get throws on another type,
        // so the order of kinds is checked too.
        const QList<WorkerMessage> messages = drain_all(queue);
        QCOMPARE(messages.size(), 3);
        QCOMPARE(std::get<worker::Log>(messages[0]).text,
                 QString("Writing... (10 %)\rWriting... (20%) and 30%\n"));
        QCOMPARE(std::get<worker::PercentUpdate>(messages[1]).percent, 20.0);
        QCOMPARE(std::get<worker::Log>(messages[2]).text, QString("50 %"));
    }

    void queue_keeps_order_across_posting_threads()
    {
        MessageQueue queue;
        constexpr int PER_THREAD = 2000;
        auto post_numbers = [&queue](const QString &prefix) {
            for (int i = 0; i < PER_THREAD; ++i)
                queue.post(worker::Status{prefix + QString::number(i)});
        };
        std::thread first(post_numbers, QStringLiteral("a"));
        std::thread second(post_numbers, QStringLiteral("b"));
        first.join();
        second.join();

        // Holds the number expected next from each thread. The two sequences may interleave
        // freely, but after "a0" an "a1" passes and an "a2" would fail.
        QHash<QChar, int> next{{'a', 0}, {'b', 0}};
        const QList<WorkerMessage> messages = drain_all(queue);
        QCOMPARE(messages.size(), 2 * PER_THREAD);
        for (const WorkerMessage &message : messages) {
            const QString text = std::get<worker::Status>(message).text;
            QCOMPARE(text.mid(1).toInt(), next[text[0]]++);
        }
    }

    void window_drains_every_20_ms_while_messages_come_and_sleeps_between()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        QElapsedTimer clock;
        QList<qint64> ticks_ms;
        connect(&window, &RecoveryToolApp::queue_drained, &window,
                [&] { ticks_ms.append(clock.elapsed()); });
        clock.start();
        // A hundred posts at least 5 ms apart keep messages coming for half a second or more, some
        // 25 drains at 20 ms, well above the 10 gaps required below.
        std::thread worker([queue = window.msg_queue] {
            for (int i = 1; i <= 100; ++i) {
                queue->post(worker::Status{QStringLiteral("status %1").arg(i)});
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        QTRY_COMPARE_WITH_TIMEOUT(window.lbl_status->text(), QString("status 100"), 5000);
        worker.join();
        QList<qint64> gaps;
        for (qsizetype i = 1; i < ticks_ms.size(); ++i)
            gaps.append(ticks_ms[i] - ticks_ms[i - 1]);
        QVERIFY(gaps.size() > 10);
        // Sorted for the median, which a few long stalls on a busy machine hardly move.
        std::sort(gaps.begin(), gaps.end());
        const qint64 median = gaps[gaps.size() / 2];
        QVERIFY2(median >= 18 && median <= 60, qPrintable(QString::number(median)));

        // Nothing waits: the window sleeps instead of draining, until a worker posts again.
        ticks_ms.clear();
        // At one drain every 20 ms, a window that kept polling would add about 15 entries in this
        // time.
        QTest::qWait(300);
        QCOMPARE(ticks_ms, QList<qint64>());
        // Joined at once, so the message is queued before the wait below starts; one post must
        // then cause exactly one drain.
        std::thread([queue = window.msg_queue] { queue->post(worker::Status{"woken"}); }).join();
        QTRY_COMPARE_WITH_TIMEOUT(window.lbl_status->text(), QString("woken"), 5000);
        QCOMPARE(ticks_ms.size(), 1);
    }

    void posting_after_the_window_has_gone_touches_nothing()
    {
        std::shared_ptr<MessageQueue> queue;
        {
            WindowFixture fixture;
            queue = fixture.window().msg_queue;
            // The drain found the queue empty and sleeps, waiting for the next post.
            QVERIFY(wait_for_drain(fixture.window()));
        }
        queue->post(worker::Status{"from a worker that outlived the window"});
        // Runs whatever the post may have left in the event queue, so that a call into the
        // destroyed window would happen inside this case.
        QCoreApplication::processEvents();
    }

    void drain_takes_fifty_a_tick_in_one_insertion()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        const QString before = window.console()->toPlainText();
        for (int i = 0; i < 120; ++i)
            window.msg_queue->post(worker::Log{QStringLiteral("line %1\n").arg(i)});

        // A drain must change the document once however many messages it took; inserting line by
        // line would give 50 signals for the first batch.
        QSignalSpy insertions(window.console()->document(), &QTextDocument::contentsChanged);
        const QList<int> expected_lines{50, 100, 120};
        for (const int lines : expected_lines) {
            insertions.clear();
            QVERIFY(wait_for_drain(window));
            QCOMPARE(insertions.size(), 1);
            const QStringList shown =
                window.console()->toPlainText().mid(before.size()).split('\n', Qt::SkipEmptyParts);
            QCOMPARE(shown.size(), lines);
            QCOMPARE(shown.last(), QStringLiteral("line %1").arg(lines - 1));
        }
        insertions.clear();
        QVERIFY(wait_for_drain(window));
        QCOMPARE(insertions.size(), 0);
    }

    void progress_follows_the_current_step()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        RedirectText sink(*window.msg_queue);

        // The step starts at 0.05 and spans 0.95, so 42.5% lands at 0.05 + 0.425 * 0.95 = 0.45375.
        // It is posted before the text because a percentage is placed within the step that
        // precedes it in the queue.
        window.msg_queue->post(worker::SetStep{0.05, 0.95, "Flashing encrypted firmware..."});
        sink.write("Writing at 0x00008000... (42.5%)");
        QVERIFY(wait_for_drain(window));
        QCOMPARE(window.progress_bar->fraction(), 0.05 + 42.5 / 100 * 0.95);
        QCOMPARE(window.progress_bar->fraction(), 0.45375);
        QCOMPARE(window.lbl_status->text(), QString("Flashing encrypted firmware..."));

        // A span of 0 pins the bar: 0.01 + 0.8 * 0 is still 0.01, whatever percentage arrives
        // during this step.
        window.msg_queue->post(worker::SetStep{0.01, 0.0, "Acquiring Firmware Files..."});
        QVERIFY(wait_for_drain(window));
        QCOMPARE(window.progress_bar->fraction(), 0.01);
        sink.write("(80%)");
        sink.write("(100%)");
        QVERIFY(wait_for_drain(window));
        QCOMPARE(window.progress_bar->fraction(), 0.01);
        QCOMPARE(window.lbl_status->text(), QString("Acquiring Firmware Files..."));

        window.msg_queue->post(worker::Status{"Downloading secure asset (firmware)..."});
        QVERIFY(wait_for_drain(window));
        QCOMPARE(window.lbl_status->text(), QString("Downloading secure asset (firmware)..."));
    }

    void progress_bar_stores_the_value_and_clamps_the_drawing()
    {
        FractionProgressBar bar;
        // fraction() gives back 1.4 unchanged while value() stops at the maximum, so a caller
        // reads what was set, not what is drawn.
        bar.set_fraction(1.4);
        QCOMPARE(bar.fraction(), 1.4);
        QCOMPARE(bar.value(), bar.maximum());
        bar.set_fraction(-0.2);
        QCOMPARE(bar.fraction(), -0.2);
        QCOMPARE(bar.value(), bar.minimum());
        bar.set_fraction(0.45375);
        QCOMPARE(bar.value(), qRound(0.45375 * bar.maximum()));
    }

    void carriage_returns_rewrite_the_line_data()
    {
        QTest::addColumn<QString>("last_line");
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain text appends")
            << "Ready." << QStringList{" go\nnext"} << "Ready. go\nnext";
        QTest::newRow("progress rewritten in place")
            << "" << QStringList{"Writing (10 %)\rWriting (20 %)\rWriting (100 %)\n"}
            << "Writing (100 %)\n";
        QTest::newRow("crlf is a plain line end") << "" << QStringList{"a\r\nb\r\n"} << "a\nb\n";
        // Text after a carriage return replaces the whole line. Overwriting character by character
        // would leave "shortprogress line".
        QTest::newRow("shorter rewrite leaves no tail")
            << "" << QStringList{"long progress line\rshort"} << "short";
        QTest::newRow("only the last line is rewritten")
            << "kept" << QStringList{"\nfirst\rsecond"} << "kept\nsecond";
        // A piece that ends in a carriage return cannot tell whether a newline follows, so the
        // decision waits for the next piece: here the line is replaced, while in the next row the
        // pair is one line end.
        QTest::newRow("carriage return split across pieces")
            << "" << QStringList{"Writing (10 %)\r", "Writing (20 %)"} << "Writing (20 %)";
        QTest::newRow("crlf split across pieces") << "" << QStringList{"a\r", "\nb"} << "a\nb";
        QTest::newRow("carriage return on the existing line")
            << "Writing (10 %)" << QStringList{"\rWriting (30 %)"} << "Writing (30 %)";
    }

    void carriage_returns_rewrite_the_line()
    {
        QFETCH(QString, last_line);
        QFETCH(QStringList, pieces);
        QFETCH(QString, expected);
        // Carries an undecided carriage return from one piece to the next, so it has to live
        // outside the loop.
        bool pending = false;
        QString text = last_line;
        for (const QString &piece : pieces) {
            // Like the console: each piece rewrites the last line of what is shown so far.
            const qsizetype line_start = text.lastIndexOf('\n') + 1;
            // Only the text after the last newline is passed on. Without a newline lastIndexOf
            // gives -1, so line_start is 0 and the whole text counts as the last line.
            text =
                text.left(line_start) + apply_terminal_output(text.mid(line_start), piece, pending);
        }
        QCOMPARE(text, expected);
    }

    void console_shows_rewritten_progress_as_one_line()
    {
        TerminalConsole console;
        console.setPlainText("Ready. Connect device via USB.\n");
        // The closing carriage return takes effect across the two calls: 5 % gives way to 55 %,
        // that to 100 %, and the newline then ends the line.
        console.append_output("Writing at 0x0... (5 %)\r");
        console.append_output("Writing at 0x0... (55 %)\rWriting at 0x0... (100 %)\nDone\n");
        QCOMPARE(console.toPlainText(),
                 QString("Ready. Connect device via USB.\nWriting at 0x0... (100 %)\nDone\n"));
    }
};

QTEST_MAIN(TestChannel)
#include "test_channel.moc"
