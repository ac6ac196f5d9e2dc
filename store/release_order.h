#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringView>

#include <compare>

// Orders two versions as releases are ordered: a leading "v" does not count, the dot-separated
// parts compare as numbers (1.10 after 1.9; a missing part counts as 0, so 1.5 is 1.5.0), a
// pre-release comes before its release (1.5.0-beta.1 before 1.5.0) and pre-releases compare by
// their dot-separated identifiers, numbers before words. Build metadata after "+" does not
// count. A part that is not a number compares as text, after every number.
std::weak_ordering compare_versions(QStringView left, QStringView right);

// Where a board's running version stands against the catalogue.
struct CatalogueStanding {
    enum class Kind {
        // The running version is the catalogue's newest.
        Newest,
        // The catalogue has the running version and a newer one.
        Older,
        // No release in the catalogue has the running version.
        NotInCatalogue,
    };
    Kind kind = Kind::NotInCatalogue;
    QString running;
    // The menu label of the newest release ("v1.5.0 (beta)") when it is newer than the running
    // version; empty otherwise.
    QString newer_label;
    // The newest release's version, for Newest.
    QString newest_version;

    bool operator==(const CatalogueStanding &) const = default;
};

// Compares `running`, the version a board named, with the releases of a catalogue (any order).
// Of several releases with the newest version, the first in the catalogue is named.
CatalogueStanding catalogue_standing(const QString &running, const QList<QJsonObject> &releases);
