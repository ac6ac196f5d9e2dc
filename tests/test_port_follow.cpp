// The port menu follows what is plugged in and unplugged. A folder of the test's stands in for
// /dev and is really watched: a file in it is a device node, "ttyACM*" a board and "ttyUSB*" a
// bridge, and the window lists them through its enumeration seam.

#include "app/option_menu.h"
#include "app/recovery_tool_app.h"
#include "core/release_files.h"
#include "device/port_watch.h"
#include "device/simulated_board.h"
#include "fake_store/fake_store.h"
#include "release_images/release_images.h"
#include "support/dialog_closer.h"
#include "support/fake_esptool.h"
#include "support/test_files.h"
#include "support/test_tmpdir.h"
#include "support/window_fixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QtTest>

namespace {

// Well over the watch's quiet time and its second look, on a busy machine.
constexpr int FOLLOW_TIMEOUT_MS = 5000;

const QString BOARD = QStringLiteral("kestova one (/dev/ttyACM0)");
const QString BRIDGE = QStringLiteral("USB Bridge (/dev/ttyUSB0)");
const QString NONE = QStringLiteral("No serial devices found");

// The ports that the nodes in `device_folder` stand for, in the order the folder lists them.
QList<PortDescription> ports_in(const QString &device_folder)
{
    QList<PortDescription> ports;
    const QStringList nodes = QDir(device_folder).entryList(QDir::Files, QDir::Name);
    for (const QString &node : nodes) {
        const QString device_name = "/dev/" + node;
        if (device_name == simulated_board_port().device_name)
            ports.append(simulated_board_port());
        else if (node.startsWith("ttyACM"))
            ports.append({.device_name = device_name, .vendor_id = 0x303A, .product_id = 0x1001});
        else
            ports.append({.device_name = device_name, .description = "USB Bridge"});
    }
    return ports;
}

} // namespace

