// The stand-in flashing tool, run as a child process the way the program runs the real one. What
// is checked here is what other tests lean on: the real tool's text, the vectors it refuses, the
// simulated flash and the records, and the failures a control file stages.

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using QMapStringByteArray = QMap<QString, QByteArray>;

namespace {

// The size flash.bin must have after a full write or erase: 4194304 bytes, or 0x400000, the same
// figure the "will not fit" message quotes. Tests that need to see untouched bytes fill a file of
// this size before the run.
constexpr qsizetype kFlashSize = 4 * 1024 * 1024;

// The program's four images, named and sized as in the captured run.
struct Image {
    const char *name;
    // Also the seed for the random contents, so two non-blank images of equal size would hold
    // equal bytes and a mix-up between them would go unseen.
    qsizetype size;
    // A blank image is filled with 0xff, the value of erased flash, instead of random bytes.
    bool blank;
};
// 20000 bytes end inside the fifth 4096-byte sector, which leaves 480 bytes erased but not
// written. The write test looks at such tails, so keep the size off a multiple of 4096.
const Image kBoot{"1c9e6f02-5b7a-4e0d-9a41-7d2b8c3e5f10", 20000, false};
const Image kPartitions{"6a0d2e4b-93c1-4f7e-b2a8-0e5f1d7c9b33", 3072, false};
const Image kFirmware{"e7b41c85-2f6a-4d93-8c0e-5a1b9d3f7e26", 300000, false};
// Exactly two sectors: written at 0xf000 it ends at 0x11000 and leaves no erased tail.
const Image kOtaData{"otadata_blank.bin", 8192, true};

// The port's value must stay at index 1, where the "no such port" row replaces it. kErase and
// kWrite are built from this list at start-up, so it has to be defined above them.
const QStringList kCommon = {"--port", "/dev/ttyACM0", "--baud", "921600", "--chip", "esp32c6"};
const QStringList kErase = kCommon + QStringList{"erase_flash", "--force"};
const QStringList kChipId = {"--port", "/dev/ttyACM0", "chip-id"};
// Image paths are written "{dir}/name" and completed by each test with its own directory.
const QStringList kWrite = kCommon + QStringList{"write_flash",
                                                 "--encrypt",
                                                 "0x0",
                                                 "{dir}/" + QString(kBoot.name),
                                                 "--encrypt",
                                                 "0x8000",
                                                 "{dir}/" + QString(kPartitions.name),
                                                 "--encrypt",
                                                 "0x20000",
                                                 "{dir}/" + QString(kFirmware.name),
                                                 "0xf000",
                                                 "{dir}/" + QString(kOtaData.name)};

// The same image gives the same bytes on every call, because the generator is seeded with the
// size. Bench writes these bytes to disk and the tests call this again to know what the flash
// should hold, so a changing seed would break those comparisons.
QByteArray image_bytes(const Image &image)
{
    if (image.blank)
        return QByteArray(image.size, '\xff');
    // Random, so that it does not compress, as real images hardly do.
    QRandomGenerator generator(static_cast<quint32>(image.size));
    // May start uninitialized because the loop below sets every byte; bounded(256) gives 0 to 255.
    QByteArray bytes(image.size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

// A file that cannot be opened reads as empty, just like an empty file. Where that would hide the
// cause of a failure the caller checks for it, as the transcript test does.
QByteArray read_file(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the whole array was accepted. The QFile closes as the function returns, so the
// data is on its way to disk before a child process started afterwards looks for it.
bool write_file(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The tool's output with Linux's line ends. On Windows the stand-in ends its lines with "\r\n",
// as the real tool does there (Python writes its output as text), and is held to the same
// transcripts.
QByteArray with_linux_line_ends(QByteArray output)
{
#ifdef Q_OS_WIN
    output.replace("\r\n", "\n");
#endif
    return output;
}

// exit_code stays -1 when a run times out or crashes. No test expects -1, so such a run fails at
// its exit-code comparison instead of passing with empty output.
struct Outcome {
    int exit_code = -1;
    QByteArray out;
    QByteArray err;
};

// A state directory and an image directory of its own for each test.
class Bench {
public:
    // Puts the four images on disk under the names kWrite uses, so that vector can run in a new
    // Bench without further preparation.
    Bench()
    {
        for (const Image *image : {&kBoot, &kPartitions, &kFirmware, &kOtaData})
            write_file(images.filePath(image->name), image_bytes(*image));
    }

    // Check this before using the Bench: creating a temporary directory can fail, and the
    // constructor has no way to report it.
    bool ready() const { return state.isValid() && images.isValid(); }
    QString state_file(const QString &name) const { return state.filePath(name); }
    QString image_dir() const { return images.path(); }
    QString image_path(const Image &image) const { return images.filePath(image.name); }

    // Fills in "{dir}" wherever an argument holds it and leaves the others as they are. start()
    // calls this, so tests pass their vectors with the placeholder still in them.
    QStringList with_images(QStringList args) const
    {
        args.replaceInStrings(QStringLiteral("{dir}"), images.path());
        return args;
    }

    bool set_control(const QByteArray &json) const
    {
        return json.isEmpty() || write_file(state_file(QStringLiteral("control.json")), json);
    }

    // Starts the child and returns without waiting for it, which suits tests that watch it run or
    // need its pid. The state directory reaches the child through an environment variable, so the
    // environment has to be set before process.start(). The rest of the system's environment is
    // kept.
    void start(QProcess &process, const QStringList &args) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KESTOVA_FAKE_ESPTOOL_DIR"), state.path());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(FAKE_ESPTOOL_PATH), with_images(args));
    }

    Outcome run(const QStringList &args,
                QProcess::ProcessChannelMode mode = QProcess::SeparateChannels) const
    {
        QProcess process;
        process.setProcessChannelMode(mode);
        start(process, args);
        Outcome outcome;
        // A run that times out is killed when process goes out of scope, as QProcess does in its
        // destructor, so it does not outlive this call.
        if (!process.waitForFinished(60 * 1000) || process.exitStatus() != QProcess::NormalExit)
            return outcome;
        outcome.exit_code = process.exitCode();
        outcome.out = with_linux_line_ends(process.readAllStandardOutput());
        // With merged channels the error text has already arrived in out, so err stays empty.
        if (mode != QProcess::MergedChannels)
            outcome.err = with_linux_line_ends(process.readAllStandardError());
        return outcome;
    }

private:
    // Both directories are deleted with the Bench, so flash and records do not carry over between
    // tests. They do carry over between runs of one Bench, which the tests with several runs
    // depend on.
    QTemporaryDir state;
    QTemporaryDir images;
};

// Durations and speeds differ from run to run, so both sides of a transcript comparison go through
// this. "in 7.5 seconds" and "in 7.5 seconds (320.0 kbit/s)" both become "in (time)", because the
// bracketed rate is optional in the pattern.
QByteArray without_times(QByteArray text)
{
    static const QRegularExpression times(
        QStringLiteral(R"(in [0-9.]+ seconds( \([0-9.]+ kbit/s\))?)"));
    return QString::fromUtf8(text).replace(times, QStringLiteral("in (time)")).toUtf8();
}

} // namespace

// Qt Test calls the private slots as tests. A slot whose name ends in _data runs first and fills
// the rows for the slot it is named after, so renaming one of a pair means renaming the other.
// Each test makes its own Bench, so none depends on another having run.
class TestFakeEsptool : public QObject {
    Q_OBJECT

private slots:
    void prints_what_the_real_tool_prints_data();
    void prints_what_the_real_tool_prints();
    void refuses_other_vectors_data();
    void refuses_other_vectors();
    void write_places_images_and_records_encrypted_regions();
    void erase_sets_every_byte_to_ff();
    void controls_end_runs_as_asked_data();
    void controls_end_runs_as_asked();
    void fail_at_percent_leaves_flash_part_written();
    void hang_lasts_until_killed();
    void records_every_run_with_args_and_pid();
    void records_where_it_ran_and_the_configuration_it_would_load_data();
    void records_where_it_ran_and_the_configuration_it_would_load();
    void progress_arrives_while_writing();
};

// Each row pairs a captured transcript with the vector, control and exit code that must reproduce
// it. The successful runs need no control; the failures are all staged through one.
void TestFakeEsptool::prints_what_the_real_tool_prints_data()
{
    QTest::addColumn<QString>("transcript");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<int>("exit_code");

    // Index 1 is the value after --port. The port name alone does not make the run fail: the row
    // also sets "no_such_port".
    QStringList missing_port = kErase;
    missing_port[1] = QStringLiteral("/dev/ttyACM9");
    QTest::newRow("erase") << QString("5.3.1-erase-flash.txt") << kErase << QByteArray() << 0;
    QTest::newRow("write") << QString("5.3.1-write-flash.txt") << kWrite << QByteArray() << 0;
    QTest::newRow("chip-id") << QString("5.3.1-chip-id.txt") << kChipId << QByteArray() << 0;
    QTest::newRow("no such port") << QString("5.3.1-no-such-port.txt") << missing_port
                                  << QByteArray(R"({"erase_flash": {"no_such_port": true}})") << 2;
    // "dots" sets how many dots are printed while nothing answers. The controls test has a shorter
    // case, where 3 gives a line of three.
    QTest::newRow("no answer") << QString("5.3.1-no-answer.txt") << kWrite
                               << QByteArray(R"({"write_flash": {"no_answer": true, "dots": 35}})")
                               << 2;
    QTest::newRow("permission denied")
        << QString("5.3.1-fail-permission-denied.txt") << kWrite
        << QByteArray(R"({"write_flash": {"port_error": "permission"}})") << 2;
    QTest::newRow("port busy") << QString("5.3.1-fail-port-busy.txt") << kWrite
                               << QByteArray(R"({"write_flash": {"port_error": "busy"}})") << 2;
    QTest::newRow("port locked") << QString("5.3.1-fail-port-locked.txt") << kWrite
                                 << QByteArray(R"({"write_flash": {"port_error": "locked"}})") << 2;
}

void TestFakeEsptool::prints_what_the_real_tool_prints()
{
    QFETCH(QString, transcript);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, control);
    QFETCH(int, exit_code);

    Bench bench;
    QVERIFY(bench.ready());
    QVERIFY(bench.set_control(control));
    // A transcript is one text with both streams in it, so the channels are merged here, and the
    // place of an error among the normal output is compared too.
    const Outcome outcome = bench.run(args, QProcess::MergedChannels);
    QCOMPARE(outcome.exit_code, exit_code);

    const QByteArray expected = read_file(QStringLiteral(ESPTOOL_TRANSCRIPTS_DIR "/") + transcript);
    // A missing transcript reads as empty. Stopping here points at the file instead of reporting a
    // difference in the output.
    QVERIFY(!expected.isEmpty());
    QByteArray actual = outcome.out;
    // The image directory gets a new random name for each Bench, so it is turned into the one the
    // transcripts carry. Output that names no image is left as it is.
    actual.replace(bench.image_dir().toUtf8(), "/tmp/kestova-3Xq9Lm");
    QCOMPARE(without_times(actual), without_times(expected));
}

// "message" is a fragment to look for, not the whole text, because the usage lines and the box
// around it are checked separately.
void TestFakeEsptool::refuses_other_vectors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    // This file exists, so a row that uses it is refused for its spelling or options and not for a
    // missing image.
    const QString boot = "{dir}/" + QString(kBoot.name);
    // The command names are matched literally: erase_flash and write_flash take an underscore,
    // chip-id a hyphen. This row and the next two swap them, and each must be refused.
    QTest::newRow("erase-flash") << kCommon + QStringList{"erase-flash", "--force"}
                                 << QString("No such command 'erase-flash'.");
    QTest::newRow("write-flash") << kCommon + QStringList{"write-flash", "0x0", boot}
                                 << QString("No such command 'write-flash'.");
    QTest::newRow("chip_id") << QStringList{"--port", "/dev/ttyACM0", "chip_id"}
                             << QString("No such command 'chip_id'.");
    QTest::newRow("erase without --force")
        << kCommon + QStringList{"erase_flash"} << QString("Missing option '--force'.");
    QTest::newRow("upper-case hex")
        << kCommon + QStringList{"write_flash", "0xF000", boot}
        << QString("Address \"0xF000\" must be written as 0x and lower-case");
    // 0x08000 is the same number as 0x8000; it is the way it is written that gets it refused.
    QTest::newRow("leading zero")
        << kCommon + QStringList{"write_flash", "--encrypt", "0x08000", boot}
        << QString("Address \"0x08000\" must be written as 0x and lower-case");
    QTest::newRow("address without file")
        << kCommon + QStringList{"write_flash", "--encrypt", "0x0"} << QString("Must be pairs");
    // The fragment stops at the colon, since the path after it changes with each Bench.
    QTest::newRow("missing file") << kCommon +
                                         QStringList{"write_flash", "0x0", "{dir}/missing.bin"}
                                  << QString("[Errno 2] No such file or directory:");
    QTest::newRow("unknown global option")
        << QStringList{"--port", "/dev/ttyACM0", "--before", "no_reset", "chip-id"}
        << QString("No such option: --before");
    QTest::newRow("unknown write option")
        << kCommon + QStringList{"write_flash", "--compress", "0x0", boot}
        << QString("No such option: --compress");
    // All the right options are present and in order; the baud rate alone differs, and that is
    // enough for a refusal.
    QTest::newRow("other baud rate")
        << QStringList{"--port", "/dev/ttyACM0", "--baud",      "115200",
                       "--chip", "esp32c6",      "erase_flash", "--force"}
        << QString("takes exactly '--port PORT --baud 921600 --chip esp32c6' before 'erase_flash'");
    // kCommon brings --baud and --chip, which chip-id does not accept here.
    QTest::newRow("chip-id with a chip type")
        << kCommon + QStringList{"chip-id"}
        << QString("takes exactly '--port PORT' before 'chip-id'");
}

// A refusal must come before any simulated work: exit code 2, a usage text with an error box on
// standard error, no connection text and no flash file. The channels are kept apart so that the
// two outputs can be checked separately.
void TestFakeEsptool::refuses_other_vectors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);

    Bench bench;
    QVERIFY(bench.ready());
    const Outcome outcome = bench.run(args);
    QCOMPARE(outcome.exit_code, 2);
    const QString err = QString::fromUtf8(outcome.err);
    QVERIFY2(err.contains(" Usage: python -m esptool") && err.contains("╭─ Error ─"),
             outcome.err.constData());
    // The message may be wrapped inside the box.
    QString unwrapped = err;
    // Joins a message broken over two box lines: the padding, the right border, the line break and
    // the next left border become one space. "No such   │\n│ option" is then "No such option"
    // again.
    unwrapped.replace(QRegularExpression(QStringLiteral(R"( *│\n│ )")), QStringLiteral(" "));
    QVERIFY2(unwrapped.contains(message), outcome.err.constData());
    QVERIFY(!outcome.out.contains("Connecting..."));
    // The Bench starts without flash.bin, so a file here would mean the refused command had
    // reached the flash.
    QVERIFY(!QFile::exists(bench.state_file("flash.bin")));
}

