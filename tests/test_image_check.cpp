/*
 * Tests the check that release images go through before they are flashed, by the exact text it
 * gives for good and damaged ones. Small helpers start from a valid set of images, change one
 * thing in it and attach a SHA-256 to each image, and check_release_images then returns either a
 * line per image or a fault. A further test takes the same check through files on disk, where a
 * fault arrives as an exception. The remaining tests hold the image generator to account: its
 * printed hashes, the demo releases and, where one is available, a real esptool that must accept
 * what it makes.
 */
#include "core/release_files.h"
#include "core/user_facing_error.h"
#include "device/release_image_check.h"
#include "release_images/release_images.h"
#include "support/test_files.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Images = QMap<QString, QByteArray>;

namespace {

const QString VERSION = QStringLiteral("1.4.2");
// Begins with a space because it is appended straight to the fault's own sentence.
const QString ADVICE = QStringLiteral(" Nothing was written to the board. Choose another release, "
                                      "or tell the maker about this one.");

// Repeated calls must give the same bytes, since the first test hashes one set and checks another.
// The sizes show up in the expected texts as 20,480 and 120,000 bytes.
Images valid_images()
{
    return make_release_images({VERSION, 20480, 120000, 7});
}

// Gives the 32 raw bytes, not hexadecimal text; the catalogue's hashes are the hexadecimal form.
QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// The images as the download leaves them: with the SHA-256 taken on the way.
QMap<QString, DownloadedImage> downloaded(const Images &images)
{
    // The hash is taken from the bytes passed in, so a damaged image still comes with a matching
    // download hash. The fault then has to be found in its contents or against the catalogue.
    QMap<QString, DownloadedImage> result;
    for (auto image = images.cbegin(); image != images.cend(); ++image)
        result.insert(image.key(), {image.value(), sha256(image.value())});
    return result;
}

// The fault a check found, or nothing.
QString fault_of(const std::variant<QStringList, QString> &checked)
{
    // Index 0 holds the lines of a release that passed, index 1 the fault. A pass therefore gives
    // an empty string, which the tests compare with.
    return checked.index() == 1 ? std::get<QString>(checked) : QString();
}

// Works on its own copy, so the table's rows can all start from the same valid set.
Images with(Images images, const QString &key, const QByteArray &bytes)
{
    images.insert(key, bytes);
    return images;
}

// Changes the lowest bit of one byte, so 0xAA becomes 0xAB. The length stays the same, and `at`
// must lie inside the array.
QByteArray flipped(QByteArray bytes, qsizetype at)
{
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    return bytes;
}

// The image is assembled in full around the given chip id, so the id is what the check objects to
// and not a broken checksum.
QByteArray app_for_chip(std::uint16_t chip_id)
{
    EspImageParts parts;
    parts.chip_id = chip_id;
    parts.entry_address = 0x42000020;
    parts.segments = {{0x42000020, QByteArray(4096, '\x5A')}};
    return assemble_esp_image(parts);
}

// An application of `count` small segments; the chip loads no more than 16.
QByteArray app_with_segments(int count)
{
    EspImageParts parts;
    parts.entry_address = 0x42000020;
    // Segments of 64 bytes placed 256 apart, so they do not overlap however many are asked for.
    for (int segment = 0; segment < count; ++segment)
        parts.segments.append(
            {0x42000020u + 0x100u * segment, QByteArray(64, char('A' + segment))});
    return assemble_esp_image(parts);
}

// Builds the table again after the change, with an MD5 that fits it, so the layout is what gets
// judged. flipped() on a finished table instead leaves the MD5 or an entry broken. In the standard
// rows, 0 is nvs, 1 the OTA data and 3 the app at 0x20000.
QByteArray table_with(const std::function<void(QList<PartitionRow> &)> &change)
{
    QList<PartitionRow> rows = standard_partitions();
    change(rows);
    return make_partition_table(rows);
}

QJsonObject release_promising(const QJsonObject &sha256_member)
{
    return {{"version", VERSION}, {"path", "releases/1.4.2"}, {"sha256", sha256_member}};
}

} // namespace

class TestImageCheck : public QObject {
    Q_OBJECT

private slots:
    void valid_release_gives_a_line_per_image();
    void each_fault_is_named_data();
    void each_fault_is_named();
    void operation_step_reads_the_downloaded_files();
    void generator_prints_the_catalogue_member();
    void demo_store_releases_pass();
    void real_esptool_reads_generated_images_data();
    void real_esptool_reads_generated_images();
};