class TestPortFollow : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        devices = std::make_unique<TestTmpdir>();
        QVERIFY(devices->isValid());
    }

    void cleanup() { devices.reset(); }

    void menu_follows_the_cable()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        follow_the_folder(window);
        QCOMPARE(window.port_menu->shown_text(), NONE);

        // A port appearing while none is listed becomes chosen.
        plug("ttyUSB0");
        QTRY_COMPARE_WITH_TIMEOUT(window.port_var, BRIDGE, FOLLOW_TIMEOUT_MS);
        QCOMPARE(window.port_menu->shown_text(), BRIDGE);

        // The board comes first, yet the bridge stays chosen.
        plug("ttyACM0");
        QTRY_COMPARE_WITH_TIMEOUT(window.port_menu->choices(), QStringList({BOARD, BRIDGE}),
                                  FOLLOW_TIMEOUT_MS);
        QCOMPARE(window.port_var, BRIDGE);
        QCOMPARE(window._get_selected_port(), std::optional<QString>("/dev/ttyUSB0"));

        // The chosen port going away moves the choice to the first one left.
        unplug("ttyUSB0");
        QTRY_COMPARE_WITH_TIMEOUT(window.port_menu->choices(), QStringList{BOARD},
                                  FOLLOW_TIMEOUT_MS);
        QCOMPARE(window.port_var, BOARD);
        QCOMPARE(window.port_menu->shown_text(), BOARD);

        unplug("ttyACM0");
        QTRY_COMPARE_WITH_TIMEOUT(window.port_menu->shown_text(), NONE, FOLLOW_TIMEOUT_MS);
        QCOMPARE(window.port_var, QString());
        QCOMPARE(window._get_selected_port(), std::nullopt);
    }

    // A port the user chose stays chosen when another comes or goes; and what the user chose
    // last is what a replug brings back, while Refresh Ports starts over from the first.
    void user_choice_outlives_other_ports()
    {
        plug("ttyACM0");
        plug("ttyUSB0");
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        follow_the_folder(window);
        QCOMPARE(window.port_var, BOARD);

        window.port_menu->setFocus();
        QTest::keyClick(window.port_menu, Qt::Key_Down);
        QCOMPARE(window.port_var, BRIDGE);
        plug("ttyACM1");
        QTRY_COMPARE_WITH_TIMEOUT(window.port_menu->choices().size(), 3, FOLLOW_TIMEOUT_MS);
        QCOMPARE(window.port_var, BRIDGE);

        unplug("ttyUSB0");
        QTRY_COMPARE_WITH_TIMEOUT(window.port_var, BOARD, FOLLOW_TIMEOUT_MS);
        plug("ttyUSB0");
        QTRY_COMPARE_WITH_TIMEOUT(window.port_var, BRIDGE, FOLLOW_TIMEOUT_MS);

        // A port the user picks while the chosen one is away is the one that stays.
        unplug("ttyUSB0");
        QTRY_COMPARE_WITH_TIMEOUT(window.port_var, BOARD, FOLLOW_TIMEOUT_MS);
        QTest::keyClick(window.port_menu, Qt::Key_Down);
        QCOMPARE(window._get_selected_port(), std::optional<QString>("/dev/ttyACM1"));
        plug("ttyUSB0");
        QTRY_COMPARE_WITH_TIMEOUT(window.port_menu->choices().size(), 3, FOLLOW_TIMEOUT_MS);
        QCOMPARE(window._get_selected_port(), std::optional<QString>("/dev/ttyACM1"));

        window.btn_refresh->click();
        QCOMPARE(window.port_var, BOARD);
    }

    // The flashing tool resets the board at the end of the erase; it drops off the bus and comes
    // back under the same name while the operation goes on.
    void board_reset_during_an_operation_keeps_it_chosen()
    {
        FakeStore store;
        QVERIFY(store.start());
        const QJsonObject release{
            {"version", "2.0.0"}, {"channel", "stable"}, {"path", "releases/2.0.0"}};
        store.put_object("versions.json", QJsonDocument(QJsonArray{release}).toJson());
        const QMap<QString, QByteArray> images = make_release_images({"2.0.0"});
        for (const ReleaseFile &file : FILES)
            store.put_object("releases/2.0.0/" + release_file_name(file, "2.0.0"),
                             images.value(QString(file.key)));
        const FakeEsptool tool;
        // Long enough for the board to leave and return while the erase still runs.
        tool.set_control({{"erase_flash", QJsonObject{{"stall_ms", 6000}}}});
        Config config;
        config.SUPABASE_URL = store.address();
        config.SUPABASE_KEY = "key";
        config.FIRMWARE_TOKEN = "token";

        // The simulated board's node, so that the operation finds its board there throughout.
        const QString board_node = QFileInfo(simulated_board_port().device_name).fileName();
        const QString board = "kestova one (" + simulated_board_port().device_name + ")";
        plug(board_node);
        plug("ttyUSB0");
        WindowFixture fixture(config);
        RecoveryToolApp &window = fixture.window();
        follow_the_folder(window);
        QCOMPARE(window.port_var, board);

        DialogCloser closer;
        window.btn_recover->click();
        QVERIFY(QTest::qWaitFor([&tool] { return !tool.runs().isEmpty(); }, 20000));
        // The board stays chosen while it is away; the bridge is never taken in its place.
        unplug(board_node);
        QTRY_COMPARE_WITH_TIMEOUT(window.port_var, board + " - not connected", FOLLOW_TIMEOUT_MS);
        QCOMPARE(window.port_menu->shown_text(), board + " - not connected");
        QCOMPARE(window._get_selected_port(), std::nullopt);
        plug(board_node);
        QTRY_COMPARE_WITH_TIMEOUT(window.port_var, board, FOLLOW_TIMEOUT_MS);
        QVERIFY(window.recovery_running);

        QTRY_VERIFY_WITH_TIMEOUT(closer.closed(), 30000);
        QCOMPARE(closer.title(), QString("Success"));
        QCOMPARE(tool.runs().size(), 2);
        for (const QStringList &run : tool.runs())
            QCOMPARE(run.mid(0, 2), QStringList({"--port", simulated_board_port().device_name}));
        QCOMPARE(window.port_var, board);
    }

    // A burst of changes (a board's interfaces, a hub) is told once it has settled, and once
    // more a moment later, when the system has named the new ports.
    void a_burst_of_changes_is_told_once_and_looked_at_again()
    {
        const PortWatch watch(devices->path());
        QSignalSpy notices(&watch, &PortWatch::ports_changed);
        for (const QString node : {"ttyACM0", "ttyACM1", "ttyACM2", "ttyACM3", "ttyACM4"}) {
            plug(node);
            QTest::qWait(20);
        }
        QCOMPARE(notices.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 2, FOLLOW_TIMEOUT_MS);
    }

    // The board did not come back after the erase: it stays chosen, shown as not connected,
    // the other board is never taken in its place, and a second press touches nothing.
    void vanished_board_stays_chosen_after_the_operation()
    {
        FakeStore store;
        QVERIFY(store.start());
        put_release(store);
        const FakeEsptool tool;
        // Long enough for the board to leave while the erase still runs.
        tool.set_control({{"erase_flash", QJsonObject{{"stall_ms", 1500}}}});
        Config config;
        config.SUPABASE_URL = store.address();
        config.SUPABASE_KEY = "key";
        config.FIRMWARE_TOKEN = "token";

        // Two boards, each node holding its board's serial number, by which the operation
        // looks for its board.
        const QString folder = devices->path();
        const QString board_node = "/dev/ttyACM0";
        const QString other_node = "/dev/ttyACM1";
        plug("ttyACM0", "60:55:F9:F7:2C:A2");
        plug("ttyACM1", "F4:12:FA:5C:7E:08");
        const QString board = BOARD;
        const QString not_connected = board + " - not connected";
        WindowFixture fixture(config);
        RecoveryToolApp &window = fixture.window();
        window.port_source = [folder] { return boards_in(folder); };
        window.refresh_ports();
        window.follow_port_changes(folder);
        QCOMPARE(window.port_var, board);

        {
            DialogCloser closer;
            window.btn_recover->click();
            QVERIFY(QTest::qWaitFor([&tool] { return !tool.runs().isEmpty(); }, 20000));
            unplug("ttyACM0");
            QTRY_COMPARE_WITH_TIMEOUT(window.port_var, not_connected, FOLLOW_TIMEOUT_MS);
            QTRY_VERIFY_WITH_TIMEOUT(closer.closed(), 30000);
            QVERIFY2(closer.message().startsWith("The board was not found again on " + board_node),
                     qPrintable(closer.message()));
        }
        QVERIFY(!window.recovery_running);
        QCOMPARE(window.port_var, not_connected);
        QCOMPARE(window.port_menu->shown_text(), not_connected);
        QCOMPARE(window.port_menu->choices(),
                 QStringList({"kestova one (" + other_node + ")", not_connected}));

        for (QPushButton *button : {window.btn_recover, window.btn_flash}) {
            DialogCloser closer;
            button->click();
            QVERIFY(closer.closed());
            QCOMPARE(closer.title(), QString("No Device"));
            QCOMPARE(closer.message(), board + " is not connected. Plug the board back in, or "
                                               "choose another port.");
        }
        QVERIFY(!window.recovery_running);
        QTest::qWait(200);
        QCOMPARE(tool.runs().size(), 1);

        // Back again: chosen as before.
        plug("ttyACM0", "60:55:F9:F7:2C:A2");
        QTRY_COMPARE_WITH_TIMEOUT(window.port_var, board, FOLLOW_TIMEOUT_MS);
        QCOMPARE(window._get_selected_port(), std::optional(board_node));
    }

