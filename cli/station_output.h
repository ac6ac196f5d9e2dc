#pragma once

#include "cli/board_progress.h"
#include "cli/progress_output.h"
#include "cli/summary_table.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class QTextStream;

// How a station is doing since it started.
struct StationTotals {
    int written = 0;
    int failed = 0;
    int in_progress = 0;
    double elapsed_seconds = 0.0;
};

// Finished boards (written or failed) per hour of the station's time so far.
double boards_per_hour(const StationTotals &totals);

// A board that finished, for its permanent line.
struct FinishedBoard {
    QDateTime started;
    QDateTime finished;
    SummaryRow row;
    QString chip;
};

// How a station shows its boards on standard output.
class StationOutput {
public:
    virtual ~StationOutput() = default;

    virtual void start(const QString &release_label, const QString &mode) = 0;
    virtual void release_status(const QString &text) = 0;
    // A board was plugged in; `serial_number` is empty when the port reports none.
    virtual void board_plugged(const QString &port, const QString &serial_number) = 0;
    // A board's step or percentage; `event.mac` once the board's MAC address is known.
    virtual void board_event(const BoardEvent &event) = 0;
    virtual void board_finished(const FinishedBoard &board) = 0;
    // The user stopped the station: no new boards, the ones in progress finish.
    virtual void winding_down(const StationTotals &totals) = 0;
    // Called after each batch of changes, with the totals now.
    virtual void refresh(const StationTotals &totals) = 0;
    virtual void summary(const QList<SummaryRow> &rows, const StationTotals &totals,
                         int exit_status) = 0;
};

// `columns`: the terminal's width (0: unknown), for the lines drawn in place.
std::unique_ptr<StationOutput> make_station_output(OutputStyle style, QTextStream &out,
                                                   int columns = 0);