void TestImageCheck::valid_release_gives_a_line_per_image()
{
    // An empty record promises no hashes, so the lines say nothing about the catalogue.
    const auto checked = check_release_images(downloaded(valid_images()), QJsonObject());
    QCOMPARE(std::get<QStringList>(checked),
             QStringList({" - bootloader: ESP32-C6 image, 20,480 bytes, SHA-256 ok",
                          " - partitions: partition table, 5 partitions, MD5 ok",
                          " - firmware: ESP32-C6 image, 120,000 bytes, SHA-256 ok"}));

    // With hashes in the record, each image it names says it matched.
    const QJsonObject member = sha256_member(valid_images());
    // In upper case, to show that the comparison ignores the case of the digits.
    const QJsonObject only_firmware{{"firmware", member.value("firmware").toString().toUpper()}};
    const auto promised =
        check_release_images(downloaded(valid_images()), release_promising(only_firmware));
    QCOMPARE(std::get<QStringList>(promised).last(),
             QString(" - firmware: ESP32-C6 image, 120,000 bytes, SHA-256 ok, matches the "
                     "catalogue"));
    // The bootloader had no hash in the record, so its line must not claim a match.
    QVERIFY(!std::get<QStringList>(promised).first().contains("catalogue"));
}

// Each row changes one thing in the valid set. Rows at a limit come in pairs, one that just passes
// and one that just fails, and those that pass have an empty fault.
void TestImageCheck::each_fault_is_named_data()
{
    QTest::addColumn<Images>("images");
    QTest::addColumn<QJsonObject>("release");
    // The message without the advice every fault ends with; empty when the release passes.
    QTest::addColumn<QString>("fault");

    const Images valid = valid_images();
    const QByteArray firmware = valid.value("firmware");
    const QJsonObject plain{{"version", VERSION}, {"path", "releases/1.4.2"}};

    // Bytes after the appended hash are accepted, so the end of the image is found from its header
    // and segments and not from the file size.
    QTest::newRow("signature block after the image")
        << with(valid, "firmware", firmware + QByteArray(4096, '\x3C')) << plain << QString();
    EspImageParts unhashed;
    unhashed.segments = {{0x4086C410, QByteArray(1000, '\x11')}};
    // The header says whether a hash follows, so an image that declares none passes without one.
    unhashed.append_sha256 = false;
    QTest::newRow("no SHA-256 appended")
        << with(valid, "bootloader", assemble_esp_image(unhashed)) << plain << QString();

    QTest::newRow("wrong magic") << with(valid, "firmware", "\xE8" + firmware.mid(1)) << plain
                                 << "The firmware image is not an ESP image: it does not start "
                                    "with 0xE9.";
    QTest::newRow("empty bootloader") << with(valid, "bootloader", {}) << plain
                                      << "The bootloader image is not an ESP image: it does not "
                                         "start with 0xE9.";
    // An ESP image header is 24 bytes long, so 20 bytes end inside it.
    QTest::newRow("header cut short") << with(valid, "firmware", firmware.left(20)) << plain
                                      << "The firmware image is damaged: it ends inside its "
                                         "header.";
    QTest::newRow("image for an ESP32-S3")
        << with(valid, "firmware", app_for_chip(9)) << plain
        << "The firmware image is for another chip (ESP32-S3), not the kestova one's ESP32-C6.";
    QTest::newRow("image for an unknown chip")
        << with(valid, "bootloader", app_for_chip(0x1234)) << plain
        << "The bootloader image is for another chip (chip id 4660), not the kestova one's "
           "ESP32-C6.";
    // The byte at index 1 is the segment count. Setting it to 0 leaves the rest as it was.
    QTest::newRow("no segments") << with(valid, "firmware",
                                         firmware.left(1) + '\0' + firmware.mid(2))
                                 << plain
                                 << "The firmware image is damaged: it declares 0 "
                                    "segments.";
    QTest::newRow("sixteen segments")
        << with(valid, "firmware", app_with_segments(16)) << plain << QString();
    QTest::newRow("seventeen segments") << with(valid, "firmware", app_with_segments(17)) << plain
                                        << "The firmware image is damaged: it declares 17 "
                                           "segments.";
    QTest::newRow("truncated segment") << with(valid, "firmware", firmware.left(1000)) << plain
                                       << "The firmware image is damaged: segment 2 runs past the "
                                          "end of the file.";
    // The end of the file is one checksum byte and then 32 bytes of hash. Taking off 33 removes
    // both.
    QTest::newRow("cut before the checksum")
        << with(valid, "firmware", firmware.left(firmware.size() - 32 - 1)) << plain
        << "The firmware image is damaged: it ends before its checksum.";
    QTest::newRow("cut inside the appended hash")
        << with(valid, "firmware", firmware.left(firmware.size() - 5)) << plain
        << "The firmware image is damaged: it ends before its appended SHA-256.";
    // Byte 5000 lies in a segment's data, so the checksum and the appended hash are both wrong.
    // The expected text shows that the checksum is judged first.
    QTest::newRow("bad checksum") << with(valid, "firmware", flipped(firmware, 5000)) << plain
                                  << "The firmware image is damaged: its checksum does not match "
                                     "its contents.";
    // The last byte belongs to the appended hash, so the checksum still fits and the hash alone
    // fails.
    QTest::newRow("bad appended hash")
        << with(valid, "firmware", flipped(firmware, firmware.size() - 1)) << plain
        << "The firmware image is damaged: its appended SHA-256 does not match its contents.";
    // 0x8010 is 32784, just 16 bytes over the 0x8000 available. The next row fills the space
    // exactly and passes.
    QTest::newRow("bootloader over the partition table")
        << with(valid, "bootloader", make_bootloader_image(0x8010, 1)) << plain
        << "The bootloader image is 32,784 bytes, more than the 32,768 before the partition "
           "table.";

    QTest::newRow("bootloader up to the partition table")
        << with(valid, "bootloader", make_bootloader_image(0x8000, 1)) << plain << QString();
    // Image and slot are both 0x10000 bytes: an exact fit is allowed.
    QTest::newRow("firmware filling its app slot")
        << with(with(valid, "firmware", make_app_image(0x10000, VERSION, 7)), "partitions",
                table_with([](QList<PartitionRow> &rows) { rows[3].size = 0x10000; }))
        << plain << QString();

    QTest::newRow("text for a partition table")
        << with(valid, "partitions", "image") << plain
        << "The partition table is not a partition table: it does not start with 0xAA 0x50.";
    QTest::newRow("app slot too small")
        << with(valid, "partitions",
                table_with([](QList<PartitionRow> &rows) { rows[3].size = 0x10000; }))
        << plain
        << "The partition table gives the firmware 65,536 bytes at 0x20000, too few for its "
           "120,000 bytes.";
    // With 0x7000 bytes nvs runs past 0xF000, where the OTA data begins.
    QTest::newRow("overlapping partitions")
        << with(valid, "partitions",
                table_with([](QList<PartitionRow> &rows) { rows[0].size = 0x7000; }))
        << plain << "The partition table is damaged: partitions 'nvs' and 'otadata' overlap.";
    // Overlaps are judged by address and not by neighbouring rows, so a table in another order is
    // still accepted.
    QTest::newRow("partitions out of order")
        << with(valid, "partitions",
                table_with([](QList<PartitionRow> &rows) { rows.swapItemsAt(0, 1); }))
        << plain << QString();
    // Entries are 32 bytes. Five partitions come first, and the MD5 entry after them keeps its
    // digest in its last 16 bytes, so offset 180 falls inside the digest.
    QTest::newRow("bad MD5") << with(valid, "partitions",
                                     flipped(valid.value("partitions"), 5 * 32 + 20))
                             << plain
                             << "The partition table is damaged: its MD5 does not match its "
                                "entries.";
    // Hits the first byte of the third entry, so its marker 0xAA 0x50 no longer fits. The message
    // counts entries from 1.
    QTest::newRow("entry that is no partition")
        << with(valid, "partitions", flipped(valid.value("partitions"), 2 * 32)) << plain
        << "The partition table is damaged: entry 3 is neither a partition nor the end of the "
           "table.";
    // The bootloader reads no further than the MD5 entry, so it would never find this one.
    QByteArray partition_after_md5 = valid.value("partitions");
    // Puts a well-formed entry at offset 192, directly after the MD5 entry, in place of the blank
    // one. Equal lengths keep the table's size unchanged.
    partition_after_md5.replace(
        6 * 32, 32, make_partition_table({{"extra", 1, 0x81, 0x3E0000, 0x10000}}).left(32));
    QTest::newRow("partition after the MD5 entry")
        << with(valid, "partitions", partition_after_md5) << plain
        << "The partition table is damaged: entry 7 is neither a partition nor the end of the "
           "table.";
    // 192 bytes hold the five partitions and the MD5 entry but not the blank one after them.
    QTest::newRow("no end to the table")
        << with(valid, "partitions", make_partition_table(standard_partitions()).left(6 * 32))
        << plain
        << "The partition table is damaged: it ends without the blank entry that closes it.";
    QTest::newRow("OTA data of another size")
        << with(valid, "partitions",
                table_with([](QList<PartitionRow> &rows) { rows[1].size = 0x1000; }))
        << plain
        << "The partition table has no OTA-data partition at 0xF000 of 8,192 bytes, where the "
           "blank OTA data is written.";
    QTest::newRow("no app at 0x20000")
        << with(valid, "partitions", table_with([](QList<PartitionRow> &rows) {
                    // The size is reduced along with the move, so the partition ends at 0x200000
                    // and the wrong offset is the one thing to report.
                    rows[3].offset = 0x30000;
                    rows[3].size = 0x1D0000;
                }))
        << plain
        << "The partition table has no app partition at 0x20000, where the firmware is written.";

    const QJsonObject member = sha256_member(valid);
    QJsonObject wrong = member;
    // A well-formed hash that belongs to another image, so the row tests the comparison and not
    // the format.
    wrong.insert("partitions", member.value("bootloader"));
    QTest::newRow("catalogue hash mismatch")
        << valid << release_promising(wrong)
        << "The partition table downloaded does not match the SHA-256 the catalogue gives for "
           "it.";
    QTest::newRow("catalogue hashes that match") << valid << release_promising(member) << QString();
    QTest::newRow("catalogue hash not hex")
        << valid << release_promising({{"firmware", "not-a-hash"}})
        << "The catalogue's SHA-256 list for this release is unusable (the firmware's is not 64 "
           "hexadecimal digits), so its images cannot be trusted. Choose another release, or "
           "tell the maker about this one.";
    QTest::newRow("catalogue hashes not an object")
        << valid
        << QJsonObject{{"version", VERSION}, {"sha256", QJsonArray{member.value("firmware")}}}
        << "The catalogue's SHA-256 list for this release is unusable (not a list of image "
           "hashes), so its images cannot be trusted. Choose another release, or tell the maker "
           "about this one.";
}

