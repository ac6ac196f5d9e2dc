/*
 * Filters a parsed catalogue down to the records whose names may go into a store address, and
 * finds records in such a list by label or version. The lookups compare with the text
 * _version_label builds, so changing its format also changes which names releases_named matches.
 * No state is kept between calls.
 */
#include "store/release_catalogue.h"

#include "core/outside_text.h"
#include "core/release_record.h"

#include <QJsonArray>

namespace release_catalogue {

QString _version_label(const QJsonObject &record)
{
    QString label = QLatin1Char('v') + release_version(record).value_or(QStringLiteral("?"));
    const QString channel = record.value(QLatin1String("channel")).toString();
    // A missing or non-string channel reads as empty and adds no suffix, just like "stable".
    if (!channel.isEmpty() && channel != QLatin1String("stable"))
        label += QStringLiteral(" (%1)").arg(channel);
    return shown_outside_text(label);
}

bool release_names_are_plain(const QJsonObject &record)
{
    const auto plain = [](const QString &name) {
        for (const QChar character : name) {
            if (character.category() == QChar::Other_Control ||
                QStringView(u"?#%\\").contains(character))
                return false;
        }
        // Whole segments are compared, so "a/../b" is refused while "a..b" passes.
        const QStringList segments = name.split(QLatin1Char('/'));
        return !segments.contains(QStringLiteral(".")) && !segments.contains(QStringLiteral(".."));
    };
    return plain(record.value(QLatin1String("path")).toString()) &&
           plain(release_version(record).value_or(QString()));
}

std::optional<QList<QJsonObject>> usable_records(const std::optional<QJsonDocument> &catalogue)
{
    if (!catalogue || !catalogue->isArray() || catalogue->array().isEmpty())
        return std::nullopt;
    QList<QJsonObject> records;
    for (const QJsonValue &element : catalogue->array()) {
        if (!element.isObject())
            return std::nullopt;
        // A record with unfit names is dropped alone, while an element that is not an object voids
        // the whole catalogue.
        if (release_names_are_plain(element.toObject()))
            records.append(element.toObject());
    }
    if (records.isEmpty())
        return std::nullopt;
    return records;
}

QJsonObject default_release(const QList<QJsonObject> &records)
{
    return records.first();
}

std::optional<QJsonObject> release_named(const QList<QJsonObject> &records, const QString &name)
{
    const QList<QJsonObject> named = releases_named(records, name);
    return named.isEmpty() ? std::nullopt : std::optional(named.first());
}

QList<QJsonObject> releases_named(const QList<QJsonObject> &records, const QString &name)
{
    // Labels go first: with 1.5.0 out on stable and beta, "v1.5.0" returns the stable record alone
    // and "1.5.0" returns both.
    for (const QJsonObject &record : records) {
        if (_version_label(record) == name)
            return {record};
    }
    QList<QJsonObject> named;
    for (const QJsonObject &record : records) {
        // An absent version equals no name, not even an empty one.
        if (release_version(record) == name)
            named.append(record);
    }
    return named;
}

} // namespace release_catalogue
