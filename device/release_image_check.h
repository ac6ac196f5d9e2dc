#pragma once

#include "store/release_digests.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>

// Checks a downloaded release before anything touches the board: a recover erases the whole
// chip first, so a release the tool would refuse to write (or that would not boot) must be
// turned away before then. Formats as ESP-IDF documents them ("App Image Format", "Bootloader
// image format", "Partition Tables").
//
// The readers take bytes and give either what they found or the fault, as a phrase that follows
// the image's name ("is damaged: its checksum does not match its contents").

// What an image in the ESP image format says about itself.
struct EspImageFacts {
    std::uint16_t chip_id = 0;
    bool sha256_appended = false;
};

// An image for another chip is read no further than its header: the chip is what is wrong with
// it, whatever else may be.
std::variant<EspImageFacts, QString> read_esp_image(QByteArrayView bytes);

struct Partition {
    QString label;
    std::uint8_t type = 0;
    std::uint8_t subtype = 0;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

struct PartitionTableFacts {
    QList<Partition> partitions;
    bool has_md5 = false;
};

// Also holds the table to the layout the program writes into: OTA data at 0xF000 of 0x2000
// bytes, an app partition at 0x20000, no two partitions overlapping.
std::variant<PartitionTableFacts, QString> read_partition_table(QByteArrayView bytes);

// "ESP32-S3" for an image chip id, "chip id 99" for one nobody knows.
QString chip_name(std::uint16_t chip_id);

// One downloaded image: its bytes, and the SHA-256 taken while it was downloaded.
struct DownloadedImage {
    QByteArray bytes;
    QByteArray sha256;
};

// Checks the release's three images (by image key) against each other and against the digests
// its record promises. Gives one log line per image in release order, or the user's message for
// the first fault found.
std::variant<QStringList, QString>
check_release_images(const QMap<QString, DownloadedImage> &images, const QJsonObject &release);

// The operation's step, also run on its own after a single download: reads the downloaded files
// (image key -> local path) and checks them with the digests taken while downloading. Returns the
// log lines; throws UserFacingError.
QStringList check_downloaded_release(const QMap<QString, QString> &files,
                                     const ImageDigests &streamed_digests,
                                     const QJsonObject &release);