// Messages that begin with "The catalogue" carry their own advice and are compared as they stand;
// the others must end in ADVICE. A row with an empty fault must give no message at all.
void TestImageCheck::each_fault_is_named()
{
    QFETCH(Images, images);
    QFETCH(QJsonObject, release);
    QFETCH(QString, fault);

    const QString message = fault_of(check_release_images(downloaded(images), release));
    if (fault.isEmpty())
        QCOMPARE(message, QString());
    else
        QCOMPARE(message, fault.startsWith("The catalogue") ? fault : fault + ADVICE);
}

// Covers the step around the check: it reads the images from their paths, takes the hashes from
// the download and reports a fault by throwing UserFacingError.
void TestImageCheck::operation_step_reads_the_downloaded_files()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Images images = with(valid_images(), "firmware", app_for_chip(9));
    QMap<QString, QString> files;
    ImageDigests digests;
    for (auto image = images.cbegin(); image != images.cend(); ++image) {
        files.insert(image.key(), folder.filePath(image.key()));
        QVERIFY(write_file(files.value(image.key()), image.value()));
        digests.insert(image.key(), sha256(image.value()));
    }
    try {
        check_downloaded_release(files, digests, QJsonObject());
        // Reached only if nothing was thrown; without it a check that accepts the wrong chip would
        // pass the test.
        QFAIL("the ESP32-S3 firmware was let through");
    } catch (const UserFacingError &error) {
        QVERIFY2(error.message().startsWith("The firmware image is for another chip (ESP32-S3)"),
                 qPrintable(error.message()));
    }

    // A download far larger than any flash is turned away without being read.
    QFile huge(files.value("firmware"));
    // resize() makes the file 17 MiB long without the test having to write that much.
    QVERIFY(huge.open(QIODevice::ReadWrite) && huge.resize(17 * 1024 * 1024));
    huge.close();
    QVERIFY_THROWS_EXCEPTION(UserFacingError, check_downloaded_release(files, digests, {}));
}

