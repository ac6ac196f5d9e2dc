/*
 * Decides whether a downloaded release may be written to the board, by parsing its images and
 * checking them against each other and against the catalogue's digests. check_downloaded_release
 * loads the files into memory and hands them to check_release_images, which takes the images in
 * the order of FILES and stops at the first fault. Below that, the two readers look at raw bytes
 * alone and return either facts or a fault phrase, while the verdict functions add what depends on
 * this program: the expected chip, the flash offsets and the sizes of neighbouring images. A fault
 * travels up as a returned value and becomes a UserFacingError only in check_downloaded_release.
 */
#include "device/release_image_check.h"

#include "core/release_files.h"
#include "core/translations.h"
#include "core/user_facing_error.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr std::uint8_t ESP_IMAGE_MAGIC = 0xE9;
// Covers the basic and the extended header together; the first segment header follows directly.
// The chip id and the hash flag below are offsets within these 24 bytes.
constexpr qsizetype ESP_HEADER_SIZE = 24;
constexpr qsizetype CHIP_ID_OFFSET = 12;
constexpr qsizetype HASH_APPENDED_OFFSET = 23;
constexpr qsizetype SEGMENT_HEADER_SIZE = 8;
constexpr int MAX_SEGMENTS = 16;
// The checksum is an XOR over the segments' data that starts from this value rather than from
// zero.
constexpr std::uint8_t CHECKSUM_SEED = 0xEF;
constexpr qsizetype SHA256_SIZE = 32;
constexpr std::uint16_t ESP32C6_CHIP_ID = 13;

constexpr qsizetype PARTITION_ENTRY_SIZE = 32;
// Room for 96 entries of 32 bytes (0xC00 = 3072). Bytes past this are not read as entries.
constexpr qsizetype PARTITION_TABLE_MAX = 0xC00;
constexpr qsizetype PARTITION_LABEL_SIZE = 16;
constexpr std::uint8_t APP_TYPE = 0x00;
constexpr std::uint8_t DATA_TYPE = 0x01;
constexpr std::uint8_t OTA_DATA_SUBTYPE = 0x00;

// No ESP32-C6 addresses more flash; a larger download is not read into memory at all.
constexpr qint64 LARGEST_FLASH = 16 * 1024 * 1024;

// Only marked for translation here; fault_in looks the translation up at the time a message is
// built, so the language in use then applies.
const char *const ADVICE =
    QT_TRANSLATE_NOOP("ReleaseImageCheck", "Nothing was written to the board. Choose another "
                                           "release, or tell the maker about this one.");

// Reads without a bounds check, as le32 and byte_at do: the caller must have made sure that the
// bytes from `at` on exist.
std::uint16_t le16(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<std::uint16_t>(bytes.data() + at);
}

std::uint32_t le32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<std::uint32_t>(bytes.data() + at);
}

std::uint8_t byte_at(QByteArrayView bytes, qsizetype at)
{
    // Plain char may be signed, in which case 0xE9 would read as -23 and never equal the constants
    // above; the cast makes the comparisons work on every platform.
    return static_cast<std::uint8_t>(bytes[at]);
}

QString hex_offset(std::uint32_t offset)
{
    // Only the digits are put in upper case, so the prefix keeps its small x: 61440 gives
    // "0xF000".
    return QStringLiteral("0x") + QString::number(offset, 16).toUpper();
}

// The label as stored: up to the first NUL, with anything unprintable shown as '?', since it
// may be shown to the user.
QString label_text(QByteArrayView field)
{
    QString label;
    for (const char byte : field) {
        if (byte == '\0')
            break;
        // Bytes from 0x80 up become '?' whether char is signed or not: as negative numbers they
        // fail the first test, as positive ones the second.
        label.append(byte >= 0x20 && byte < 0x7F ? QLatin1Char(byte) : QLatin1Char('?'));
    }
    return label;
}

bool is_blank_entry(QByteArrayView entry)
{
    // 0xFF is what erased flash reads as, so an entry made of nothing else was never written and
    // marks the end of the table.
    return std::all_of(entry.begin(), entry.end(), [](char byte) { return byte == '\xFF'; });
}

