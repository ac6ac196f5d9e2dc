#pragma once

#include <QString>

// The directory that holds the program's own files: .env, kestova_theme.json and resources/.
// This is the one place that knows where that is.
QString get_base_path();

// A file under the base directory's "resources" folder; it need not exist.
QString get_resource_path(const QString &filename);