// Runs the generator as a program and compares both the files it writes and the line it prints,
// which has to fit into a catalogue record as it is.
void TestImageCheck::generator_prints_the_catalogue_member()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess generator;
    // Read as text: on Windows the line ends in "\r\n".
    generator.start(
        KESTOVA_RELEASE_IMAGES,
        {"--version", "2.0.0", "--generate", "--sha256", "--firmware-size", "65536", folder.path()},
        QIODevice::ReadOnly | QIODevice::Text);
    QVERIFY(generator.waitForFinished(30000));
    QCOMPARE(generator.exitCode(), 0);

    Images written;
    for (const QString name : {"bootloader.bin", "partitions.bin", "firmware-2.0.0.bin"}) {
        QFile file(folder.filePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        // Takes the part before the first "-" or ".", so "firmware-2.0.0.bin" gives the key
        // "firmware" and "bootloader.bin" gives "bootloader".
        written.insert(name.section(QRegularExpression("[-.]"), 0, 0), file.readAll());
    }
    QCOMPARE(written.value("firmware").size(), 65536);
    const QByteArray printed = generator.readAllStandardOutput();
    QCOMPARE(printed,
             "\"sha256\": " + QJsonDocument(sha256_member(written)).toJson(QJsonDocument::Compact) +
                 "\n");
    // What it made passes the checks, with the printed hashes in the record.
    const QJsonObject record =
        release_promising(QJsonDocument::fromJson(printed.mid(printed.indexOf('{'))).object());
    QCOMPARE(fault_of(check_release_images(downloaded(written), record)), QString());
}