// The result points into `partitions` and is valid only while that list lives unchanged; it is
// null when no app partition starts exactly at `offset`.
const Partition *app_partition_at(const QList<Partition> &partitions, std::uint32_t offset)
{
    const auto found =
        std::find_if(partitions.begin(), partitions.end(), [offset](const Partition &partition) {
            return partition.type == APP_TYPE && partition.offset == offset;
        });
    return found == partitions.end() ? nullptr : &*found;
}

// Where the release's image with this key goes in the flash.
std::uint32_t flash_offset_of(QLatin1String key)
{
    // Falls back to 0 for a key that FILES lacks, which cannot be told from a real offset of 0x0,
    // so callers must pass keys that exist there.
    for (const ReleaseFile &file : FILES) {
        if (file.key == key)
            return file.flash_offset;
    }
    return 0;
}

// The table's own faults and the layout the program relies on, once the entries are read.
std::optional<QString> layout_fault(const QList<Partition> &partitions)
{
    if (partitions.isEmpty())
        return QCoreApplication::translate("ReleaseImageCheck", "has no partitions");
    // Sorted on a copy, because the caller's list keeps the order of the table. Once sorted by
    // offset, comparing each partition with the one before it is enough to find an overlap.
    QList<Partition> by_offset = partitions;
    std::sort(by_offset.begin(), by_offset.end(),
              [](const Partition &a, const Partition &b) { return a.offset < b.offset; });
    for (qsizetype i = 1; i < by_offset.size(); ++i) {
        const Partition &before = by_offset[i - 1];
        // The sum is made in 64 bits since both fields come from the file: 0xFFFFF000 + 0x2000
        // would wrap to 0x1000 in 32 bits and hide the overlap. Partitions that merely touch pass:
        // one at 0x10000 of 0x1000 bytes ends at 0x11000, where the next may start.
        if (quint64(before.offset) + before.size > by_offset[i].offset)
            return QCoreApplication::translate("ReleaseImageCheck",
                                               "is damaged: partitions '%1' and '%2' overlap")
                .arg(before.label, by_offset[i].label);
    }
    // Offset and size must both match exactly, because the blank OTA data is written to this fixed
    // place whatever the table says.
    const bool has_ota_data =
        std::any_of(partitions.begin(), partitions.end(), [](const Partition &partition) {
            return partition.type == DATA_TYPE && partition.subtype == OTA_DATA_SUBTYPE &&
                   partition.offset == ADDR_OTADATA && partition.size == SIZE_OTADATA;
        });
    if (!has_ota_data)
        return QCoreApplication::translate(
                   "ReleaseImageCheck",
                   "has no OTA-data partition at %1 of %2 bytes, where the blank OTA "
                   "data is written")
            .arg(hex_offset(ADDR_OTADATA), grouped_count_text(SIZE_OTADATA));
    // partitions_verdict relies on this check: it uses the app partition found at this offset
    // without testing for null.
    if (!app_partition_at(partitions, flash_offset_of(QLatin1String("firmware"))))
        return QCoreApplication::translate(
                   "ReleaseImageCheck", "has no app partition at %1, where the firmware is written")
            .arg(hex_offset(flash_offset_of(QLatin1String("firmware"))));
    return std::nullopt;
}

// What messages call each of FILES.
QString image_title(const QString &key)
{
    // Any key other than these two is titled as firmware, and image_verdict likewise checks it as
    // an ESP image; a new kind of entry in FILES needs a case in both.
    if (key == QLatin1String("partitions"))
        return QCoreApplication::translate("ReleaseImageCheck", "partition table");
    if (key == QLatin1String("bootloader"))
        return QCoreApplication::translate("ReleaseImageCheck", "bootloader image");
    return QCoreApplication::translate("ReleaseImageCheck", "firmware image");
}

// A fault found in one image, as the message the user reads.
struct Fault {
    // Wrapped in a type of its own so that Verdict can hold either a log text or a fault and still
    // be asked by type which one it is.
    QString message;
};

