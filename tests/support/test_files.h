#pragma once

#include <QByteArray>
#include <QString>

// Writes `content` to a new or emptied file; false when it could not be written whole.
bool write_file(const QString &path, const QByteArray &content);

// A file of the tests' data, by its path under tests/data; ends the test program when missing.
QByteArray test_data(const QString &path);

// A start-up as a board's console sends it (lines ended by "\r\n", ESP-IDF's colour codes around
// its log lines), from the transcripts in the tests' data; ends the test program when missing.
QByteArray start_up_transcript(const QString &name);