// ./dev.sh demo serves these: each release must pass as the program checks it.
void TestImageCheck::demo_store_releases_pass()
{
    const QDir store(KESTOVA_DEMO_STORE);
    QFile catalogue(store.filePath("versions.json"));
    QVERIFY(catalogue.open(QIODevice::ReadOnly));
    const QJsonArray releases = QJsonDocument::fromJson(catalogue.readAll()).array();
    // Also keeps the loop from passing on nothing: a catalogue that cannot be parsed gives an
    // empty array.
    QCOMPARE(releases.size(), 2);
    for (const QJsonValue &value : releases) {
        const QJsonObject release = value.toObject();
        Images images;
        for (const ReleaseFile &file : FILES) {
            QFile image(
                store.filePath(release.value("path").toString() + '/' +
                               release_file_name(file, release.value("version").toString())));
            QVERIFY2(image.open(QIODevice::ReadOnly), qPrintable(image.fileName()));
            images.insert(QString(file.key), image.readAll());
        }
        // The release's own record is passed on, so any hashes it lists are compared as well.
        QCOMPARE(fault_of(check_release_images(downloaded(images), release)), QString());
    }
}

void TestImageCheck::real_esptool_reads_generated_images_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::newRow("bootloader") << make_bootloader_image(20480, 3);
    QTest::newRow("application") << make_app_image(300000, VERSION, 4);
}

// An independent reading of the generated images: a mistake shared by the generator and the
// program's check would pass the other tests but not this one. It is skipped unless
// KESTOVA_REAL_ESPTOOL names the tool to run.
void TestImageCheck::real_esptool_reads_generated_images()
{
    QFETCH(QByteArray, image);
    const QString real_tool = qEnvironmentVariable("KESTOVA_REAL_ESPTOOL");
    if (real_tool.isEmpty())
        QSKIP("KESTOVA_REAL_ESPTOOL does not name a real esptool 5");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(write_file(folder.filePath("image.bin"), image));

    QProcess tool;
    // Merged so that the tool's error text is part of what a failed check prints.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(real_tool, {"image-info", folder.filePath("image.bin")});
    QVERIFY(tool.waitForFinished(60000));
    const QString output = QString::fromUtf8(tool.readAll());
    QVERIFY2(tool.exitCode() == 0, qPrintable(output));
    for (const QRegularExpression &expected :
         {QRegularExpression("Chip ID: 13 \\(ESP32-C6\\)"),
          QRegularExpression("Minimal chip revision: v0\\.0"),
          QRegularExpression("Maximal chip revision: v0\\.99"),
          QRegularExpression("Checksum: 0x[0-9a-f]{2} \\(valid\\)"),
          QRegularExpression("Validation hash: [0-9a-f]{64} \\(valid\\)")})
        QVERIFY2(expected.match(output).hasMatch(), qPrintable(output));
    // A warning need not change the exit code, so it is looked for separately.
    QVERIFY2(!output.contains("Warning"), qPrintable(output));
}

// Runs without a display, since images, files and child processes need no more than a core
// application.
QTEST_GUILESS_MAIN(TestImageCheck)
#include "test_image_check.moc"
