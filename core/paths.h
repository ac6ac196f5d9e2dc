#pragma once

#include <QString>

// The directory that holds the program's own files: .env, kestova_theme.json and resources/.
// This is the one place that knows where that is.
QString get_base_path();

// The base directory of a program whose executable lies in `program_dir`: that directory itself,
// except inside a macOS app bundle, whose files live in Contents/Resources beside Contents/MacOS.
QString base_path_of_program_dir(const QString &program_dir);

// A file under the base directory's "resources" folder; it need not exist.
QString get_resource_path(const QString &filename);
