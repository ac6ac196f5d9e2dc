#pragma once

#include <QList>
#include <QPair>
#include <QString>

using EnvAssignment = QPair<QString, QString>;

// The NAME=VALUE assignments of an env file, in file order. Blank lines, "#" comments and
// lines that are not assignments are skipped; "export " may precede the name; a value may be
// wrapped in single or double quotes, and an unquoted one ends at a " #" comment.
QList<EnvAssignment> parse_env_file(const QString &text);

// The assignments of the env file at `path`; none when it is missing, or when it is there but
// cannot be read, in which case `unreadable` (when given) gets the system's reason. They are not
// put into the process environment: config.h takes the program's own settings from them and
// nothing else.
QList<EnvAssignment> read_env_file(const QString &path, QString *unreadable = nullptr);
