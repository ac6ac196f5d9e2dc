/*
 * Puts version strings in release order and uses that order to place a running version within a
 * catalogue. Each string is cut into release and pre-release parts, which compare pair by pair
 * until the first difference decides. One pass over the catalogue uses the same comparison both to
 * find the running version and to track the newest, so two spellings of one version match.
 */
#include "store/release_order.h"

#include "core/release_record.h"
#include "store/release_catalogue.h"

#include <algorithm>

namespace {

// An empty part, as in "1..2", is not a number, though all_of alone would accept it.
bool is_number(QStringView part)
{
    return !part.isEmpty() &&
           std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); });
}

// Numbers of any length: without their leading zeros, the longer is the larger.
std::weak_ordering compare_numbers(QStringView left, QStringView right)
{
    const auto significant = [](QStringView number) {
        // Keeps the last digit, so "000" becomes "0" and equals a missing part.
        while (number.size() > 1 && number.front() == QLatin1Char('0'))
            number = number.mid(1);
        return number;
    };
    left = significant(left);
    right = significant(right);
    if (left.size() != right.size())
        return left.size() <=> right.size();
    // With equal lengths, text order is numeric order; "007" against "10" was already settled by
    // length, 1 against 2.
    return left.compare(right) <=> 0;
}

// Numbers before words; words as text.
std::weak_ordering compare_parts(QStringView left, QStringView right)
{
    const bool left_number = is_number(left);
    const bool right_number = is_number(right);
    if (left_number && right_number)
        return compare_numbers(left, right);
    if (left_number != right_number)
        return left_number ? std::weak_ordering::less : std::weak_ordering::greater;
    return left.compare(right) <=> 0;
}

// The parts are views into the caller's string, which must outlive them.
struct VersionParts {
    QList<QStringView> release;
    QList<QStringView> pre_release;
};

VersionParts parts_of(QStringView version)
{
    version = version.trimmed();
    if (version.startsWith(QLatin1Char('v'), Qt::CaseInsensitive))
        version = version.mid(1);
    // Cut before the dash is sought, or "1.5.0+build-7" would pass for a pre-release.
    if (const qsizetype build = version.indexOf(QLatin1Char('+')); build >= 0)
        version = version.left(build);
    VersionParts parts;
    // Only the first dash divides: "1.5.0-rc-2" has the single pre-release part "rc-2".
    const qsizetype dash = version.indexOf(QLatin1Char('-'));
    if (dash >= 0) {
        parts.pre_release = version.mid(dash + 1).split(QLatin1Char('.'));
        version = version.left(dash);
    }
    parts.release = version.split(QLatin1Char('.'));
    return parts;
}

} // namespace

std::weak_ordering compare_versions(QStringView left, QStringView right)
{
    const VersionParts a = parts_of(left);
    const VersionParts b = parts_of(right);
    const qsizetype release_parts = std::max(a.release.size(), b.release.size());
    for (qsizetype at = 0; at < release_parts; ++at) {
        const QStringView zero = u"0";
        const std::weak_ordering order =
            compare_parts(at < a.release.size() ? a.release[at] : zero,
                          at < b.release.size() ? b.release[at] : zero);
        if (order != 0)
            return order;
    }
    // A release after every pre-release of it.
    if (a.pre_release.isEmpty() != b.pre_release.isEmpty())
        return a.pre_release.isEmpty() ? std::weak_ordering::greater : std::weak_ordering::less;
    for (qsizetype at = 0; at < std::min(a.pre_release.size(), b.pre_release.size()); ++at) {
        const std::weak_ordering order = compare_parts(a.pre_release[at], b.pre_release[at]);
        if (order != 0)
            return order;
    }
    // All shared parts are equal here, so the shorter list comes first: "beta" before "beta.1".
    return a.pre_release.size() <=> b.pre_release.size();
}

CatalogueStanding catalogue_standing(const QString &running, const QList<QJsonObject> &releases)
{
    CatalogueStanding standing;
    standing.running = running;
    std::optional<QJsonObject> newest;
    QString newest_version;
    bool listed = false;
    for (const QJsonObject &release : releases) {
        // A release without a version can be neither the running one nor the newest.
        const std::optional<QString> version = release_version(release);
        if (!version)
            continue;
        listed = listed || compare_versions(*version, running) == 0;
        if (!newest || compare_versions(*version, newest_version) > 0) {
            newest = release;
            newest_version = *version;
        }
    }
    // Set whether or not the running version is listed, so NotInCatalogue can carry a label too.
    if (newest && compare_versions(newest_version, running) > 0)
        standing.newer_label = release_catalogue::_version_label(*newest);
    if (!listed)
        standing.kind = CatalogueStanding::Kind::NotInCatalogue;
    else if (standing.newer_label.isEmpty()) {
        standing.kind = CatalogueStanding::Kind::Newest;
        standing.newest_version = newest_version;
    } else {
        standing.kind = CatalogueStanding::Kind::Older;
    }
    return standing;
}
