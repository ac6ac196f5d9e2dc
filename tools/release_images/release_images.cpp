/*
 * Builds ESP32-C6 images and a partition table in memory and computes their SHA-256 hashes; it
 * reads and writes no files. For the bootloader and the application, a description becomes the
 * first segment and seeded random bytes the second, whose length is worked out beforehand so that
 * the assembled image hits the requested size. The assembler then adds header, checksum and
 * digest. The size arithmetic repeats the layout the assembler writes, so a change to the header,
 * the padding or the digest must be made in both. No state is shared between calls: the same
 * arguments give the same bytes.
 */
#include "release_images/release_images.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr char ESP_IMAGE_MAGIC = '\xE9';
constexpr std::uint8_t CHECKSUM_SEED = 0xEF;
// Must equal the number of bytes assemble_esp_image writes before the first segment, since the
// size arithmetic counts on it.
constexpr qsizetype HEADER_SIZE = 24;
constexpr qsizetype SEGMENT_HEADER_SIZE = 8;
constexpr qsizetype SHA256_SIZE = 32;
constexpr qsizetype PARTITION_TABLE_SIZE = 0xC00;
constexpr qsizetype PARTITION_ENTRY_SIZE = 32;
constexpr qsizetype PARTITION_LABEL_SIZE = 16;

// Any revision from v0.0 to v0.99, which every ESP32-C6 sold so far (v0.0, v0.1) is.
constexpr std::uint16_t MAX_CHIP_REVISION = 99;
// DIO, as ESP-IDF builds by default; 4 MB at 80 MHz, the kestova one's flash.
constexpr std::uint8_t FLASH_MODE_DIO = 2;
constexpr std::uint8_t FLASH_4MB_80MHZ = 0x20;
constexpr std::uint8_t WP_PIN_DISABLED = 0xEE;

// Where ESP-IDF places an ESP32-C6's code and data: the bootloader runs from internal RAM, the
// application's read-only data and code are mapped from flash.
constexpr std::uint32_t BOOTLOADER_DRAM = 0x4086C410;
constexpr std::uint32_t BOOTLOADER_IRAM = 0x4086E610;
constexpr std::uint32_t APP_DROM = 0x42018020;
constexpr std::uint32_t APP_IROM = 0x42000020;

// The descriptions ESP-IDF puts at the start of the first data segment, which tools read to
// show what an image is.
constexpr qsizetype BOOTLOADER_DESCRIPTION_SIZE = 80;
constexpr qsizetype APP_DESCRIPTION_SIZE = 256;
constexpr std::uint32_t APP_DESCRIPTION_MAGIC = 0xABCD5432;
constexpr char BOOTLOADER_DESCRIPTION_MAGIC = 0x50;

void append_le16(QByteArray &bytes, std::uint16_t value)
{
    char buffer[2];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 2);
}

