// Downloaded images as a damaged or hostile store might serve them, through the checks that run
// before any tool does: whatever the bytes, the readers never read outside them, an accepted
// image stays accepted with data after it (signature blocks), an accepted partition table holds
// the layout the program writes into, and every fault reads as a message for the user.
//
// The first byte picks the reader: ESP image, partition table, or a whole release (the rest cut
// into its three images at two points the next bytes give).

#include "device/release_image_check.h"
#include "fuzz_expect.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {

QString describe(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toHex());
}

bool is_fault_phrase(const QString &fault)
{
    return fault.startsWith(QLatin1String("is ")) || fault.startsWith(QLatin1String("has "));
}

void check_esp_image(QByteArrayView bytes)
{
    const auto read = read_esp_image(bytes);
    if (const QString *fault = std::get_if<QString>(&read)) {
        expect(is_fault_phrase(*fault), "a fault is a phrase about the image", describe(bytes));
        return;
    }
    expect(bytes.size() >= 24 && static_cast<std::uint8_t>(bytes[0]) == 0xE9,
           "an accepted image has the magic and a whole header", describe(bytes));
    QByteArray with_tail = bytes.toByteArray();
    with_tail.append(QByteArray(64, '\xA5'));
    const auto again = read_esp_image(with_tail);
    expect(again.index() == 0 &&
               std::get<EspImageFacts>(again).chip_id == std::get<EspImageFacts>(read).chip_id,
           "data after an accepted image changes nothing", describe(bytes));
}

void check_partition_table(QByteArrayView bytes)
{
    const auto read = read_partition_table(bytes);
    if (const QString *fault = std::get_if<QString>(&read)) {
        expect(is_fault_phrase(*fault), "a fault is a phrase about the table", describe(bytes));
        return;
    }
    QList<Partition> partitions = std::get<PartitionTableFacts>(read).partitions;
    std::sort(partitions.begin(), partitions.end(),
              [](const Partition &a, const Partition &b) { return a.offset < b.offset; });
    for (qsizetype i = 1; i < partitions.size(); ++i) {
        expect(quint64(partitions[i - 1].offset) + partitions[i - 1].size <= partitions[i].offset,
               "accepted partitions never overlap", describe(bytes));
    }
    expect(std::any_of(partitions.begin(), partitions.end(),
                       [](const Partition &p) {
                           return p.type == 1 && p.subtype == 0 && p.offset == 0xF000 &&
                                  p.size == 0x2000;
                       }),
           "an accepted table has the OTA data where the program writes it", describe(bytes));
    expect(std::any_of(partitions.begin(), partitions.end(),
                       [](const Partition &p) { return p.type == 0 && p.offset == 0x20000; }),
           "an accepted table has an app partition at 0x20000", describe(bytes));
}

void check_release(QByteArrayView bytes)
{
    if (bytes.size() < 2)
        return;
    const qsizetype first =
        std::min<qsizetype>(static_cast<std::uint8_t>(bytes[0]) * 16, bytes.size() - 2);
    const qsizetype second =
        std::min<qsizetype>(static_cast<std::uint8_t>(bytes[1]) * 64, bytes.size() - 2 - first);
    const QByteArrayView rest = bytes.sliced(2);
    const QByteArray parts[] = {rest.first(first).toByteArray(),
                                rest.sliced(first, second).toByteArray(),
                                rest.sliced(first + second).toByteArray()};
    QMap<QString, DownloadedImage> images;
    const char *const keys[] = {"bootloader", "partitions", "firmware"};
    for (int i = 0; i < 3; ++i) {
        images.insert(QLatin1String(keys[i]),
                      {parts[i], QCryptographicHash::hash(parts[i], QCryptographicHash::Sha256)});
    }
    const auto checked = check_release_images(images, QJsonObject());
    if (const QString *fault = std::get_if<QString>(&checked)) {
        expect(fault->startsWith(QLatin1String("The ")) &&
                   fault->endsWith(QLatin1String("tell the maker about this one.")),
               "a fault names the image and says what to do", describe(bytes));
        return;
    }
    expect(std::get<QStringList>(checked).size() == 3, "a passing release has a line per image",
           describe(bytes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 1,
                               static_cast<qsizetype>(size - 1));
    switch (data[0] % 3) {
    case 0:
        check_esp_image(bytes);
        break;
    case 1:
        check_partition_table(bytes);
        break;
    default:
        check_release(bytes);
        break;
    }
    return 0;
}
