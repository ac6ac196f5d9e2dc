#pragma once

#include "cli/summary_table.h"

#include <QDateTime>
#include <QFile>
#include <QJsonObject>
#include <QString>

#include <optional>

// One finished board, as the record keeps it.
struct RecordEntry {
    QDateTime started;
    QDateTime finished;
    QString station; // the host name
    QString port;
    QString mac; // the USB serial number, else the base MAC the flashing tool read
    QString chip;
    QString version;
    QString channel;
    QString mode;
    QString result; // "OK", "FAILED", "INTERRUPTED"
    QString message;
    QString verdict; // the start check's, where there is one
    // The version the board ran before its write, with --read-first (empty when none was heard).
    std::optional<QString> previous_version{};
    double seconds = 0.0;
};

// What a finished board's record holds besides its summary row.
struct RecordDetails {
    QDateTime started;
    QDateTime finished;
    QString chip;
    QJsonObject release;
    QString mode;
    std::optional<QString> previous_version{};
};

// The entry for a board, on this station.
RecordEntry record_entry(const SummaryRow &row, const RecordDetails &details);

enum class RecordFormat { Csv, JsonLines };

// CSV when the file's name ends in ".csv", JSON Lines otherwise.
RecordFormat record_format(const QString &path);

// The CSV heading, and an entry as one line of its file, each ending in a line break. Each of
// an entry's fields is quoted, and text that a spreadsheet would run as a formula, at the start
// of a field or after a ";" or a tab in it, gets a "'" that keeps it text; a message of several
// lines is put on one in CSV (JSON keeps it, escaped).
QByteArray csv_heading(bool previous_version = false);
QByteArray record_line(const RecordEntry &entry, RecordFormat format);

// The file that keeps a line per finished board for as long as the program runs, for whoever
// must later know which board got which release, and when.
class BoardRecord {
public:
    // Opens `path` for appending, making it if needed (a new CSV file gets its heading, with the
    // previous_version column when asked). Throws UserFacingError when it cannot be written.
    void open(const QString &path, bool previous_version = false);
    bool is_open() const { return file.isOpen(); }

    // Appends the entry as one write of a whole line and waits until it is on the disk, so that
    // a crash or a power cut never leaves half a line. Throws UserFacingError when it failed.
    void append(const RecordEntry &entry);

private:
    void write_durably(const QByteArray &bytes);

    QFile file;
    RecordFormat format = RecordFormat::JsonLines;
};
