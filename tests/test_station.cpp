// kestova-flash as a production line's station, started as a program on a line of the test's
// own (station_under_test): a watched folder stands in for /dev, a file in it is a plugged
// board's node holding its serial number, and the stand-in tool restarts a board by moving its
// node away and back. Also the record's lines and the reading of the chip's MAC address.

#include "cli/board_record.h"
#include "cli/command_line.h"
#include "cli/program.h"
#include "cli/station_output.h"
#include "core/release_files.h"
#include "device/chip_facts.h"
#include "fake_store/fake_store.h"
#include "release_images/release_images.h"
#include "support/fake_esptool.h"
#include "support/test_files.h"
#include "support/test_tmpdir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <optional>

#include <sys/resource.h>

namespace {

const QString VERSION = QStringLiteral("1.5.0");
const QString CHIP = QStringLiteral("ESP32-C6 (QFN40) (revision v0.1)");
// Well over what the port watch and a board's restart take, on a busy machine.
constexpr int EVENT_TIMEOUT_MS = 30000;
// Longer than a restart (the stand-in's node is gone 700 ms) and the port watch's second look.
constexpr int SETTLE_MS = 2500;

// The boards of the line: their nodes in the watched folder, and behind each the stand-in tool
// with a flash, a MAC address and a control of its own (in a folder named after the node).
class Line {
public:
    Line()
        : saved_state_variable(qgetenv(STATE_VARIABLE))
    {
        QFile::link(KESTOVA_FAKE_ESPTOOL_PROGRAM, QDir(tool.path()).filePath("esptool"));
        qputenv(STATE_VARIABLE, QFile::encodeName(states.filePath("{port}")));
    }
    ~Line() { qputenv(STATE_VARIABLE, saved_state_variable); }

    QString devices() const { return folder.path(); }
    QString port(const QString &node) const { return folder.filePath(node); }

    // `serial_number` empty: a board whose port reports none. `mac`: the base MAC the tool
    // reads; `commands`: more control for "erase_flash" and "write_flash".
    void set_board(const QString &node, const QString &mac, const QJsonObject &commands = {})
    {
        QJsonObject control;
        for (const char *command : {"erase_flash", "write_flash"}) {
            QJsonObject section = commands.value(command).toObject();
            section.insert("mac", mac);
            // The tool restarts the board unless its commands say it does not (null).
            if (!section.contains("restart_gone_ms"))
                section.insert("restart_gone_ms", 700);
            else if (section.value("restart_gone_ms").isNull())
                section.remove("restart_gone_ms");
            section.insert("step_ms", 1);
            control.insert(command, section);
        }
        QDir(states.path()).mkpath(node);
        QVERIFY(
            write_file(states.filePath(node + "/control.json"), QJsonDocument(control).toJson()));
    }

    void plug(const QString &node, const QString &serial_number = {})
    {
        QVERIFY(write_file(port(node), serial_number.toUtf8()));
    }
    void unplug(const QString &node) { QVERIFY(QFile::remove(port(node))); }
    bool plugged(const QString &node) const { return QFile::exists(port(node)); }

    QList<QJsonObject> runs(const QString &node) const
    {
        QFile file(states.filePath(node + "/runs.jsonl"));
        QList<QJsonObject> runs;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : file.readAll().split('\n')) {
                if (line.endsWith('}'))
                    runs.append(QJsonDocument::fromJson(line).object());
            }
        }
        return runs;
    }

    int writes(const QString &node) const
    {
        const QList<QJsonObject> all = runs(node);
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](const QJsonObject &run) {
            return run["args"].toArray().contains("write_flash");
        }));
    }

private:
    static constexpr const char *STATE_VARIABLE = "KESTOVA_FAKE_ESPTOOL_DIR";
    QTemporaryDir folder;
    QTemporaryDir states;
    ToolFolderOnPath tool;
    QByteArray saved_state_variable;
};

// The station as a running program, with its --json events as they come.
class StationRun {
public:
    // `file_size_limit`: the largest file the program and its children may write, when set.
    StationRun(const Line &line, const QStringList &arguments,
               std::optional<rlim_t> file_size_limit = std::nullopt)
    {
        if (file_size_limit) {
            process.setChildProcessModifier([limit = *file_size_limit] {
                const rlimit size{limit, limit};
                ::setrlimit(RLIMIT_FSIZE, &size);
                // A write beyond the limit then fails with EFBIG instead of ending the program.
                ::signal(SIGXFSZ, SIG_IGN);
            });
        }
        process.start(STATION_UNDER_TEST, QStringList{line.devices()} + arguments);
    }
    ~StationRun()
    {
        process.kill();
        process.waitForFinished(5000);
    }