// `fault` has to be a phrase that continues "The bootloader image ...". The three texts are filled
// in by one arg call, so a partition label containing something like %3 is left as it stands
// instead of being replaced.
Fault fault_in(const QString &key, const QString &fault)
{
    //: %1 is "bootloader image", "firmware image" or "partition table"; %2 its fault, which
    //: starts with a verb ("is damaged: ..."); %3 the advice after it.
    return {QCoreApplication::translate("ReleaseImageCheck", "The %1 %2. %3")
                .arg(image_title(key), fault,
                     QCoreApplication::translate("ReleaseImageCheck", ADVICE))};
}

// What each image's log line says after its key, or its fault.
using Verdict = std::variant<QString, Fault>;

Verdict esp_image_verdict(const QString &key, const QByteArray &bytes)
{
    const auto read = read_esp_image(bytes);
    if (const QString *fault = std::get_if<QString>(&read))
        return fault_in(key, *fault);
    const EspImageFacts facts = std::get<EspImageFacts>(read);
    // Must come before the success text: for another chip read_esp_image returns early, with
    // neither the segments nor the checksum looked at.
    if (facts.chip_id != ESP32C6_CHIP_ID)
        return fault_in(
            key, QCoreApplication::translate("ReleaseImageCheck",
                                             "is for another chip (%1), not the kestova one's "
                                             "ESP32-C6")
                     .arg(chip_name(facts.chip_id)));
    //: A log line after the image's name: "ESP32-C6 image, 20,480 bytes, SHA-256 ok".
    return QCoreApplication::translate("ReleaseImageCheck", "%1 image, %2 bytes, %3")
        .arg(chip_name(facts.chip_id), grouped_count_text(bytes.size()),
             facts.sha256_appended
                 //: The image's appended SHA-256 matches its contents.
                 ? QCoreApplication::translate("ReleaseImageCheck", "SHA-256 ok")
                 //: The image's checksum matches its contents.
                 : QCoreApplication::translate("ReleaseImageCheck", "checksum ok"));
}

Verdict bootloader_verdict(const QByteArray &bytes)
{
    const QString key = QStringLiteral("bootloader");
    // The bootloader sits at 0x0 and must end where the partition table begins.
    const std::uint32_t partition_table_offset = flash_offset_of(QLatin1String("partitions"));
    // Tested before the contents, so an oversized file is reported for its size even if it is no
    // image at all. A bootloader that ends exactly at the table's offset still fits.
    if (bytes.size() > partition_table_offset)
        return fault_in(
            key,
            QCoreApplication::translate("ReleaseImageCheck",
                                        "is %1 bytes, more than the %2 before the partition "
                                        "table")
                .arg(grouped_count_text(bytes.size()), grouped_count_text(partition_table_offset)));
    return esp_image_verdict(key, bytes);
}

// Checks the table by itself, then against the firmware it has to hold, which is why it needs the
// size of another image.
Verdict partitions_verdict(const QByteArray &bytes, qint64 firmware_size)
{
    const QString key = QStringLiteral("partitions");
    const auto read = read_partition_table(bytes);
    if (const QString *fault = std::get_if<QString>(&read))
        return fault_in(key, *fault);
    const PartitionTableFacts &table = std::get<PartitionTableFacts>(read);
    const Partition *app =
        app_partition_at(table.partitions, flash_offset_of(QLatin1String("firmware")));
    // `app` is not null here: layout_fault has already refused a table without an app partition at
    // this offset. It points into `read`, which lives until the function returns.
    if (firmware_size > app->size)
        return fault_in(
            key, QCoreApplication::translate("ReleaseImageCheck",
                                             "gives the firmware %1 bytes at %2, too few for its "
                                             "%3 bytes")
                     .arg(grouped_count_text(app->size), hex_offset(app->offset),
                          grouped_count_text(firmware_size)));
    //: A log line after the image's name: "partition table, 5 partitions, MD5 ok".
    return QCoreApplication::translate("ReleaseImageCheck", "partition table, %1 partitions, %2")
        .arg(count_text(table.partitions.size()),
             table.has_md5
                 //: The table's MD5 matches its entries.
                 ? QCoreApplication::translate("ReleaseImageCheck", "MD5 ok")
                 //: The table carries no MD5 to check.
                 : QCoreApplication::translate("ReleaseImageCheck", "no MD5"));
}

