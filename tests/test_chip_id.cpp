#include "core/message_queue.h"
#include "device/chip_id.h"
#include "device/esptool_failures.h"
#include "device/failure_advice.h"
#include "device/simulated_board.h"
#include "support/fake_esptool.h"

#include <QFile>
#include <QJsonObject>
#include <QtTest>

namespace {

// A port that is there, so that the reading does not wait for a board to come back.
const QString PORT = simulated_board_port().device_name;

// The real tool's output, taken on /dev/ttyACM0, as it reads on PORT.
QString transcript(const QString &name)
{
    QFile file(QStringLiteral(KESTOVA_TEST_DATA_DIR "/esptool/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("/dev/ttyACM0"), PORT);
}

// What runs as "esptool": the stand-in, a script in its place, or nothing at all.
enum class ToolSetup { StandIn, Script, Missing };

} // namespace

Q_DECLARE_METATYPE(ToolSetup)

class TestChipId : public QObject {
    Q_OBJECT

private slots:
    // The result is the tool's whole output, standard error included, when it ran to an exit
    // status of any kind, with advice after a blank line when the output names a known cause;
    // the failure's text alone when it did not run.
    void worker_posts_status_then_the_tool_text_data()
    {
        QTest::addColumn<ToolSetup>("setup");
        QTest::addColumn<QJsonObject>("control");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("result");

        const QString chip = transcript("5.3.1-chip-id.txt");
        const QString stub_running = "Stub flasher running.\n\n";
        const QString connected = chip.left(chip.indexOf(stub_running) + stub_running.size());
        QTest::newRow("chip answers")
            << ToolSetup::StandIn << QJsonObject() << QByteArray() << chip;
        QTest::newRow("no device behind the port")
            << ToolSetup::StandIn
            << QJsonObject{{"chip-id", QJsonObject{{"no_answer", true}, {"dots", 3}}}}
            << QByteArray()
            << "esptool v5.3.1\nSerial port " + PORT +
                   ":\nConnecting...\n\n...\n\n"
                   "A fatal error occurred: Failed to connect to ESP32-C6: No serial data "
                   "received.\n"
                   "For troubleshooting steps visit: "
                   "https://docs.espressif.com/projects/esptool/en/latest/"
                   "troubleshooting.html\n\n" +
                   failure_advice(FailureCause::NoAnswer);
        QTest::newRow("tool ends with a failure status")
            << ToolSetup::StandIn << QJsonObject{{"chip-id", QJsonObject{{"exit", 2}}}}
            << QByteArray()
            << connected + "\nA fatal error occurred: The chip stopped responding.\n";
        QTest::newRow("tool killed after some output")
            << ToolSetup::Script << QJsonObject() << QByteArray("echo Connecting...\nkill -9 $$\n")
            << "esptool was stopped by signal 9";
        QTest::newRow("no tool at all")
            << ToolSetup::Missing << QJsonObject() << QByteArray() << esptool_not_found_text();
    }

    void worker_posts_status_then_the_tool_text()
    {
        QFETCH(ToolSetup, setup);
        QFETCH(QJsonObject, control);
        QFETCH(QByteArray, script);
        QFETCH(QString, result);
        const FakeEsptool tool;
        tool.set_control(control);
        if (setup == ToolSetup::Script) {
            SKIP_WITHOUT_SHELL();
            QVERIFY(tool.install_script(script));
        }
        if (setup == ToolSetup::Missing)
            tool.remove_tool();

        MessageQueue queue;
        _read_chip_id_worker(PORT, queue);

        QCOMPARE(std::get<worker::Status>(queue.try_take().value()).text,
                 QString("Reading chip info..."));
        QCOMPARE(std::get<worker::Status>(queue.try_take().value()).text, QString("Ready."));
        QCOMPARE(std::get<worker::ChipIdResult>(queue.try_take().value()).text, result);
        // Nothing of the tool's output went to the log.
        QVERIFY(!queue.try_take());
        if (setup == ToolSetup::StandIn)
            QCOMPARE(tool.runs(), QList<QStringList>({{"--port", PORT, "chip-id"}}));
    }
};

QTEST_GUILESS_MAIN(TestChipId)
#include "test_chip_id.moc"
