#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Rules for the release catalogue as the version menu presents it.
namespace release_catalogue {

// "v1.4.2", or "v1.5.0 (beta)" for a release on a channel other than "stable"; "v?" when the
// record has no version.
QString _version_label(const QJsonObject &record);

// Whether a release's "path" and "version" are fit to name objects in the store, where they
// are joined into the address: no "." or ".." segment between slashes, and none of "?", "#",
// "%", "\" nor a control character, so that no record can reach another bucket or another
// route of the store. A record that lacks either is left to the download to refuse.
bool release_names_are_plain(const QJsonObject &record);

// The records of a usable catalogue (a non-empty JSON array of objects) whose names are plain,
// in catalogue order; nothing for anything else, or when no record is left.
std::optional<QList<QJsonObject>> usable_records(const std::optional<QJsonDocument> &catalogue);

// The release chosen until the user chooses another: the catalogue's first, its newest.
// `records` is never empty (see usable_records).
QJsonObject default_release(const QList<QJsonObject> &records);

// The record whose label is `name`, or failing that whose version is; nothing when none is.
std::optional<QJsonObject> release_named(const QList<QJsonObject> &records, const QString &name);

// Every record `name` may mean: the one whose label it is, or failing that every record whose
// version it is (a version may be out on several channels, "v1.5.0" and "v1.5.0 (beta)").
QList<QJsonObject> releases_named(const QList<QJsonObject> &records, const QString &name);

} // namespace release_catalogue