// Follows one full write through the flash and the record of encrypted regions, then runs twice
// more in the same Bench with --encrypt moved to the end and left out.
void TestFakeEsptool::write_places_images_and_records_encrypted_regions()
{
    Bench bench;
    QVERIFY(bench.ready());
    // Zeros show which bytes the write touched: it erases whole 4 KiB sectors, then writes.
    QVERIFY(write_file(bench.state_file("flash.bin"), QByteArray(kFlashSize, '\0')));

    const Outcome outcome = bench.run(kWrite);
    QCOMPARE(outcome.exit_code, 0);
    QCOMPARE(outcome.err, QByteArray());

    const QByteArray flash = read_file(bench.state_file("flash.bin"));
    // Writing images must not shorten or extend the file; the offsets below rely on that.
    QCOMPARE(flash.size(), kFlashSize);
    const struct {
        const Image &image;
        qsizetype offset;
    } placed[] = {{kBoot, 0x0}, {kPartitions, 0x8000}, {kFirmware, 0x20000}, {kOtaData, 0xf000}};
    for (const auto &[image, offset] : placed) {
        QCOMPARE(flash.mid(offset, image.size), image_bytes(image));
        const qsizetype end = offset + image.size;
        // Rounds up to the next sector boundary. For kBoot, end is 20000, (20000 + 4095) / 4096 is
        // 5, and sector_end is 20480. An end already on a boundary, as for kOtaData, stays put and
        // the tail is empty.
        const qsizetype sector_end = (end + 0xfff) / 0x1000 * 0x1000;
        QCOMPARE(flash.mid(end, sector_end - end), QByteArray(sector_end - end, '\xff'));
        // The first byte after the last erased sector must still be zero, or the erase went too
        // far.
        QCOMPARE(flash.at(sector_end), '\0');
    }

    const auto region = [&](const Image &image, qint64 offset) {
        return QJsonObject{
            {"offset", offset}, {"length", image.size}, {"file", bench.image_path(image)}};
    };
    // --encrypt is one switch for the whole command, as in the real tool: the blank OTA data,
    // which no --encrypt precedes, is encrypted too.
    const QJsonArray expected{region(kBoot, 0x0), region(kPartitions, 0x8000),
                              region(kFirmware, 0x20000), region(kOtaData, 0xf000)};
    QCOMPARE(QJsonDocument::fromJson(read_file(bench.state_file("encrypted.json"))),
             QJsonDocument(expected));

    // Given once, wherever it stands, it covers every file; not given, none.
    QStringList switch_last = kWrite;
    switch_last.removeAll("--encrypt");
    // Copied between the removal and the append, so this vector has no --encrypt at all.
    const QStringList plain = switch_last;
    switch_last.append("--encrypt");
    QCOMPARE(bench.run(switch_last).exit_code, 0);
    // The earlier run left the same file behind, so this passes only if a run replaces the record;
    // appending would give eight regions.
    QCOMPARE(QJsonDocument::fromJson(read_file(bench.state_file("encrypted.json"))),
             QJsonDocument(expected));
    QCOMPARE(bench.run(plain).exit_code, 0);
    // array() is empty for a missing or unreadable file as well as for an empty list, so this
    // accepts any of them.
    QCOMPARE(QJsonDocument::fromJson(read_file(bench.state_file("encrypted.json"))).array(),
             QJsonArray());
}

