#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// What a saved log says about where it came from, above the log itself.
struct SavedLogHeader {
    QString program_version;
    // The system's name and the processor's architecture.
    QString system;
    // Nothing when no flashing tool was found.
    std::optional<QString> esptool_path;
    // Nothing when the tool has not told it (yet).
    std::optional<QString> esptool_version;
    QDateTime saved_at;
};

// The name offered for a log saved at `when`: kestova-log-2026-12-15-1030.txt.
QString default_log_file_name(const QDateTime &when);

// The file's text: the header, a rule, then the log. Each of `secrets` that is not empty is
// replaced wherever it appears, so that a saved log never carries one whatever the log held.
QString saved_log_text(const SavedLogHeader &header, const QString &log,
                       const QStringList &secrets);