    QList<QJsonObject> events()
    {
        output += process.readAllStandardOutput();
        QList<QJsonObject> events;
        for (const QByteArray &line : output.split('\n')) {
            const QJsonObject event = QJsonDocument::fromJson(line).object();
            if (!event.isEmpty())
                events.append(event);
        }
        return events;
    }

    // The events named `name` about the board at `port` (any board when empty).
    QList<QJsonObject> events(const QString &name, const QString &port = {})
    {
        QList<QJsonObject> found;
        for (const QJsonObject &event : events()) {
            if (event["event"].toString() == name && (port.isEmpty() || event["port"] == port))
                found.append(event);
        }
        return found;
    }

    bool wait_for(const QString &name, const QString &port = {}, int count = 1)
    {
        return QTest::qWaitFor([&] { return events(name, port).size() >= count; },
                               EVENT_TIMEOUT_MS);
    }

    void signal(int number) { ::kill(static_cast<pid_t>(process.processId()), number); }

    // The exit status once the program has ended by itself; -1 when it did not.
    int exit_status()
    {
        if (!process.waitForFinished(EVENT_TIMEOUT_MS) ||
            process.exitStatus() != QProcess::NormalExit)
            return -1;
        return process.exitCode();
    }

    QString errors() { return QString::fromUtf8(process.readAllStandardError()); }

private:
    QProcess process;
    QByteArray output;
};

QList<QJsonObject> json_lines(const QString &path)
{
    QFile file(path);
    QList<QJsonObject> lines;
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                lines.append(QJsonDocument::fromJson(line).object());
        }
    }
    return lines;
}

QByteArray file_contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

RecordEntry sample_entry()
{
    RecordEntry entry;
    entry.started = QDateTime(QDate(2026, 3, 4), QTime(10, 0, 0), Qt::UTC);
    entry.finished = entry.started.addSecs(42);
    entry.station = "bench-3";
    entry.port = "/dev/ttyACM0";
    entry.mac = "60:F9:12:34:56:78";
    entry.chip = CHIP;
    entry.version = VERSION;
    entry.channel = "beta";
    entry.mode = "flash";
    entry.result = "OK";
    entry.message = "Device has been successfully updated.\nYou may now disconnect it.";
    entry.seconds = 42.04;
    return entry;
}

} // namespace

