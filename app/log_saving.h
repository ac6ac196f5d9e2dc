#pragma once

#include <QString>

#include <functional>

class QWidget;

// Asks where to save the log, offering `suggested_path`; returns the chosen path, or an empty
// text when the user cancelled.
using LogFileChooser = std::function<QString(QWidget *parent, const QString &suggested_path)>;

// The system's save dialog.
QString choose_log_file_with_dialog(QWidget *parent, const QString &suggested_path);
