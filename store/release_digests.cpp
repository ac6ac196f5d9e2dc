/*
 * Reads the SHA-256 values a release record carries for its images and turns them into raw bytes
 * by image key. promised_digests accepts a partial list, and missing_digests_fault builds on it to
 * demand one for each entry of FILES. Problems come back as translated text for the user, not as
 * exceptions.
 */
#include "store/release_digests.h"

#include "core/release_files.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

std::variant<ImageDigests, QString> promised_digests(const QJsonObject &release)
{
    const QJsonValue member = release.value(QLatin1String("sha256"));
    // An explicit null is not undefined, so "sha256": null goes on to the object check and is
    // refused.
    if (member.isUndefined())
        return ImageDigests{};
    //: %1 says what is wrong with the list.
    const QString unusable = QCoreApplication::translate(
        "ReleaseDigests", "The catalogue's SHA-256 list for this release is unusable (%1), so its "
                          "images cannot be trusted. Choose another release, or tell the maker "
                          "about this one.");
    if (!member.isObject())
        return unusable.arg(
            QCoreApplication::translate("ReleaseDigests", "not a list of image hashes"));

    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    const QJsonObject hashes = member.toObject();
    ImageDigests digests;
    // Going by FILES rather than by the object's own keys means extra keys are ignored.
    for (const ReleaseFile &file : FILES) {
        const QString key(file.key);
        const QJsonValue value = hashes.value(key);
        if (value.isUndefined())
            continue;
        // A number or null reads as an empty string and fails the match, so it is not mistaken for
        // an absent digest.
        if (!hex.match(value.toString()).hasMatch())
            return unusable.arg(
                //: %1 is the image's name in the catalogue: bootloader, partitions or firmware.
                QCoreApplication::translate("ReleaseDigests",
                                            "the %1's is not 64 hexadecimal digits")
                    .arg(key));
        digests.insert(key, QByteArray::fromHex(value.toString().toLatin1()));
    }
    return digests;
}

std::optional<QString> missing_digests_fault(const QJsonObject &release)
{
    const auto promised = promised_digests(release);
    // Must come before the loop, since std::get below throws when the variant holds the message.
    if (const QString *fault = std::get_if<QString>(&promised))
        return *fault;
    QStringList missing;
    // Without a "sha256" member the map is empty, so each image's key ends up in the list.
    for (const ReleaseFile &file : FILES) {
        if (!std::get<ImageDigests>(promised).contains(QString(file.key)))
            missing.append(QString(file.key));
    }
    if (missing.isEmpty())
        return std::nullopt;
    //: %1 lists the images, e.g. "firmware" or "bootloader, partitions, firmware".
    return QCoreApplication::translate(
               "ReleaseDigests",
               "This release cannot be trusted: the signed catalogue gives no SHA-256 for its %1, "
               "so the download could not be tied to the maker's signature. Choose another "
               "release, or tell the maker about this one.")
        .arg(missing.join(QStringLiteral(", ")));
}
