#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Asks where to save the log, offering `suggested_path`; returns the chosen path, or an empty
// text when the user cancelled.
using LogFileChooser = std::function<QString(QWidget *parent, const QString &suggested_path)>;

// The system's save dialog.
QString choose_log_file_with_dialog(QWidget *parent, const QString &suggested_path);

// Writes `text` to `path` whole or not at all (a file that was there stays as it was when writing
// fails); returns the system's reason when it could not be written.
std::optional<QString> write_whole_file(const QString &path, const QByteArray &text);