// The flash starts as 0x5a, which is neither the erased value nor zero, so a byte the erase missed
// stands out.
void TestFakeEsptool::erase_sets_every_byte_to_ff()
{
    Bench bench;
    QVERIFY(bench.ready());
    QVERIFY(write_file(bench.state_file("flash.bin"), QByteArray(kFlashSize, '\x5a')));
    QCOMPARE(bench.run(kErase).exit_code, 0);
    QCOMPARE(read_file(bench.state_file("flash.bin")), QByteArray(kFlashSize, '\xff'));
}

// Rows for runs that a control, or an impossible address, ends in a given way. out_ends_with is
// compared with the tail of the output, and an empty one matches anything; at_least_ms is a lower
// bound, with 0 for rows where time does not matter.
void TestFakeEsptool::controls_end_runs_as_asked_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<QByteArray>("out_ends_with");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<bool>("flash_touched");
    QTest::addColumn<int>("at_least_ms");

    // The last text before erase_flash or write_flash begins its own work. Output that ends here
    // shows that the command went no further.
    const QByteArray connected = "Changed.\n\n";
    // The last text of a run that went through to its end.
    const QByteArray reset = "Hard resetting via RTS pin...\n\n";
    // "exit" ends the run before the flash is touched, even with code 0, so a zero exit code does
    // not mean that the erase took place.
    QTest::newRow("exit 0 right after connecting")
        << kErase << QByteArray(R"({"erase_flash": {"exit": 0}})") << 0 << connected << QByteArray()
        << false << 0;
    QTest::newRow("exit 3 with a fatal error")
        << kWrite << QByteArray(R"({"write_flash": {"exit": 3}})") << 3 << connected
        << QByteArray("\nA fatal error occurred: The chip stopped responding.\n") << false << 0;
    QTest::newRow("exit with a message of the test's")
        << kErase << QByteArray(R"({"erase_flash": {"exit": 2, "message": "No flash."}})") << 2
        << connected << QByteArray("\nA fatal error occurred: No flash.\n") << false << 0;
    // chip-id's connection text ends in "running." and not in "Changed.", hence the literal tail.
    QTest::newRow("default covers every command")
        << kChipId << QByteArray(R"({"default": {"exit": 4}})") << 4 << QByteArray("running.\n\n")
        << QByteArray("\nA fatal error occurred: The chip stopped responding.\n") << false << 0;
    // The command's own object is empty and still wins. The two are not merged, or the exit code 4
    // from "default" would apply.
    QTest::newRow("own object replaces default")
        << kErase << QByteArray(R"({"default": {"exit": 4}, "erase_flash": {}})") << 0 << reset
        << QByteArray() << true << 0;
    // A stall delays the run but does not end it: the erase still completes and exits with 0.
    QTest::newRow("stall") << kErase << QByteArray(R"({"erase_flash": {"stall_ms": 400}})") << 0
                           << reset << QByteArray() << true << 400;
    QTest::newRow("no answer") << kChipId
                               << QByteArray(R"({"chip-id": {"no_answer": true, "dots": 3}})") << 2
                               << QByteArray("Connecting...\n\n...\n")
                               << QByteArray("\nA fatal error occurred: Failed to connect to "
                                             "ESP32-C6: No serial data received.\nFor "
                                             "troubleshooting steps visit: https://"
                                             "docs.espressif.com/projects/esptool/en/latest/"
                                             "troubleshooting.html\n")
                               << false << 300;
    // 0x3ff000 is 4190208, which leaves 4096 bytes before the end of the flash, too few for the
    // 20000 of kBoot. "{dir}" in the expected text is filled in by the test.
    QStringList past_the_end = kCommon;
    past_the_end << "write_flash"
                 << "0x3ff000"
                 << "{dir}/" + QString(kBoot.name);
    QTest::newRow("image past the end of flash")
        << past_the_end << QByteArray() << 2 << QByteArray("Configuring flash size...\n")
        << QByteArray("\nA fatal error occurred: File '{dir}/" + QByteArray(kBoot.name) +
                      "' (length 20000) at offset 0x003ff000 will not fit in 4194304 bytes of "
                      "flash. Change the flash_size argument or flashing address.\n")
        << false << 0;
    // A mistyped control must not pass for a staged failure.
    QTest::newRow("unknown control key")
        << kWrite << QByteArray(R"({"write_flash": {"fail_at_percentage": 50}})") << 3
        << QByteArray()
        << QByteArray("fake-esptool: control.json: unknown key "
                      "\"fail_at_percentage\" in \"write_flash\"\n")
        << false << 0;
    QTest::newRow("port error it does not know")
        << kWrite << QByteArray(R"({"write_flash": {"port_error": "gone"}})") << 3 << QByteArray()
        << QByteArray("fake-esptool: control.json: \"port_error\" in \"write_flash\" must be "
                      "one of: permission, busy, locked\n")
        << false << 0;
}

