#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

using EnvAssignment = QPair<QString, QString>;

// The NAME=VALUE assignments of an env file, in file order. Blank lines, "#" comments and
// lines that are not assignments are skipped; "export " may precede the name; a value may be
// wrapped in single or double quotes, and an unquoted one ends at a " #" comment.
QList<EnvAssignment> parse_env_file(const QString &text);

// Adds the file's assignments to the process environment. A variable that is already set
// keeps its value, so the environment always wins over the file. A missing file is fine; one
// that is there but cannot be read returns the system's reason.
std::optional<QString> load_env_file(const QString &path);
