// The board's USB reset between two runs of the flashing tool: before each run, the operation and
// the chip reading wait for the board's device node to come back. A file in the test's own folder
// stands in for the node; removing it is the board dropping off the bus.

#include "core/config.h"
#include "core/message_queue.h"
#include "core/release_files.h"
#include "core/user_facing_error.h"
#include "device/chip_id.h"
#include "device/device_node.h"
#include "device/failure_advice.h"
#include "device/flash_plan.h"
#include "device/frontend.h"
#include "device/recovery_operation.h"
#include "device/simulated_board.h"
#include "fake_store/fake_store.h"
#include "release_images/release_images.h"
#include "store/release_manager.h"
#include "support/fake_esptool.h"
#include "support/test_files.h"
#include "support/test_tmpdir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <thread>

namespace {

using namespace std::chrono_literals;

const QString MAC_A = QStringLiteral("60:55:F9:F7:2C:A2");
const QString MAC_B = QStringLiteral("F4:12:FA:5C:7E:08");

QJsonObject release_2_0_0()
{
    return {{"version", "2.0.0"}, {"channel", "stable"}, {"path", "releases/2.0.0"}};
}

// What a worker posted, gathered once it has ended.
struct Posted {
    QString log;
    std::optional<worker::Done> done;
    std::optional<QString> chip_id_result;
};

void take_posted(MessageQueue &queue, Posted &posted)
{
    while (std::optional<WorkerMessage> message = queue.try_take()) {
        if (const auto *log = std::get_if<worker::Log>(&*message))
            posted.log += log->text;
        else if (const auto *done = std::get_if<worker::Done>(&*message))
            posted.done = *done;
        else if (const auto *chip = std::get_if<worker::ChipIdResult>(&*message))
            posted.chip_id_result = chip->text;
    }
}

Posted drain(MessageQueue &queue)
{
    Posted posted;
    take_posted(queue, posted);
    return posted;
}

} // namespace