// Fixes the byte order whatever the host's: 0x4086C410 is stored as 10 C4 86 40.
void append_le32(QByteArray &bytes, std::uint32_t value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

// `text` in a zero-filled field of `size` bytes.
QByteArray fixed_text(const QByteArray &text, qsizetype size)
{
    // Keeps at most size - 1 bytes, so the field ends in at least one zero: a 40-byte version in a
    // 32-byte field is cut to 31. The cut counts UTF-8 bytes, not characters.
    QByteArray field = text.left(size - 1);
    field.append(QByteArray(size - field.size(), '\0'));
    return field;
}

// A generator built from a fixed seed repeats its sequence, which makes whole images reproducible.
// The buffer may start uninitialized because the loop sets each byte.
QByteArray random_bytes(qsizetype size, std::uint32_t seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

QByteArray bootloader_description()
{
    QByteArray description;
    description.append(BOOTLOADER_DESCRIPTION_MAGIC);
    description.append(QByteArray(3, '\0')); // reserved, secure version
    append_le32(description, 1);             // bootloader version
    description.append(fixed_text("v5.3.1", 32));
    description.append(fixed_text("Dec 15 2026 12:00:00", 24));
    // The fields above take 64 bytes, so 16 zeros follow. A field added above shrinks this filler,
    // and the total must stay within 80.
    description.append(QByteArray(BOOTLOADER_DESCRIPTION_SIZE - description.size(), '\0'));
    return description;
}

QByteArray app_description(const QString &version)
{
    QByteArray description;
    append_le32(description, APP_DESCRIPTION_MAGIC);
    append_le32(description, 0);             // secure version
    description.append(QByteArray(8, '\0')); // reserved
    description.append(fixed_text(version.toUtf8(), 32));
    description.append(fixed_text("kestova-one", 32));
    description.append(fixed_text("12:00:00", 16));
    description.append(fixed_text("Dec 15 2026", 16));
    description.append(fixed_text("v5.3.1", 32));
    // Fills a 32-byte hash field with a digest of the version text, so it differs between versions
    // but does not depend on the seed or the image's contents.
    description.append(QCryptographicHash::hash(version.toUtf8(), QCryptographicHash::Sha256));
    append_le16(description, 0);   // eFuse block revisions: v0.0 ...
    append_le16(description, 199); // ... to v1.99
    description.append(QByteArray(APP_DESCRIPTION_SIZE - description.size(), '\0'));
    return description;
}

// The length of the last segment that makes an image of two segments, the first `first_length`
// long, come out at exactly `size` bytes (a multiple of 16) with its appended SHA-256.
qsizetype fill_length(qsizetype size, qsizetype first_length)
{
    // Header and segments end at most 16 bytes before the checksum block's end.
    const qsizetype before_hash = size - SHA256_SIZE;
    const qsizetype fixed = HEADER_SIZE + 2 * SEGMENT_HEADER_SIZE + first_length;
    // The 1 is the checksum byte. For 20480 bytes and an 80-byte description, before_hash is 20448
    // and fixed is 120; 20327 rounds down to 20324, a multiple of 4. The segments then end at
    // 20444, and 3 padding bytes and the checksum reach 20448.
    return std::max<qsizetype>(0, (before_hash - 1 - fixed) / 4 * 4);
}

qsizetype aligned_size(qsizetype size, qsizetype minimum)
{
    // Rounds up, never down: 20481 becomes 20496, and a request for 1 byte with a minimum of 153
    // becomes 160.
    return (std::max(size, minimum) + 15) / 16 * 16;
}

QByteArray two_segment_image(qsizetype size, std::uint32_t entry, EspSegment first,
                             std::uint32_t second_address, std::uint32_t seed)
{
    const qsizetype minimum =
        HEADER_SIZE + 2 * SEGMENT_HEADER_SIZE + first.data.size() + 1 + SHA256_SIZE;
    const qsizetype total = aligned_size(size, minimum);
    EspImageParts parts;
    parts.entry_address = entry;
    parts.segments = {std::move(first)};
    // The length is read from the stored segment because `first` has been moved from.
    parts.segments.append(
        {second_address, random_bytes(fill_length(total, parts.segments[0].data.size()), seed)});
    return assemble_esp_image(parts);
}

QByteArray partition_entry(const PartitionRow &row)
{
    QByteArray entry("\xAA\x50", 2);
    entry.append(static_cast<char>(row.type));
    entry.append(static_cast<char>(row.subtype));
    append_le32(entry, row.offset);
    append_le32(entry, row.size);
    entry.append(fixed_text(row.label.toUtf8(), PARTITION_LABEL_SIZE));
    append_le32(entry, 0); // flags
    return entry;
}

} // namespace

QByteArray assemble_esp_image(const EspImageParts &parts)
{
    QByteArray image;
    image.append(ESP_IMAGE_MAGIC);
    image.append(static_cast<char>(parts.segments.size()));
    image.append(static_cast<char>(FLASH_MODE_DIO));
    image.append(static_cast<char>(FLASH_4MB_80MHZ));
    append_le32(image, parts.entry_address);
    image.append(static_cast<char>(WP_PIN_DISABLED));
    image.append(QByteArray(3, '\0')); // flash pin drive settings
    append_le16(image, parts.chip_id);
    image.append('\0');    // legacy minimum revision
    append_le16(image, 0); // minimum revision v0.0
    append_le16(image, MAX_CHIP_REVISION);
    image.append(QByteArray(4, '\0')); // reserved
    image.append(parts.append_sha256 ? '\1' : '\0');

    // Only segment data enters the XOR, not the headers: data bytes 01 02 turn EF into EE, then
    // EC.
    std::uint8_t checksum = CHECKSUM_SEED;
    for (const EspSegment &segment : parts.segments) {
        append_le32(image, segment.load_address);
        append_le32(image, static_cast<std::uint32_t>(segment.data.size()));
        image.append(segment.data);
        for (const char byte : segment.data)
            checksum ^= static_cast<std::uint8_t>(byte);
    }
    // Leaves one free byte in the 16-byte block for the checksum: a remainder of 12 gets 3 zeros,
    // 15 gets none and 0 gets 15.
    image.append(QByteArray(15 - image.size() % 16, '\0'));
    image.append(static_cast<char>(checksum));
    // Has to come last, as the digest covers the header, its SHA-256 flag and the checksum.
    if (parts.append_sha256)
        image.append(QCryptographicHash::hash(image, QCryptographicHash::Sha256));
    return image;
}

QByteArray make_bootloader_image(qsizetype size, std::uint32_t seed)
{
    return two_segment_image(size, BOOTLOADER_IRAM, {BOOTLOADER_DRAM, bootloader_description()},
                             BOOTLOADER_IRAM, seed);
}

QByteArray make_app_image(qsizetype size, const QString &version, std::uint32_t seed)
{
    return two_segment_image(size, APP_IROM, {APP_DROM, app_description(version)}, APP_IROM, seed);
}

QList<PartitionRow> standard_partitions()
{
    // Offsets and sizes must not overlap: nvs ends at 0xF000, where otadata starts. The gap after
    // phy_init, from 0x12000 to 0x20000, keeps ota_0 on the 64 KB boundary app partitions need.
    // ota_1 ends at 0x3E0000, inside 4 MB.
    return {
        {QStringLiteral("nvs"), 1, 0x02, 0x9000, 0x6000},
        {QStringLiteral("otadata"), 1, 0x00, 0xF000, 0x2000},
        {QStringLiteral("phy_init"), 1, 0x01, 0x11000, 0x1000},
        {QStringLiteral("ota_0"), 0, 0x10, 0x20000, 0x1E0000},
        {QStringLiteral("ota_1"), 0, 0x11, 0x200000, 0x1E0000},
    };
}

QByteArray make_partition_table(const QList<PartitionRow> &rows, bool with_md5)
{
    QByteArray table;
    for (const PartitionRow &row : rows)
        table.append(partition_entry(row));
    if (with_md5) {
        // Taken before the marker is appended, so it covers the rows alone.
        const QByteArray md5 = QCryptographicHash::hash(table, QCryptographicHash::Md5);
        table.append("\xEB\xEB", 2);
        table.append(QByteArray(14, '\xFF'));
        table.append(md5);
    }
    // At least one blank entry always ends the table. Five rows and the MD5 entry take 192 bytes,
    // leaving 2,880 to fill; with more than 94 rows plus MD5 the table grows past 3,072 bytes.
    table.append(QByteArray(
        std::max<qsizetype>(PARTITION_ENTRY_SIZE, PARTITION_TABLE_SIZE - table.size()), '\xFF'));
    return table;
}

QMap<QString, QByteArray> make_release_images(const ReleaseImageSpec &spec)
{
    // The application uses the next seed so that its random segment does not repeat the
    // bootloader's. The partition table depends on neither version nor seed.
    return {
        {QStringLiteral("bootloader"), make_bootloader_image(spec.bootloader_size, spec.seed)},
        {QStringLiteral("partitions"), make_partition_table(standard_partitions())},
        {QStringLiteral("firmware"),
         make_app_image(spec.firmware_size, spec.version, spec.seed + 1)},
    };
}

// Hashes each whole file, including any digest appended inside it, so the result differs from that
// embedded digest.
QJsonObject sha256_member(const QMap<QString, QByteArray> &images)
{
    QJsonObject member;
    for (auto image = images.cbegin(); image != images.cend(); ++image) {
        member.insert(
            image.key(),
            QString::fromLatin1(
                QCryptographicHash::hash(image.value(), QCryptographicHash::Sha256).toHex()));
    }
    return member;
}