// The promised digest is compared first, so a download that differs from the catalogue is reported
// as that and not as whatever damage the parsing would find. The digest is the one taken during
// the download; nothing is hashed here, so an image with a promise must arrive with its digest
// filled in.
Verdict image_verdict(const QString &key, const QMap<QString, DownloadedImage> &images,
                      const ImageDigests &promised)
{
    const DownloadedImage image = images.value(key);
    if (promised.contains(key) && promised.value(key) != image.sha256)
        return fault_in(
            key, QCoreApplication::translate("ReleaseImageCheck",
                                             "downloaded does not match the SHA-256 the catalogue "
                                             "gives for it"));
    if (key == QLatin1String("bootloader"))
        return bootloader_verdict(image.bytes);
    if (key == QLatin1String("partitions"))
        return partitions_verdict(image.bytes,
                                  images.value(QStringLiteral("firmware")).bytes.size());
    return esp_image_verdict(key, image.bytes);
}

} // namespace

QString chip_name(std::uint16_t chip_id)
{
    static const QMap<std::uint16_t, QString> names{
        {0, QStringLiteral("ESP32")},      {2, QStringLiteral("ESP32-S2")},
        {5, QStringLiteral("ESP32-C3")},   {9, QStringLiteral("ESP32-S3")},
        {12, QStringLiteral("ESP32-C2")},  {13, QStringLiteral("ESP32-C6")},
        {16, QStringLiteral("ESP32-H2")},  {18, QStringLiteral("ESP32-P4")},
        {20, QStringLiteral("ESP32-C61")}, {23, QStringLiteral("ESP32-C5")},
        {25, QStringLiteral("ESP32-H21")}, {28, QStringLiteral("ESP32-H4")},
    };
    // An id that is not in the map still gives a usable text: 7 becomes "chip id 7".
    return names.value(chip_id,
                       QCoreApplication::translate("ReleaseImageCheck", "chip id %1").arg(chip_id));
}

