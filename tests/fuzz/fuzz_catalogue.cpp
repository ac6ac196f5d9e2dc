// Catalogue documents as the store might send them, through to what the version menu shows:
// whatever the bytes, the menu gets every record in order or none, and each label carries the
// record's version as the catalogue wrote it.

#include "core/release_record.h"
#include "fuzz_expect.h"
#include "store/release_catalogue.h"

#include <QJsonArray>
#include <QJsonParseError>

#include <algorithm>

namespace {

bool is_array_of_objects(const QJsonDocument &document)
{
    const QJsonArray array = document.array();
    return document.isArray() && !array.isEmpty() &&
           std::all_of(array.begin(), array.end(),
                       [](const QJsonValue &element) { return element.isObject(); });
}

// A number reads back as the same number; anything else keeps its own text.
bool reads_as_written(const QJsonValue &written, const QString &read)
{
    if (written.isDouble()) {
        bool ok = false;
        const double number = read.toDouble(&ok);
        return ok && number == written.toDouble();
    }
    return !written.isString() || read == written.toString();
}

void check_record(const QJsonObject &record, const QString &input)
{
    const std::optional<QString> version = release_version(record);
    expect(version.has_value() == record.contains(QLatin1String("version")),
           "a record has a version exactly when it has the member", input);
    if (version) {
        expect(reads_as_written(record.value(QLatin1String("version")), *version),
               "the version reads as the catalogue wrote it", input);
    }

    const QString channel = record.value(QLatin1String("channel")).toString();
    const bool names_channel = !channel.isEmpty() && channel != QLatin1String("stable");
    const QString shown_version = u'v' + version.value_or(QStringLiteral("?"));
    expect(
        release_catalogue::_version_label(record) ==
            (names_channel ? QStringLiteral("%1 (%2)").arg(shown_version, channel) : shown_version),
        "the label is the version, with the channel unless it is the stable one", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(body, &error);
    // What the store client passes on: a document only when the body parsed.
    const std::optional<QJsonDocument> catalogue =
        error.error == QJsonParseError::NoError ? std::optional(parsed) : std::nullopt;
    const QString input = QString::fromUtf8(body);

    const std::optional<QList<QJsonObject>> records = release_catalogue::usable_records(catalogue);
    expect(records.has_value() == (catalogue && is_array_of_objects(*catalogue)),
           "a catalogue is usable exactly when it is a non-empty array of objects", input);
    if (!records)
        return 0;

    const QJsonArray array = catalogue->array();
    expect(records->size() == array.size(), "every record reaches the menu", input);
    // The first record is the one offered first, as the latest release.
    for (qsizetype index = 0; index < records->size(); ++index) {
        expect(records->at(index) == array.at(index).toObject(), "records keep catalogue order",
               input);
        check_record(records->at(index), input);
    }
    return 0;
}
