#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// A release record's "version" as text, read the same way wherever it is shown or used: a
// number in the catalogue reads as it is written ("2"), and a record without the member has
// none. Callers pick their own word for "none" ("?" in a label, "Unknown" in the log).
std::optional<QString> release_version(const QJsonObject &release);