// Runs one row in a new Bench with no flash.bin, so whether that file exists afterwards shows if
// the command reached the flash.
void TestFakeEsptool::controls_end_runs_as_asked()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, control);
    QFETCH(int, exit_code);
    QFETCH(QByteArray, out_ends_with);
    QFETCH(QByteArray, err);
    QFETCH(bool, flash_touched);
    QFETCH(int, at_least_ms);

    Bench bench;
    QVERIFY(bench.ready());
    QVERIFY(bench.set_control(control));
    // Started before the child, so the measured time includes its start-up. That can only lengthen
    // it, which is harmless for a lower bound.
    QElapsedTimer timer;
    timer.start();
    const Outcome outcome = bench.run(args);
    QCOMPARE(outcome.exit_code, exit_code);
    QVERIFY(timer.elapsed() >= at_least_ms);
    QVERIFY2(outcome.out.endsWith(out_ends_with), outcome.out.right(200).constData());
    QCOMPARE(outcome.err, err.replace("{dir}", bench.image_dir().toUtf8()));
    QCOMPARE(QFile::exists(bench.state_file("flash.bin")), flash_touched);
}

void TestFakeEsptool::fail_at_percent_leaves_flash_part_written()
{
    Bench bench;
    QVERIFY(bench.ready());
    QVERIFY(write_file(bench.state_file("flash.bin"), QByteArray(kFlashSize, '\0')));
    // "fail_file" counts from zero in command-line order, so 2 is the firmware, after the
    // bootloader and the partition table.
    QVERIFY(bench.set_control(R"({"write_flash": {"fail_at_percent": 50, "fail_file": 2}})"));

    const Outcome outcome = bench.run(kWrite);
    QCOMPARE(outcome.exit_code, 2);
    QCOMPARE(outcome.err, QByteArray("\nA fatal error occurred: Serial data stream stopped: "
                                     "Possible serial noise or corruption.\n"));
    // The address is where writing stopped: 0x20000 is 131072, plus 150000 makes 281072, or
    // 0x449f0.
    QVERIFY2(outcome.out.endsWith("\rWriting at 0x000449f0 [==============>               ]  "
                                  "50.0% 150000/300000 bytes... \n"),
             outcome.out.right(300).constData());

    // The images before the firmware are whole, the firmware is cut where its progress stopped
    // (the rest of its sectors erased), and the OTA data after it was never reached.
    const QByteArray flash = read_file(bench.state_file("flash.bin"));
    QCOMPARE(flash.mid(0x0, kBoot.size), image_bytes(kBoot));
    QCOMPARE(flash.mid(0x8000, kPartitions.size), image_bytes(kPartitions));
    QCOMPARE(flash.mid(0x20000, 150000), image_bytes(kFirmware).left(150000));
    QCOMPARE(flash.mid(0x20000 + 150000, 150000), QByteArray(150000, '\xff'));
    // Still zero, although 0xf000 lies below the firmware: images are written in the order given,
    // not by address, and a sector is not erased until its image's turn.
    QCOMPARE(flash.mid(0xf000, kOtaData.size), QByteArray(kOtaData.size, '\0'));

    const QJsonArray regions =
        QJsonDocument::fromJson(read_file(bench.state_file("encrypted.json"))).array();
    // A region is recorded once its image is complete, so the half-written firmware is absent.
    QCOMPARE(regions.size(), 2);
    QCOMPARE(regions[1].toObject()["file"].toString(), bench.image_path(kPartitions));
}