class TestDeviceWait : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        folder = std::make_unique<TestTmpdir>();
        QVERIFY(folder->isValid());
        node = folder->filePath("ttyACM0");
        QVERIFY(write_file(node, {}));

        store = std::make_unique<FakeStore>();
        QVERIFY(store->start());
        const QMap<QString, QByteArray> images = make_release_images({"2.0.0"});
        for (const ReleaseFile &file : FILES)
            store->put_object("releases/2.0.0/" + release_file_name(file, "2.0.0"),
                              images.value(QString(file.key)));
        Config config;
        config.SUPABASE_URL = store->address();
        config.SUPABASE_KEY = "key";
        config.FIRMWARE_TOKEN = "token";
        manager = std::make_unique<ReleaseManager>(config);
        tool = std::make_unique<FakeEsptool>();
    }

    void cleanup()
    {
        tool.reset();
        manager.reset();
        store.reset();
        folder.reset();
    }

    void present_devices_are_not_waited_for()
    {
        QStringList lines;
        const auto log_line = [&lines](const QString &line) { lines.append(line); };
        const StartOver start_over{"Recover Device", "recover"};
        QCOMPARE(wait_for_device_node({node}, {}, log_line, start_over, 0ms), node);
        QCOMPARE(wait_for_device_node({simulated_board_port().device_name}, {}, log_line,
                                      start_over, 0ms),
                 simulated_board_port().device_name);
        QCOMPARE(lines, QStringList());
        QVERIFY(!device_node_present(folder->filePath("ttyACM1")));
    }

    // The erase ends with the chip's reset; the board is gone when the write is due and comes
    // back 1.5 s later, under the same name.
    void write_waits_for_the_board_to_come_back()
    {
        const Posted posted = recover_while_the_board_resets(1500ms);

        QVERIFY2(posted.done && posted.done->success, qPrintable(posted.log));
        const QString waiting = "Waiting for the board to come back on " + node + "...\n";
        QCOMPARE(posted.log.count(waiting), 1);
        QVERIFY(posted.log.indexOf(waiting) > posted.log.indexOf("STEP: Flashing"));
        QCOMPARE(tool->runs().size(), 2);
        QCOMPARE(tool->runs().last().mid(0, 2), QStringList({"--port", node}));
    }

    void write_fails_in_plain_words_when_the_board_stays_away()
    {
        const Posted posted = recover_while_the_board_resets(std::nullopt);

        QVERIFY(posted.done && !posted.done->success);
        QCOMPARE(posted.done->message,
                 "The board was not found again on " + node +
                     " after it restarted. Unplug it, plug it back in, and then press Recover "
                     "Device.");
        QVERIFY(posted.log.contains("Waiting for the board to come back on " + node + "...\n"));
        QVERIFY(posted.log.endsWith("ERROR: " + posted.done->message + "\n"));
        // The erase ran; no write was attempted.
        QCOMPARE(tool->runs().size(), 1);
        QVERIFY(tool->runs().first().contains("erase_flash"));
    }

    // Something still held the old node when the board restarted: it is back as ttyACM1, known
    // by its serial number, and the write goes on there.
    void write_follows_the_board_to_its_new_name()
    {
        QVERIFY(write_file(node, MAC_A.toUtf8()));
        const QString new_node = folder->filePath("ttyACM1");

        const Posted posted = recover_while_the_board_resets(
            1500ms, {node, MAC_A}, [&] { QVERIFY(write_file(new_node, MAC_A.toUtf8())); });

        QVERIFY2(posted.done && posted.done->success, qPrintable(posted.log));
        QCOMPARE(posted.log.count("The board came back as " + new_node + ".\n"), 1);
        QCOMPARE(tool->runs().size(), 2);
        QCOMPARE(tool->runs().first().mid(0, 2), QStringList({"--port", node}));
        QCOMPARE(tool->runs().last().mid(0, 2), QStringList({"--port", new_node}));
    }

    // Another board was plugged in where the board was: nothing is run on it.
    void another_board_under_the_name_stops_the_operation()
    {
        QVERIFY(write_file(node, MAC_A.toUtf8()));

        const Posted posted = recover_while_the_board_resets(
            500ms, {node, MAC_A}, [&] { QVERIFY(write_file(node, MAC_B.toUtf8())); });

        QVERIFY(posted.done && !posted.done->success);
        QCOMPARE(posted.done->message,
                 "Another board (serial number " + MAC_B + ") is on " + node +
                     " now, not the board this started on (serial number " + MAC_A +
                     "). Nothing was done to the other board. Plug in the board you meant, "
                     "choose it, and then press Recover Device.");
        QVERIFY(posted.log.endsWith("ERROR: " + posted.done->message + "\n"));
        QCOMPARE(tool->runs().size(), 1);
        QVERIFY(tool->runs().first().contains("erase_flash"));
    }

    // A board with a serial number that is there throughout is run on where it is, and one that
    // another board has replaced before the first run is never run on at all.
    void serial_number_is_checked_before_every_run()
    {
        QVERIFY(write_file(node, MAC_B.toUtf8()));
        MessageQueue queue;
        run_process({node, MAC_A}, ports_in_folder(), RECOVER_MODE, release_2_0_0(), *manager,
                    queue, std::nullopt);
        const Posted posted = drain(queue);
        QVERIFY(posted.done && !posted.done->success);
        QVERIFY2(posted.done->message.startsWith("Another board (serial number " + MAC_B + ")"),
                 qPrintable(posted.done->message));
        QCOMPARE(tool->runs().size(), 0);
    }

    void chip_reading_reports_a_board_that_is_not_there()
    {
        QVERIFY(QFile::remove(node));
        MessageQueue queue;
        _read_chip_id_worker(node, queue);

        const Posted posted = drain(queue);
        QCOMPARE(posted.log, "Waiting for the board to come back on " + node + "...\n");
        QCOMPARE(posted.chip_id_result,
                 "The board was not found again on " + node +
                     " after it restarted. Unplug it, plug it back in, and then press Read Chip "
                     "ID.");
        QCOMPARE(tool->runs().size(), 0);
    }

    // The wait looks often: a board that is back for well under a second is not missed.
    void a_board_back_briefly_is_seen()
    {
        QVERIFY(QFile::remove(node));
        std::thread board([this] {
            std::this_thread::sleep_for(200ms);
            write_file(node, {});
            std::this_thread::sleep_for(600ms);
            QFile::remove(node);
        });
        const auto gone_again = qScopeGuard([&board] { board.join(); });
        QVERIFY_THROWS_NO_EXCEPTION(wait_for_device_node(
            {node}, {}, [](const QString &) {}, {"Recover Device", "recover"}, 3s));
    }

    // The advice to start over names what the running program offers: the window's control, or
    // kestova-flash's command.
    void advice_to_start_over_names_what_the_program_offers_data()
    {
        QTest::addColumn<Frontend>("program");
        QTest::addColumn<QString>("board_gone");
        QTest::addColumn<QString>("connection_dropped");
        QTest::newRow("window") << Frontend::Window
                                << "Unplug it, plug it back in, and then press Recover Device."
                                << "then run Recover Device.";
        QTest::newRow("kestova-flash")
            << Frontend::CommandLine << "Unplug it, plug it back in, and then run recover again."
            << "then run recover again.";
    }

    void advice_to_start_over_names_what_the_program_offers()
    {
        QFETCH(Frontend, program);
        QFETCH(QString, board_gone);
        QFETCH(QString, connection_dropped);
        set_frontend(program);
        const auto back_to_the_window = qScopeGuard([] { set_frontend(Frontend::Window); });
        QVERIFY(QFile::remove(node));

        QString message;
        try {
            wait_for_device_node(
                {node}, {}, [](const QString &) {}, {"Recover Device", "recover"}, 0ms);
        } catch (const UserFacingError &error) {
            message = error.message();
        }
        QVERIFY2(message.endsWith(" after it restarted. " + board_gone), qPrintable(message));
        QVERIFY(failure_advice(FailureCause::ConnectionDropped).endsWith(connection_dropped));
    }