private:
    // The boards that the nodes in `folder` stand for, each with the serial number its node
    // holds.
    static QList<PortDescription> boards_in(const QString &folder)
    {
        QList<PortDescription> ports;
        const QDir dir(folder);
        for (const QString &node : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(node));
            const QString serial_number =
                file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
            ports.append({.device_name = "/dev/" + node,
                          .vendor_id = 0x303A,
                          .product_id = 0x1001,
                          .serial_number = serial_number});
        }
        return ports;
    }

    static void put_release(FakeStore &store)
    {
        const QJsonObject release{
            {"version", "2.0.0"}, {"channel", "stable"}, {"path", "releases/2.0.0"}};
        store.put_object("versions.json", QJsonDocument(QJsonArray{release}).toJson());
        const QMap<QString, QByteArray> images = make_release_images({"2.0.0"});
        for (const ReleaseFile &file : FILES)
            store.put_object("releases/2.0.0/" + release_file_name(file, "2.0.0"),
                             images.value(QString(file.key)));
    }

    void follow_the_folder(RecoveryToolApp &window)
    {
        const QString folder = devices->path();
        window.port_source = [folder] { return ports_in(folder); };
        window.refresh_ports();
        window.follow_port_changes(folder);
    }

    void plug(const QString &node, const QByteArray &serial_number = {})
    {
        QVERIFY(write_file(devices->filePath(node), serial_number));
    }
    void unplug(const QString &node) { QVERIFY(QFile::remove(devices->filePath(node))); }

    std::unique_ptr<TestTmpdir> devices;
};

QTEST_MAIN(TestPortFollow)
#include "test_port_follow.moc"
