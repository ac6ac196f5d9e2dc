#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <variant>

// SHA-256 digests (32 raw bytes) by image key.
using ImageDigests = QMap<QString, QByteArray>;

// The digests a release record promises in its optional member
//   "sha256": {"bootloader": HEX, "partitions": HEX, "firmware": HEX}
// (any subset; upper- or lower-case hex). A record without the member promises none. A member
// that is not an object, or a digest that is not 64 hex digits, gives the user's message.
std::variant<ImageDigests, QString> promised_digests(const QJsonObject &release);