// Uses start() and not run(), since the child must be observed while it is still alive and then
// killed.
void TestFakeEsptool::hang_lasts_until_killed()
{
    Bench bench;
    QVERIFY(bench.ready());
    QVERIFY(bench.set_control(R"({"erase_flash": {"hang": true}})"));
    QProcess process;
    bench.start(process, kErase);
    QVERIFY(process.waitForStarted());
    QByteArray out;
    // Output may arrive in several pieces, so they are collected until the connection text is
    // complete. Ten seconds of silence or the end of the child also ends the loop, and the check
    // below then shows what had come.
    while (!out.endsWith("Changed.\n\n") && process.waitForReadyRead(10 * 1000))
        out += with_linux_line_ends(process.readAllStandardOutput());
    QVERIFY2(out.endsWith("Changed.\n\n"), out.constData());

    // waitForFinished has to time out here: half a second later the child must still be running.
    QVERIFY(!process.waitForFinished(500));
    QCOMPARE(process.state(), QProcess::Running);
    process.kill();
    QVERIFY(process.waitForFinished(10 * 1000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    // The hang comes before the erase, so killing the child leaves no flash file.
    QVERIFY(!QFile::exists(bench.state_file("flash.bin")));
}

void TestFakeEsptool::records_every_run_with_args_and_pid()
{
    Bench bench;
    QVERIFY(bench.ready());
    const QList<QStringList> runs = {
        {"--port", "/dev/tty ACM0 \"é\"", "chip-id"},
        {"--port", "/dev/ttyACM0", "chip_id"},
    };
    QList<qint64> pids;
    for (const QStringList &args : runs) {
        QProcess process;
        bench.start(process, args);
        QVERIFY(process.waitForStarted());
        // Taken while the child runs, because QProcess gives 0 once it has finished. That is why
        // run() is not used here.
        pids.append(process.processId());
        QVERIFY(process.waitForFinished());
    }

    const QList<QByteArray> lines = read_file(bench.state_file("runs.jsonl")).split('\n');
    // Every record ends in a line break, so two runs split into three pieces, the last one empty.
    QCOMPARE(lines.size(), runs.size() + 1);
    QCOMPARE(lines.last(), QByteArray());
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const QJsonObject record = QJsonDocument::fromJson(lines[i]).object();
        QCOMPARE(record["args"].toVariant().toStringList(), runs[i]);
        QCOMPARE(record["pid"].toInteger(), pids[i]);
    }
}

void TestFakeEsptool::records_where_it_ran_and_the_configuration_it_would_load_data()
{
    // Files as "place/name" = contents, the place being the run's working directory, the home
    // directory, or "other" (a folder elsewhere); ESPTOOL_CFGFILE as such a name, or empty.
    QTest::addColumn<QMapStringByteArray>("files");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QStringList>("options");
    // Two options, not three: the indented "|R1" continues the value above it. One option uses "="
    // and the other ":", and both must be recognised.
    const QByteArray steering = "[esptool]\ncustom_reset_sequence = D0|W0.1\n  |R1\ntimeout: 9\n";
    QTest::newRow("nothing anywhere") << QMap<QString, QByteArray>() << ""
                                      << "" << QStringList();
    QTest::newRow("setup.cfg where it runs")
        << QMap<QString, QByteArray>{{"cwd/setup.cfg", steering}} << ""
        << "cwd/setup.cfg" << QStringList{"custom_reset_sequence", "timeout"};
    QTest::newRow("a file without the section is passed over")
        << QMap<QString, QByteArray>{{"cwd/esptool.cfg", "[metadata]\nname = x\n"},
                                     {"cwd/tox.ini", "# note\n[esptool]\ntimeout = 3\n"}}
        << ""
        << "cwd/tox.ini" << QStringList{"timeout"};
    QTest::newRow("the user's configuration folder")
        << QMap<QString, QByteArray>{{"home/.config/esptool/esptool.cfg", steering}} << ""
        << "home/.config/esptool/esptool.cfg" << QStringList{"custom_reset_sequence", "timeout"};
    // An empty section is enough for a file to be chosen. Its options are then none, although
    // cwd/setup.cfg has two.
    QTest::newRow("the variable's file comes first")
        << QMap<QString, QByteArray>{{"other/empty.cfg", "[esptool]\n"},
                                     {"cwd/setup.cfg", steering}}
        << "other/empty.cfg"
        << "other/empty.cfg" << QStringList();
    QTest::newRow("the variable's file without the section does not count")
        << QMap<QString, QByteArray>{{"other/empty.cfg", ""}, {"cwd/setup.cfg", steering}}
        << "other/empty.cfg"
        << "cwd/setup.cfg" << QStringList{"custom_reset_sequence", "timeout"};
}

// Sets up the child itself instead of through start(), because the working directory, the home
// directory and ESPTOOL_CFGFILE all have to be under the test's control.
void TestFakeEsptool::records_where_it_ran_and_the_configuration_it_would_load()
{
    QFETCH(QMapStringByteArray, files);
    QFETCH(QString, variable);
    QFETCH(QString, loaded);
    QFETCH(QStringList, options);
#ifdef Q_OS_WIN
    if (QByteArrayView(QTest::currentDataTag()) == "the user's configuration folder")
        QSKIP("Windows takes the home folder from the user's profile, which Wine sets for each "
              "program it starts, so the test cannot move it.");
#endif
    Bench bench;
    QTemporaryDir places;
    QVERIFY(bench.ready() && places.isValid());
    // All three are made even when a row puts no file in them, since the child cannot start in a
    // working directory that does not exist.
    for (const char *place : {"cwd", "home", "other"})
        QVERIFY(QDir(places.path()).mkpath(place));
    // An empty name stays empty, which stands for "no file" in the checks below; joined to the
    // folder it would become a path.
    const auto full = [&places](const QString &name) {
        return name.isEmpty() ? QString() : QDir(places.path()).absoluteFilePath(name);
    };
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        QVERIFY(QDir().mkpath(QFileInfo(full(file.key())).path()));
        QVERIFY(write_file(full(file.key()), file.value()));
    }

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", full("home"));
    // Removed first, so that a value set on the machine running the tests cannot decide which file
    // is chosen.
    environment.remove("ESPTOOL_CFGFILE");
    if (!variable.isEmpty())
        environment.insert("ESPTOOL_CFGFILE", full(variable));
    // Bench gives out file paths only, so the state directory is taken as the parent of one. "x"
    // need not exist.
    environment.insert("KESTOVA_FAKE_ESPTOOL_DIR", QFileInfo(bench.state_file("x")).path());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(full("cwd"));
    process.start(QStringLiteral(FAKE_ESPTOOL_PATH), {"version"});
    QVERIFY(process.waitForFinished());

    const QJsonObject record =
        QJsonDocument::fromJson(read_file(bench.state_file("runs.jsonl"))).object();
    // Canonical paths on both sides, because the temporary folder may be reached through a
    // symbolic link.
    QCOMPARE(QFileInfo(record["cwd"].toString()).canonicalFilePath(),
             QFileInfo(full("cwd")).canonicalFilePath());
    QCOMPARE(record["ESPTOOL_CFGFILE"].toString(), full(variable));
    // For a row that expects no file, full() is empty and so is its canonical path, which matches
    // a record with no file in it.
    QCOMPARE(record["config_file"].toString(), QFileInfo(full(loaded)).canonicalFilePath());
    QCOMPARE(record["config_options"].toVariant().toStringList(), options);
}

