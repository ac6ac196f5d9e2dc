#pragma once

#include "core/worker_message.h"

#include <QList>
#include <QString>
#include <QStringList>

// One board's line of the summary at the end of a run.
struct SummaryRow {
    enum class Result { Succeeded, Failed, Interrupted };
    QString port;
    Result result = Result::Failed;
    QString message;
    double seconds = 0.0;
    // The board's MAC address; empty when the run never learnt it.
    QString mac;
    // What the board's start-up after the write told, and the version it named.
    StartVerdict start = StartVerdict::NotChecked;
    QString heard_version{};
};

// "OK", "FAILED", "INTERRUPTED": the result as --json gives it, the same in every language.
QString result_text(SummaryRow::Result result);

// "started", "does_not_start", "download_mode", "not_heard", "not_checked": the start-up's verdict
// as --json gives it.
QString start_text(StartVerdict start);

// The start-up's verdict as a person reads it, with the version the board named.
QString start_label(StartVerdict start, const QString &heard_version);

// The result as a person reads it, in the language chosen.
QString result_label(SummaryRow::Result result);

// The message of a board whose operation was still running when the user stopped the program.
QString interrupted_message();
// The same, for a run stopped while the release was being downloaded.
QString interrupted_before_writing_message();

// A message's paragraphs (the failure, then the advice on what to do, as the window shows them
// after a blank line), each on one line.
QStringList message_paragraphs(const QString &message);

// The rows as a table with a heading, columns aligned, one line per board; the first paragraph of
// a message stays in its row, each further one (the advice) gets a line of its own below, in the
// message's column.
QString summary_table(const QList<SummaryRow> &rows);
