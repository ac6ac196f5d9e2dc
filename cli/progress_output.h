#pragma once

#include "cli/board_progress.h"
#include "cli/summary_table.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QTextStream;

// How a run shows its progress on standard output.
class ProgressOutput {
public:
    virtual ~ProgressOutput() = default;

    // The run begins: which release, in which mode, on which ports.
    virtual void start(const QString &release_label, const QString &mode,
                       const QStringList &ports) = 0;
    // What the download of the release is doing.
    virtual void release_status(const QString &text) = 0;
    virtual void board_event(const BoardEvent &event) = 0;
    // Called after each batch of events, so an output that redraws does so once per batch.
    virtual void refresh() {}
    virtual void summary(const QList<SummaryRow> &rows, int exit_status) = 0;
};

enum class OutputStyle {
    // One line per board, updated in place.
    Terminal,
    // Lines per step and per 10 %, each with its port, for logs and pipes.
    Plain,
    // One JSON object per line and event, for machines.
    Json,
};

// Whether the lines drawn in place can be shown: on a terminal that moves the cursor as told,
// with a line per board and one for the release fitting in its `rows` (0: unknown). A line
// scrolled out of sight could not be drawn again; plain lines are shown instead.
bool live_lines_fit(bool out_is_terminal, bool draws_in_place, int rows, int board_count);

// `columns`: the terminal's width, which lines drawn in place must not exceed (0: unknown).
std::unique_ptr<ProgressOutput> make_progress_output(OutputStyle style, QTextStream &out,
                                                     int columns = 0);