// Walks the image as header, segments, checksum and optional SHA-256, testing before each read
// that the bytes are there. A returned string is a fault phrase for fault_in. Returned facts mean
// a fully checked image only when chip_id is the ESP32-C6's.
std::variant<EspImageFacts, QString> read_esp_image(QByteArrayView bytes)
{
    if (bytes.isEmpty() || byte_at(bytes, 0) != ESP_IMAGE_MAGIC)
        return QCoreApplication::translate("ReleaseImageCheck",
                                           "is not an ESP image: it does not start with 0xE9");
    // Makes the fixed-offset reads below valid: byte 1, bytes 12 and 13, and byte 23.
    if (bytes.size() < ESP_HEADER_SIZE)
        return QCoreApplication::translate("ReleaseImageCheck",
                                           "is damaged: it ends inside its header");
    EspImageFacts facts;
    facts.chip_id = le16(bytes, CHIP_ID_OFFSET);
    facts.sha256_appended = byte_at(bytes, HASH_APPENDED_OFFSET) == 1;
    // The chip comes first: of all faults it says best what went wrong.
    if (facts.chip_id != ESP32C6_CHIP_ID)
        return facts;

    const int segments = byte_at(bytes, 1);
    // The count is a single byte and could claim up to 255 segments; the range accepted is 1 to
    // 16.
    if (segments == 0 || segments > MAX_SEGMENTS)
        return QCoreApplication::translate("ReleaseImageCheck",
                                           "is damaged: it declares %1 segments")
            .arg(segments);
    // Position of the next unread byte. It never passes the end of the file, so the subtractions
    // below cannot turn negative.
    qsizetype at = ESP_HEADER_SIZE;
    std::uint8_t checksum = CHECKSUM_SEED;
    for (int segment = 0; segment < segments; ++segment) {
        if (bytes.size() - at < SEGMENT_HEADER_SIZE)
            return QCoreApplication::translate("ReleaseImageCheck",
                                               "is damaged: it ends before segment %1")
                .arg(segment + 1);
        // The header's second word is the length of the data; the first, the load address, plays
        // no part in these checks.
        const std::uint32_t length = le32(bytes, at + 4);
        at += SEGMENT_HEADER_SIZE;
        // Compares with what is left rather than adding `length` to the position, so a huge length
        // from a damaged file cannot overflow. It also guarantees the range that sliced needs
        // below.
        if (length > quint64(bytes.size() - at))
            return QCoreApplication::translate(
                       "ReleaseImageCheck", "is damaged: segment %1 runs past the end of the file")
                .arg(segment + 1);
        // Only segment data enters the checksum; the image header, the segment headers and the
        // padding after the last segment do not.
        for (const char byte : bytes.sliced(at, length))
            checksum ^= static_cast<std::uint8_t>(byte);
        at += length;
    }
    // The checksum is the last byte of the 16-byte block the segments end in.
    const qsizetype checksum_at = at + (15 - at % 16);
    // With one segment of 20 bytes the data ends at 24 + 8 + 20 = 52, the checksum is at 52 + 11 =
    // 63, and the file needs at least 64 bytes. Data ending on a block boundary, say at 48, gets a
    // whole further block, which puts the checksum at 63 as well.
    if (checksum_at >= bytes.size())
        return QCoreApplication::translate("ReleaseImageCheck",
                                           "is damaged: it ends before its checksum");
    if (byte_at(bytes, checksum_at) != checksum)
        return QCoreApplication::translate("ReleaseImageCheck",
                                           "is damaged: its checksum does not match its contents");
    if (facts.sha256_appended) {
        const qsizetype hash_at = checksum_at + 1;
        if (bytes.size() - hash_at < SHA256_SIZE)
            return QCoreApplication::translate("ReleaseImageCheck",
                                               "is damaged: it ends before its appended SHA-256");
        // The hash covers everything before it, headers, padding and checksum byte included: in
        // the example above bytes 0 to 63, with the hash itself in 64 to 95. Whatever follows the
        // hash is ignored.
        const QByteArray hash =
            QCryptographicHash::hash(bytes.first(hash_at), QCryptographicHash::Sha256);
        if (bytes.sliced(hash_at, SHA256_SIZE) != QByteArrayView(hash))
            return QCoreApplication::translate(
                "ReleaseImageCheck",
                "is damaged: its appended SHA-256 does not match its contents");
    }
    return facts;
}

// Reads entries up to the blank one that closes the table, checks the MD5 if there is one, and
// leaves the judgement of the layout to layout_fault. As in read_esp_image, a returned string is a
// fault phrase.
std::variant<PartitionTableFacts, QString> read_partition_table(QByteArrayView bytes)
{
    if (bytes.size() < 2 || byte_at(bytes, 0) != 0xAA || byte_at(bytes, 1) != 0x50)
        return QCoreApplication::translate(
            "ReleaseImageCheck", "is not a partition table: it does not start with 0xAA 0x50");
    PartitionTableFacts facts;
    const qsizetype limit = std::min(bytes.size(), PARTITION_TABLE_MAX);
    qsizetype at = 0;
    for (; at + PARTITION_ENTRY_SIZE <= limit; at += PARTITION_ENTRY_SIZE) {
        const QByteArrayView entry = bytes.sliced(at, PARTITION_ENTRY_SIZE);
        // Counted from 1 for the message: the entry at byte 64 is entry 3.
        const int number = static_cast<int>(at / PARTITION_ENTRY_SIZE) + 1;
        if (is_blank_entry(entry))
            break;
        // The MD5 entry holds its digest in its last 16 bytes, taken over all entries before it:
        // after five partitions it stands at byte 160 and covers bytes 0 to 159. A second one is
        // not accepted here and is refused below as an unknown entry.
        if (byte_at(entry, 0) == 0xEB && byte_at(entry, 1) == 0xEB && !facts.has_md5) {
            const QByteArray md5 =
                QCryptographicHash::hash(bytes.first(at), QCryptographicHash::Md5);
            if (entry.sliced(16) != QByteArrayView(md5))
                return QCoreApplication::translate(
                    "ReleaseImageCheck", "is damaged: its MD5 does not match its entries");
            facts.has_md5 = true;
            // Reading goes on, since the blank entry that closes the table is still required after
            // the MD5.
            continue;
        }
        // Once the MD5 has been seen only a blank entry may follow, because a later partition
        // would not be covered by the digest.
        if (byte_at(entry, 0) != 0xAA || byte_at(entry, 1) != 0x50 || facts.has_md5)
            return QCoreApplication::translate(
                       "ReleaseImageCheck",
                       "is damaged: entry %1 is neither a partition nor the end of "
                       "the table")
                .arg(number);
        // Within an entry the type is at byte 2, the subtype at 3, the offset at 4, the size at 8
        // and the label at 12. The last four bytes, the flags, are not read.
        facts.partitions.append({label_text(entry.sliced(12, PARTITION_LABEL_SIZE)),
                                 byte_at(entry, 2), byte_at(entry, 3), le32(entry, 4),
                                 le32(entry, 8)});
    }
    // The first condition holds only when the loop ran out of bytes instead of meeting a blank
    // entry. Five entries in a file of 160 bytes stop at 160 and are refused, as the table may
    // have been cut short; a table that fills all 0xC00 bytes has no room for a blank entry and
    // passes.
    if (at + PARTITION_ENTRY_SIZE > limit && limit < PARTITION_TABLE_MAX)
        return QCoreApplication::translate(
            "ReleaseImageCheck", "is damaged: it ends without the blank entry that closes it");
    if (const std::optional<QString> fault = layout_fault(facts.partitions))
        return *fault;
    return facts;
}