private:
    // Runs a recover on the stand-in node, removing the node while the erase runs and putting
    // it back `comes_back_after` the operation began to wait for it (never, without one).
    // `board` is followed by its serial number among the nodes in the test's folder, each
    // holding its board's serial number; `come_back` puts a board back (the same node, empty,
    // by default).
    Posted recover_while_the_board_resets(std::optional<std::chrono::milliseconds> comes_back_after,
                                          BoardIdentity board = {},
                                          std::function<void()> come_back = {})
    {
        if (board.device_name.isEmpty())
            board.device_name = node;
        if (!come_back)
            come_back = [this] { write_file(node, {}); };
        // Long enough that the node is surely gone before the erase ends.
        tool->set_control({{"erase_flash", QJsonObject{{"stall_ms", 2000}}}});
        MessageQueue queue;
        std::thread operation([&] {
            run_process(board, ports_in_folder(), RECOVER_MODE, release_2_0_0(), *manager, queue,
                        std::nullopt);
        });
        if (!QTest::qWaitFor([this] { return !tool->runs().isEmpty(); }, 20000))
            qWarning("The erase never started");
        QFile::remove(node);
        Posted posted;
        if (comes_back_after) {
            const auto waiting = [&] {
                take_posted(queue, posted);
                return posted.log.contains("Waiting for the board");
            };
            if (QTest::qWaitFor(waiting, 20000))
                QTest::qWait(static_cast<int>(comes_back_after->count()));
            come_back();
        }
        operation.join();
        take_posted(queue, posted);
        return posted;
    }

    // The ports the nodes in the test's folder stand for, each with the serial number its file
    // holds.
    PortSource ports_in_folder() const
    {
        return [path = folder->path()] {
            QList<PortDescription> ports;
            const QDir dir(path);
            for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
                QFile file(dir.filePath(name));
                const QString serial_number =
                    file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
                ports.append({.device_name = dir.filePath(name),
                              .vendor_id = 0x303A,
                              .product_id = 0x1001,
                              .serial_number = serial_number});
            }
            return ports;
        };
    }

    std::unique_ptr<TestTmpdir> folder;
    QString node;
    std::unique_ptr<FakeStore> store;
    std::unique_ptr<ReleaseManager> manager;
    std::unique_ptr<FakeEsptool> tool;
};

QTEST_GUILESS_MAIN(TestDeviceWait)
#include "test_device_wait.moc"
