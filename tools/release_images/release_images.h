#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>

// Builds releases shaped like those the maker publishes for the kestova one (ESP32-C6): a
// bootloader and an application in the ESP image format, with the checksum and an appended
// SHA-256, and a partition table with the layout the program writes into. The segments hold
// bytes that do not compress, as real code hardly does. The tests, the demo store and the soak
// serve these, and whoever publishes a release can print its catalogue hashes with them.

// The chip id the ESP image header carries for an ESP32-C6.
inline constexpr std::uint16_t ESP32C6_IMAGE_CHIP_ID = 13;

// One segment of an ESP image: where the chip loads it, and its bytes (a multiple of 4 long).
struct EspSegment {
    std::uint32_t load_address = 0;
    QByteArray data;
};

struct EspImageParts {
    std::uint16_t chip_id = ESP32C6_IMAGE_CHIP_ID;
    std::uint32_t entry_address = 0;
    QList<EspSegment> segments;
    bool append_sha256 = true;
};

// The image: header, segments, padding with the checksum in the last byte of a 16-byte
// block, then the SHA-256 of all that when asked for.
QByteArray assemble_esp_image(const EspImageParts &parts);

// Images of exactly `size` bytes (rounded up to a multiple of 16, and at least large enough for
// the descriptions they start with), the same bytes for the same seed.
QByteArray make_bootloader_image(qsizetype size, std::uint32_t seed);
QByteArray make_app_image(qsizetype size, const QString &version, std::uint32_t seed);

// One row of a partition table.
struct PartitionRow {
    QString label;
    std::uint8_t type = 0; // 0 app, 1 data
    std::uint8_t subtype = 0;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

// nvs, otadata at 0xF000 (0x2000 bytes), phy_init, and two app slots, ota_0 at 0x20000.
QList<PartitionRow> standard_partitions();

// The table's binary form: one 32-byte entry a row, the MD5 entry when asked for, then 0xFF up
// to the table's full 3,072 bytes.
QByteArray make_partition_table(const QList<PartitionRow> &rows, bool with_md5 = true);

// What to make of one release.
struct ReleaseImageSpec {
    QString version;
    qsizetype bootloader_size = 20480;
    qsizetype firmware_size = 120000;
    std::uint32_t seed = 1;
};

// The three images by image key ("bootloader", "partitions", "firmware").
QMap<QString, QByteArray> make_release_images(const ReleaseImageSpec &spec);

// The catalogue's "sha256" member for these images: image key -> lower-case hex SHA-256.
QJsonObject sha256_member(const QMap<QString, QByteArray> &images);