// Returns one log line for each of FILES, or the message for the first fault found. Faults in the
// promised digests themselves are returned before any image is looked at.
std::variant<QStringList, QString>
check_release_images(const QMap<QString, DownloadedImage> &images, const QJsonObject &release)
{
    const auto promised = promised_digests(release);
    if (const QString *fault = std::get_if<QString>(&promised))
        return *fault;
    const ImageDigests &digests = std::get<ImageDigests>(promised);

    QStringList lines;
    for (const ReleaseFile &file : FILES) {
        const QString key(file.key);
        const Verdict verdict = image_verdict(key, images, digests);
        if (const Fault *fault = std::get_if<Fault>(&verdict))
            return fault->message;
        // Added only for images the catalogue gives a digest for; image_verdict has already
        // compared it, so reaching this point means that it matched.
        const QString promise =
            digests.contains(key)
                ? QCoreApplication::translate("ReleaseImageCheck", ", matches the catalogue")
                : QString();
        lines.append(QStringLiteral(" - %1: %2%3").arg(key, std::get<QString>(verdict), promise));
    }
    return lines;
}

QStringList check_downloaded_release(const QMap<QString, QString> &files,
                                     const ImageDigests &streamed_digests,
                                     const QJsonObject &release)
{
    // All images are loaded before the first is checked, because the partition table's check needs
    // the firmware's size wherever the two stand in FILES.
    QMap<QString, DownloadedImage> images;
    for (const ReleaseFile &file : FILES) {
        const QString key(file.key);
        QFile downloaded(files.value(key));
        // Asked of the file system before opening, so the limit applies before readAll takes the
        // memory. Exactly 16 MiB, 16,777,216 bytes, is still accepted.
        if (QFileInfo(downloaded).size() > LARGEST_FLASH)
            throw UserFacingError(
                fault_in(key,
                         QCoreApplication::translate("ReleaseImageCheck",
                                                     "is larger than any ESP32-C6 flash (%1 bytes)")
                             .arg(grouped_count_text(QFileInfo(downloaded).size())))
                    .message);
        if (!downloaded.open(QIODevice::ReadOnly))
            throw UserFacingError(QCoreApplication::translate(
                                      "ReleaseImageCheck", "Could not read the downloaded %1: %2")
                                      .arg(image_title(key), downloaded.errorString()));
        // Pairs the bytes read back from disk with the digest computed while they were downloaded;
        // that digest is empty when the download was not hashed.
        images.insert(key, {downloaded.readAll(), streamed_digests.value(key)});
    }
    const auto checked = check_release_images(images, release);
    // The message is already complete and translated, so it is thrown unchanged.
    if (const QString *fault = std::get_if<QString>(&checked))
        throw UserFacingError(*fault);
    return std::get<QStringList>(checked);
}
