/*
 * Converts the version through QVariant, so that a number and a string both come out as text.
 */
#include "core/release_record.h"

#include <QJsonValue>
#include <QVariant>

std::optional<QString> release_version(const QJsonObject &release)
{
    const QJsonValue version = release.value(QLatin1String("version"));
    // Only an absent member counts as none; a JSON null gives an empty text.
    if (version.isUndefined())
        return std::nullopt;
    return version.toVariant().toString();
}