// Reads the output while the child writes and notes when progress appears, to show that it is
// passed on as it happens and not held back until the exit.
void TestFakeEsptool::progress_arrives_while_writing()
{
    Bench bench;
    QVERIFY(bench.ready());
    QVERIFY(bench.set_control(R"({"write_flash": {"step_ms": 20}})"));
    QProcess process;
    bench.start(process, kCommon + QStringList{"write_flash", "0x20000",
                                               "{dir}/" + QString(kFirmware.name)});
    QVERIFY(process.waitForStarted());

    // Each piece read is whole lines: a progress update is never split between two pieces.
    QElapsedTimer timer;
    timer.start();
    int progress_pieces = 0;
    qint64 first_progress_ms = -1;
    while (process.waitForReadyRead(10 * 1000)) {
        const QByteArray piece = process.readAllStandardOutput();
        QVERIFY2(piece.endsWith('\n'), piece.constData());
        if (piece.contains('%')) {
            ++progress_pieces;
            if (first_progress_ms < 0)
                first_progress_ms = timer.elapsed();
        }
    }
    // The loop may already have seen the child end, and waitForFinished returns false for a
    // process that is not running, so the state is tested first.
    QVERIFY(process.state() == QProcess::NotRunning || process.waitForFinished());
    QCOMPARE(process.exitCode(), 0);
    // 20 updates, 20 ms apart: read as they come, not in one lump at the end.
    QVERIFY2(progress_pieces >= 5, QByteArray::number(progress_pieces).constData());
    QVERIFY(first_progress_ms >= 0);
    // Twenty updates at 20 ms span about 400 ms. Half of that is asked for, which leaves room for
    // updates read together on a busy machine.
    QVERIFY(timer.elapsed() - first_progress_ms >= 200);
}

// The guiless main needs no display. The .moc file is included below because the class with
// Q_OBJECT is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestFakeEsptool)
#include "test_fake_esptool.moc"