class TestStation : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        temp_root = std::make_unique<TestTmpdir>();
        store = std::make_unique<FakeStore>();
        QVERIFY(store->start());
        const QJsonArray catalogue{QJsonObject{
            {"version", VERSION}, {"channel", "beta"}, {"path", "releases/" + VERSION}}};
        store->put_object("versions.json", QJsonDocument(catalogue).toJson());
        const QMap<QString, QByteArray> images = make_release_images({VERSION});
        for (const ReleaseFile &file : FILES)
            store->put_object("releases/" + VERSION + "/" + release_file_name(file, VERSION),
                              images.value(QString(file.key)));
        qputenv("SUPABASE_URL", store->address().toUtf8());
        qputenv("SUPABASE_KEY", "key");
        qputenv("FIRMWARE_TOKEN", "token");
        line = std::make_unique<Line>();
    }

    void cleanup()
    {
        line.reset();
        store.reset();
        temp_root.reset();
    }

    // Plugged in before the start; restarted by the tool; back after 6 s: a new plug-in.
    void a_board_is_written_once_per_plug_in()
    {
        const QString serial = "60:F9:12:00:00:01";
        line->set_board("ttyACM0", "60:f9:12:00:00:01");
        line->plug("ttyACM0", serial);
        const QString record = temp_root->filePath("line.jsonl");
        StationRun station(*line, {"flash", "--watch", "--yes", "--json", "--record", record});

        QVERIFY(station.wait_for("done", line->port("ttyACM0")));
        // The tool's restart took the node away and brought it back: the same plug-in.
        QVERIFY(QTest::qWaitFor([&] { return line->plugged("ttyACM0"); }, EVENT_TIMEOUT_MS));
        QTest::qWait(SETTLE_MS);
        QCOMPARE(line->writes("ttyACM0"), 1);

        line->unplug("ttyACM0");
        QTest::qWait(6000);
        line->plug("ttyACM0", serial);
        QVERIFY2(station.wait_for("done", line->port("ttyACM0"), 2), qPrintable(station.errors()));
        QCOMPARE(line->writes("ttyACM0"), 2);

        const QList<QJsonObject> lines = json_lines(record);
        QCOMPARE(lines.size(), 2);
        for (const QJsonObject &entry : lines) {
            QCOMPARE(entry["port"].toString(), line->port("ttyACM0"));
            QCOMPARE(entry["mac"].toString(), serial);
            QCOMPARE(entry["chip"].toString(), CHIP);
            QCOMPARE(entry["version"].toString(), VERSION);
            QCOMPARE(entry["channel"].toString(), "beta");
            QCOMPARE(entry["mode"].toString(), "flash");
            QCOMPARE(entry["result"].toString(), "OK");
            QCOMPARE(entry["station"].toString(), QSysInfo::machineHostName());
            QVERIFY(QDateTime::fromString(entry["started"].toString(), Qt::ISODate) <=
                    QDateTime::fromString(entry["finished"].toString(), Qt::ISODate));
            QVERIFY(entry["finished"].toString().endsWith('Z'));
        }

        station.signal(SIGINT);
        QCOMPARE(station.exit_status(), EXIT_SUCCEEDED);
        QCOMPARE(temp_root->leftover_private_folders(), QStringList());
    }

    // Two boards plugged in while the station runs are written side by side; the one that
    // fails stays failed until it is plugged in again.
    void boards_are_written_side_by_side_and_a_failed_one_is_not_retried()
    {
        line->set_board("ttyACM1", "60:f9:12:00:00:02",
                        {{"write_flash", QJsonObject{{"stall_ms", 1500}}}});
        line->set_board(
            "ttyACM2", "60:f9:12:00:00:03",
            {{"write_flash", QJsonObject{{"stall_ms", 1500}, {"fail_at_percent", 40}}}});
        const QString record = temp_root->filePath("line.csv");
        StationRun station(*line, {"recover", "--watch", "--yes", "--json", "--record", record});
        QVERIFY(station.wait_for("download"));

        // The first board reports no serial number: its MAC is the one the tool read.
        line->plug("ttyACM1");
        line->plug("ttyACM2", "60:F9:12:00:00:03");
        QVERIFY(QTest::qWaitFor(
            [&] { return line->writes("ttyACM1") == 1 && line->writes("ttyACM2") == 1; },
            EVENT_TIMEOUT_MS));
        QVERIFY(station.events("done").isEmpty());
        QVERIFY(station.wait_for("done", {}, 2));

        QTest::qWait(SETTLE_MS);
        QCOMPARE(line->writes("ttyACM2"), 1);
        const QJsonObject failed = station.events("done", line->port("ttyACM2")).first();
        QCOMPARE(failed["result"].toString(), "FAILED");
        QVERIFY(failed["message"].toString().contains("esptool exited with code 2"));

        const QList<QByteArray> lines = file_contents(record).split('\n');
        QCOMPARE(lines.size(), 4); // the heading, two boards, and the end of the last line
        QCOMPARE(lines[0], csv_heading().trimmed());
        QVERIFY(lines[3].isEmpty());
        const QByteArray first = lines[1].contains("ttyACM1") ? lines[1] : lines[2];
        const QByteArray second = lines[1].contains("ttyACM1") ? lines[2] : lines[1];
        QVERIFY2(first.contains(",\"60:F9:12:00:00:02\",\"" + CHIP.toUtf8() + "\",\"" +
                                VERSION.toUtf8() + "\",\"beta\",\"recover\",\"OK\","),
                 first);
        QVERIFY2(second.contains(",\"60:F9:12:00:00:03\",") && second.contains(",\"FAILED\","),
                 second);

        station.signal(SIGINT);
        QCOMPARE(station.exit_status(), EXIT_FAILED);
    }

    // Two boards report one serial number (clones): neither is written, both are named, and
    // each is on record as failed.
    void two_ports_with_one_serial_number_are_both_refused()
    {
        const QString serial = "60:F9:12:00:00:07";
        for (const QString node : {"ttyACM3", "ttyACM4"}) {
            line->set_board(node, "60:f9:12:00:00:07");
            line->plug(node, serial);
        }
        const QString record = temp_root->filePath("line.jsonl");
        StationRun station(*line, {"flash", "--watch", "--yes", "--json", "--record", record});
        QVERIFY2(station.wait_for("done", {}, 2), qPrintable(station.errors()));
        for (const QString node : {"ttyACM3", "ttyACM4"}) {
            const QList<QJsonObject> done = station.events("done", line->port(node));
            QCOMPARE(done.size(), 1);
            QCOMPARE(done.first()["result"].toString(), "FAILED");
            const QString message = done.first()["message"].toString();
            QVERIFY2(message.contains(line->port("ttyACM3")) &&
                         message.contains(line->port("ttyACM4")) && message.contains(serial),
                     qPrintable(message));
        }
        QVERIFY(station.wait_for("download"));
        QTest::qWait(SETTLE_MS);
        QCOMPARE(line->writes("ttyACM3") + line->writes("ttyACM4"), 0);
        const QList<QJsonObject> lines = json_lines(record);
        QCOMPARE(lines.size(), 2);
        for (const QJsonObject &entry : lines)
            QCOMPARE(entry["result"].toString(), "FAILED");
        station.signal(SIGINT);
        QCOMPARE(station.exit_status(), EXIT_FAILED);
    }

    // A port without a serial number is a new board whenever it comes back, however soon.
    void a_board_without_a_serial_number_replaced_at_once_is_written()
    {
        line->set_board("ttyACM5", "60:f9:12:00:00:08");
        line->plug("ttyACM5");
        StationRun station(*line, {"flash", "--watch", "--yes", "--json"});
        QVERIFY(station.wait_for("done", line->port("ttyACM5")));
        QVERIFY(QTest::qWaitFor([&] { return line->plugged("ttyACM5"); }, EVENT_TIMEOUT_MS));
        QTest::qWait(SETTLE_MS);
        QCOMPARE(line->writes("ttyACM5"), 1);
        line->unplug("ttyACM5");
        QTest::qWait(SETTLE_MS);
        line->plug("ttyACM5");
        QVERIFY2(station.wait_for("done", line->port("ttyACM5"), 2), qPrintable(station.errors()));
        QCOMPARE(line->writes("ttyACM5"), 2);
        station.signal(SIGINT);
        QCOMPARE(station.exit_status(), EXIT_SUCCEEDED);
    }

    // Killed with boards at work: every finished board is on record, each line whole.
    void the_record_survives_a_kill()
    {
        const QString record = temp_root->filePath("line.csv");
        for (const QString node : {"ttyACM3", "ttyACM4", "ttyACM5"})
            line->set_board(node, "60:f9:12:00:00:0" + node.right(1));
        line->set_board("ttyACM6", "60:f9:12:00:00:06",
                        {{"write_flash", QJsonObject{{"hang", true}}}});
        StationRun station(*line, {"flash", "--watch", "--yes", "--json", "--record", record});
        for (const QString node : {"ttyACM3", "ttyACM4", "ttyACM5", "ttyACM6"})
            line->plug(node, "60:F9:12:00:00:0" + node.right(1));
        QVERIFY(station.wait_for("done", {}, 3));
        QVERIFY(QTest::qWaitFor([&] { return line->writes("ttyACM6") == 1; }, EVENT_TIMEOUT_MS));

        station.signal(SIGKILL);
        QCOMPARE(station.exit_status(), -1);
        const QByteArray text = file_contents(record);
        QVERIFY(text.endsWith('\n'));
        const QList<QByteArray> lines = text.trimmed().split('\n');
        QCOMPARE(lines.size(), 4);
        for (const QByteArray &entry : lines.mid(1)) {
            QCOMPARE(entry.count(','), csv_heading().count(','));
            QVERIFY2(entry.contains(",\"OK\","), entry);
        }
        // The hanging tool outlived the program; it is the test's to end.
        ::kill(static_cast<pid_t>(line->runs("ttyACM6").last()["pid"].toInteger()), SIGKILL);
    }

    void ctrl_c_once_finishes_the_boards_twice_interrupts_them_data()
    {
        QTest::addColumn<bool>("twice");
        QTest::newRow("once") << false;
        QTest::newRow("twice") << true;
    }

    void ctrl_c_once_finishes_the_boards_twice_interrupts_them()
    {
        QFETCH(bool, twice);
        line->set_board("ttyACM7", "60:f9:12:00:00:07",
                        {{"write_flash",
                          twice ? QJsonObject{{"hang", true}} : QJsonObject{{"stall_ms", 3000}}}});
        line->set_board("ttyACM8", "60:f9:12:00:00:08");
        const QString record = temp_root->filePath("line.jsonl");
        StationRun station(*line, {"flash", "--watch", "--yes", "--json", "--record", record});
        line->plug("ttyACM7", "60:F9:12:00:00:07");
        QVERIFY(QTest::qWaitFor([&] { return line->writes("ttyACM7") == 1; }, EVENT_TIMEOUT_MS));

        station.signal(SIGINT);
        QVERIFY(station.wait_for("stopping"));
        // No new boards once stopping.
        line->plug("ttyACM8", "60:F9:12:00:00:08");
        if (!twice) {
            QCOMPARE(station.exit_status(), EXIT_SUCCEEDED);
            QCOMPARE(station.events("done", line->port("ttyACM7")).first()["result"].toString(),
                     "OK");
        } else {
            station.signal(SIGINT);
            QCOMPARE(station.exit_status(), EXIT_INTERRUPTED);
            const QJsonObject summary = station.events("summary").first();
            QCOMPARE(summary["boards"].toArray().first()["result"].toString(), "INTERRUPTED");
            QTRY_VERIFY_WITH_TIMEOUT(
                !process_is_running(line->runs("ttyACM7").first()["pid"].toInteger()), 5000);
            QCOMPARE(temp_root->leftover_private_folders(), QStringList());
        }
        QCOMPARE(line->writes("ttyACM8"), 0);
        const QList<QJsonObject> lines = json_lines(record);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first()["result"].toString(), twice ? "INTERRUPTED" : "OK");
    }

    // An ordinary run records its boards too, and its summary names each board's MAC.
    void an_ordinary_run_records_its_boards_with_their_mac()
    {
        line->set_board("ttyACM9", "60:f9:12:00:00:09");
        line->plug("ttyACM9");
        const QString record = temp_root->filePath("run.jsonl");
        StationRun run(*line,
                       {"flash", "--port", line->port("ttyACM9"), "--json", "--record", record});
        QCOMPARE(run.exit_status(), EXIT_SUCCEEDED);
        const QJsonObject board =
            run.events("summary").first()["boards"].toArray().first().toObject();
        QCOMPARE(board["mac"].toString(), "60:F9:12:00:00:09");
        const QList<QJsonObject> lines = json_lines(record);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first()["mac"].toString(), "60:F9:12:00:00:09");
        QCOMPARE(lines.first()["result"].toString(), "OK");
    }

    // A board plugged in where another board's run may still come back waits for that run's end,
    // and goes as soon as it has ended, with no other port changing; the totals count a board
    // being written as in progress.
    void a_board_on_a_busy_port_waits_for_the_run_there()
    {
        const QString port = line->port("ttyACM10");
        // No restart: after the board's write, no port changes.
        line->set_board(
            "ttyACM10", "60:f9:12:00:00:10",
            {{"write_flash", QJsonObject{{"stall_ms", 5000}, {"restart_gone_ms", QJsonValue()}}}});
        QTemporaryDir logs;
        StationRun station(*line, {"flash", "--watch", "--yes", "--json", "--no-start-check",
                                   "--log-dir", logs.path()});
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QList<QJsonObject> download = station.events("download");
                return !download.isEmpty() && download.last()["text"] == "downloaded";
            },
            EVENT_TIMEOUT_MS));
        // Known by its port, as it reports no serial number.
        line->plug("ttyACM10");
        QVERIFY(QTest::qWaitFor([&] { return line->writes("ttyACM10") == 1; }, EVENT_TIMEOUT_MS));
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QList<QJsonObject> totals = station.events("totals");
                return !totals.isEmpty() && totals.last()["in_progress"].toInt() == 1;
            },
            EVENT_TIMEOUT_MS));

        // Another board takes the port while the first one's write goes on.
        line->set_board("ttyACM10", "60:f9:12:00:00:11",
                        {{"write_flash", QJsonObject{{"restart_gone_ms", QJsonValue()}}}});
        line->unplug("ttyACM10");
        line->plug("ttyACM10", "60:F9:12:00:00:11");
        QVERIFY2(station.wait_for("done", port, 2), qPrintable(station.errors()));
        QCOMPARE(line->writes("ttyACM10"), 2);
        QStringList order;
        for (const QJsonObject &event : station.events()) {
            if (event["port"] == port && (event["event"] == "board" || event["event"] == "done"))
                order.append(event["event"].toString() + ' ' + event["serial_number"].toString());
        }
        QCOMPARE(order, QStringList({"board ", "done ", "board 60:F9:12:00:00:11", "done "}));
        // A log of its own for each board, with the tool's output.
        const QFileInfoList logged = QDir(logs.path()).entryInfoList(QDir::Files);
        QCOMPARE(logged.size(), 2);
        for (const QFileInfo &log : logged)
            QVERIFY2(file_contents(log.filePath()).contains("Hard resetting via RTS pin"),
                     qPrintable(log.fileName()));
        station.signal(SIGINT);
        QCOMPARE(station.exit_status(), EXIT_SUCCEEDED);
    }

    // What stops the station besides the user: it stops by itself, and fails.
    void the_station_stops_failed_when_it_cannot_go_on_data()
    {
        QTest::addColumn<bool>("download_refused");
        QTest::addColumn<bool>("record_full");
        QTest::addColumn<QString>("said");
        QTest::newRow("download refused") << true << false << "Access Denied";
        QTest::newRow("record cannot be written")
            << false << true << "Could not write the record file";
    }

    void the_station_stops_failed_when_it_cannot_go_on()
    {
        QFETCH(bool, download_refused);
        QFETCH(bool, record_full);
        QFETCH(QString, said);
        QStringList arguments{"flash", "--watch", "--yes", "--json"};
        std::optional<rlim_t> file_size_limit;
        const QString record = temp_root->filePath("line.jsonl");
        if (download_refused) {
            // With no board at all, nothing but the download can fail the run.
            store->set_fault("releases/" + VERSION + "/firmware-" + VERSION + ".bin",
                             {.status = 403});
        }
        if (record_full) {
            // A record as large as the station may make a file: no line fits any more.
            file_size_limit = 16 * 1024 * 1024;
            QVERIFY(write_file(record, QByteArray(*file_size_limit - 1, ' ') + '\n'));
            arguments += {"--record", record};
            line->set_board("ttyACM11", "60:f9:12:00:00:11");
            line->plug("ttyACM11", "60:F9:12:00:00:11");
        }

        StationRun station(*line, arguments, file_size_limit);
        QCOMPARE(station.exit_status(), EXIT_FAILED);
        QVERIFY(!station.events("stopping").isEmpty());
        QString told = station.errors();
        for (const QJsonObject &download : station.events("download"))
            told += download["text"].toString() + '\n';
        QVERIFY2(told.contains(said), qPrintable(told));
        if (record_full) {
            QCOMPARE(station.events("done").first()["result"].toString(), "OK");
            QCOMPARE(QFileInfo(record).size(), qint64(*file_size_limit));
        }
    }

    void usage_errors_come_before_the_download_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("record not writable")
            << QStringList{"flash", "--watch", "--yes", "--record", "/proc/kestova/line.csv"}
            << "/proc/kestova/line.csv";
        QTest::newRow("record not writable, ordinary run")
            << QStringList{"flash", "--port", "PORT", "--record", "/proc/kestova/line.csv"}
            << "/proc/kestova/line.csv";
        QTest::newRow("watch and ports")
            << QStringList{"flash", "--watch", "--port", "PORT"} << "--watch";
    }

    void usage_errors_come_before_the_download()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        line->plug("ttyACM0");
        arguments.replaceInStrings(QRegularExpression("^PORT$"), line->port("ttyACM0"));
        QString out;
        QString err;
        QTextStream out_stream(&out);
        QTextStream err_stream(&err);
        ProgramContext context{.out = out_stream, .err = err_stream};
        QCOMPARE(run_program(QStringList{"kestova-flash"} + arguments, context), EXIT_USAGE);
        err_stream.flush();
        QVERIFY2(err.contains(message), qPrintable(err));
        QVERIFY(store->requested_paths().isEmpty());
    }

    void record_lines_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("line");
        const QByteArray head = "\"2026-03-04T10:00:00Z\",\"2026-03-04T10:00:42Z\",\"bench-3\","
                                "\"/dev/ttyACM0\",\"60:F9:12:34:56:78\",\"" +
                                CHIP.toUtf8() + "\",\"1.5.0\",\"beta\",\"flash\",\"OK\",";
        const QByteArray tail = ",\"\",\"42.0\"\n";
        QTest::newRow("CSV, a message of two lines on one")
            << int(RecordFormat::Csv) << sample_entry().message
            << head + "\"Device has been successfully updated. You may now disconnect it.\"" + tail;
        QTest::newRow("CSV, commas and quotes")
            << int(RecordFormat::Csv) << "Could not open \"COM5\", busy"
            << head + "\"Could not open \"\"COM5\"\", busy\"" + tail;
        QTest::newRow("CSV, a formula stays text")
            << int(RecordFormat::Csv) << "  =HYPERLINK(\"x\")"
            << head + "\"'=HYPERLINK(\"\"x\"\")\"" + tail;
        // Spreadsheets that split on ";" or tabs start a cell after each.
        QTest::newRow("CSV, formulas after ; and tabs stay text")
            << int(RecordFormat::Csv) << "busy;=cmd()|x; +1\t@SUM(A1)\t-2;a=b"
            << head + "\"busy;'=cmd()|x; '+1 '@SUM(A1) '-2;a=b\"" + tail;
        QTest::newRow("JSON Lines keep the message")
            << int(RecordFormat::JsonLines) << "two\nlines"
            << QByteArray(
                   "{\"channel\":\"beta\",\"chip\":\"" + CHIP.toUtf8() +
                   "\",\"finished\":\"2026-03-04T10:00:42Z\",\"mac\":\"60:F9:12:34:56:78\","
                   "\"message\":\"two\\nlines\",\"mode\":\"flash\",\"port\":\"/dev/ttyACM0\","
                   "\"result\":\"OK\",\"seconds\":42.04,\"started\":\"2026-03-04T10:00:00Z\","
                   "\"station\":\"bench-3\",\"verdict\":\"\",\"version\":\"1.5.0\"}\n");
    }

    // The record keeps the start check's verdict as --json names it, and nothing where the
    // board was not listened to.
    void record_entry_keeps_the_start_check_verdict_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("started") << int(StartVerdict::Started) << "started";
        QTest::newRow("does not start") << int(StartVerdict::DoesNotStart) << "does_not_start";
        QTest::newRow("download mode") << int(StartVerdict::DownloadMode) << "download_mode";
        QTest::newRow("not heard") << int(StartVerdict::NotHeard) << "not_heard";
        QTest::newRow("not checked") << int(StartVerdict::NotChecked) << "";
    }

    void record_entry_keeps_the_start_check_verdict()
    {
        QFETCH(int, start);
        QFETCH(QString, verdict);
        const SummaryRow row{"/dev/ttyACM0",      SummaryRow::Result::Succeeded, "done", 3.0,
                             "60:F9:12:34:56:78", StartVerdict(start),           "1.5.0"};
        QCOMPARE(record_entry(row, {}).verdict, verdict);
    }

    void record_lines()
    {
        QFETCH(int, format);
        QFETCH(QString, message);
        QFETCH(QByteArray, line);
        RecordEntry entry = sample_entry();
        entry.message = message;
        QCOMPARE(record_line(entry, RecordFormat(format)), line);
    }

    // A file cut short (a power cut in another program's write) gets its next line on a line of
    // its own; a CSV file that has its heading gets no second one.
    void the_record_appends_whole_lines_to_what_is_there()
    {
        const QString path = temp_root->filePath("old.csv");
        QVERIFY(write_file(path, csv_heading() + "cut sh"));
        {
            BoardRecord record;
            record.open(path);
            record.append(sample_entry());
        }
        const QList<QByteArray> lines = file_contents(path).split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0] + '\n', csv_heading());
        QCOMPARE(lines[1], QByteArray("cut sh"));
        QCOMPARE(lines[2] + '\n', record_line(sample_entry(), RecordFormat::Csv));
    }

    // On a terminal a board's live line goes when it finishes, and its finished line stays above
    // the live lines and the totals, drawn anew in place.
    void the_terminal_keeps_finished_lines_above_the_live_ones()
    {
        QString text;
        QTextStream out(&text);
        const std::unique_ptr<StationOutput> output =
            make_station_output(OutputStyle::Terminal, out, 200);
        output->start("v1.5.0", "flash");
        output->board_plugged("/dev/ttyACM0", "60:F9:12:00:00:01");
        output->board_plugged("/dev/ttyACM1", "");
        output->refresh({0, 0, 2, 10.0});
        BoardEvent step;
        step.port = "/dev/ttyACM1";
        step.step = "Writing";
        step.percent = 40;
        step.mac = "60:F9:12:00:00:02";
        output->board_event(step);
        output->board_finished({QDateTime::currentDateTime(), QDateTime::currentDateTime(),
                                SummaryRow{"/dev/ttyACM0", SummaryRow::Result::Succeeded,
                                           "Done.\nUnplug it.", 41.2, "60:F9:12:00:00:01"},
                                CHIP});
        text.clear();
        output->refresh({1, 0, 1, 3600.0});
        out.flush();

        // Up over the three lines drawn before, then the finished line, the heading, the board
        // still at work and the totals, and the rest of the old lines cleared.
        QVERIFY2(text.startsWith("\x1b[4A"), qPrintable(text));
        const QStringList lines = text.split('\n');
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines[0].contains(
            QRegularExpression("/dev/ttyACM0  60:F9:12:00:00:01  OK  41.2 s  Done. Unplug it.$")));
        QVERIFY(lines[2].endsWith("/dev/ttyACM1  60:F9:12:00:00:02   40 %  Writing"));
        QVERIFY(lines[3].endsWith("1 written, 0 failed, 1 in progress; running for 1:00:00, 1 "
                                  "boards an hour"));
        QCOMPARE(lines[4], "\x1b[J");
    }

    void chip_facts_from_the_tool_data()
    {
        QTest::addColumn<QString>("transcript");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("mac");
        QTest::newRow("write") << "5.3.1-write-flash.txt" << CHIP << "60:F9:12:34:56:78";
        QTest::newRow("chip-id, the block twice")
            << "5.3.1-chip-id.txt" << CHIP << "60:F9:12:34:56:78";
        QTest::newRow("unplugged part-way")
            << "5.3.1-fail-cable-pulled.txt" << CHIP << "60:F9:12:34:56:78";
        QTest::newRow("never connected") << "5.3.1-no-such-port.txt" << QString() << QString();
        QTest::newRow("wrong chip") << "5.3.1-fail-wrong-chip.txt"
                                    << ""
                                    << "";
    }

    void chip_facts_from_the_tool()
    {
        QFETCH(QString, transcript);
        QFETCH(QString, chip);
        QFETCH(QString, mac);
        const QString text = QString::fromUtf8(
            file_contents(QStringLiteral(KESTOVA_TEST_DATA_DIR "/esptool/") + transcript));
        QVERIFY(!text.isEmpty());
        // In pieces cut anywhere, as the tool's output may arrive.
        ChipFactsReader reader;
        for (qsizetype at = 0; at < text.size(); at += 7)
            reader.feed(text.mid(at, 7));
        QCOMPARE(reader.facts().chip, chip);
        QCOMPARE(reader.facts().mac, mac);
    }

    // A chip that prints only a six-byte "MAC:" line (the older ones) is read from it.
    void chip_facts_from_a_mac_line_alone()
    {
        ChipFactsReader reader;
        reader.feed("Chip type:          ESP32-S3 (QFN56) (revision v0.2)\r\n"
                    "MAC:                f4:12:fa:00:11:22\r\n");
        QCOMPARE(reader.facts().chip, "ESP32-S3 (QFN56) (revision v0.2)");
        QCOMPARE(reader.facts().mac, "F4:12:FA:00:11:22");
    }

private:
    std::unique_ptr<TestTmpdir> temp_root;
    std::unique_ptr<FakeStore> store;
    std::unique_ptr<Line> line;
};

QTEST_GUILESS_MAIN(TestStation)
#include "test_station.moc"
