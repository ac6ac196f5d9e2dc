#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>
#include <variant>

// SHA-256 digests (32 raw bytes) by image key.
using ImageDigests = QMap<QString, QByteArray>;

// The digests a release record promises in its optional member
//   "sha256": {"bootloader": HEX, "partitions": HEX, "firmware": HEX}
// (any subset; upper- or lower-case hex). A record without the member promises none. A member
// that is not an object, or a digest that is not 64 hex digits, gives the user's message.
std::variant<ImageDigests, QString> promised_digests(const QJsonObject &release);

// Under a signed catalogue, only its digests tie the images to the maker's signature, so every
// image needs one: nothing when the release promises all of them; otherwise the user's message
// naming the ones it lacks (or why its list is unusable).
std::optional<QString> missing_digests_fault(const QJsonObject &release);
