/*
 * Shows a station's run on a text stream, either as a block redrawn in place on a terminal or as
 * successive plain or JSON lines. On a terminal the callbacks only change the kept state and mark
 * it dirty, and refresh() does the drawing. The streaming form writes as each callback arrives,
 * passes board steps and the release's state to an ordinary run's output, and uses refresh() only
 * to notice changed counts. Both share the helpers that word the text lines.
 */
#include "cli/station_output.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QTime>

#include <tuple>

namespace {

// Cuts off fractions of a second: 3725.9 gives 1:02:05. The text holds still between whole
// seconds, which lets the terminal's refresh() skip redraws.
QString elapsed_text(double seconds)
{
    return QTime(0, 0).addSecs(static_cast<int>(seconds)).toString(QStringLiteral("H:mm:ss"));
}

QString totals_line(const StationTotals &totals)
{
    //: The station's status line: boards written, failed and being written, the time it has
    //: been running (H:MM:SS) and the boards it finishes in an hour.
    return QCoreApplication::translate("StationOutput",
                                       "%1 written, %2 failed, %3 in progress; running for %4, "
                                       "%5 boards an hour")
        .arg(totals.written)
        .arg(totals.failed)
        .arg(totals.in_progress)
        .arg(elapsed_text(totals.elapsed_seconds))
        .arg(boards_per_hour(totals), 0, 'f', 0);
}

QString mac_or_dash(const QString &mac)
{
    return mac.isEmpty() ? QStringLiteral("-") : mac;
}

// Time (on the operator's clock), port, MAC, result, seconds, message.
QString permanent_line(const FinishedBoard &board)
{
    // The message goes in last: put in earlier, a %5 inside it would be replaced by the seconds.
    // simplified() turns its line breaks into spaces, so a board takes one line.
    return QStringLiteral("%1  %2  %3  %4  %5 s  %6")
        .arg(board.finished.toLocalTime().toString(QStringLiteral("HH:mm:ss")), board.row.port,
             mac_or_dash(board.row.mac), result_label(board.row.result))
        .arg(board.row.seconds, 0, 'f', 1)
        .arg(board.row.message.simplified());
}

QString start_line(const QString &release_label, const QString &mode)
{
    //: %1 is the command's name (flash or recover), %2 the release.
    return QCoreApplication::translate("StationOutput",
                                       "Station: %1 of %2 on every board plugged in. Ctrl+C "
                                       "stops taking new boards.")
        .arg(mode, release_label);
}

QString stopping_line()
{
    return QCoreApplication::translate("StationOutput",
                                       "Stopping: no new boards; the boards in progress "
                                       "finish. Ctrl+C again interrupts them.");
}

QString plugged_line(const QString &port, const QString &serial_number)
{
    if (serial_number.isEmpty())
        //: A board was plugged in on the port %1.
        return QCoreApplication::translate("StationOutput", "%1: plugged in").arg(port);
    //: A board was plugged in on the port %1; %2 is its serial number.
    return QCoreApplication::translate("StationOutput", "%1: plugged in (%2)")
        .arg(port, serial_number);
}

// From top to bottom the block holds the heading with the release's state, a line per board at
// work and the totals. Between redraws the cursor rests on the line below it.
class TerminalStationOutput : public StationOutput {
public:
    TerminalStationOutput(QTextStream &out, int columns)
        : out(out)
        , columns(columns)
    {
    }

    void start(const QString &release_label, const QString &mode) override
    {
        heading = start_line(release_label, mode);
        release_text = QCoreApplication::translate("ProgressOutput", "starting");
        dirty = true;
    }

    void release_status(const QString &text) override
    {
        release_text = text;
        dirty = true;
    }

    void board_plugged(const QString &port, const QString &serial_number) override
    {
        // The serial number fills the MAC column until an event brings a MAC; when both are empty,
        // a dash is shown.
        live.append({port, serial_number,
                     QCoreApplication::translate("ProgressOutput", "waiting for the download"), 0});
        dirty = true;
    }

    void board_event(const BoardEvent &event) override
    {
        for (LiveBoard &board : live) {
            if (board.port != event.port)
                continue;
            if (!event.mac.isEmpty())
                board.mac = event.mac;
            board.step = event.step;
            board.percent = event.percent;
            dirty = true;
        }
    }

    void board_finished(const FinishedBoard &finished) override
    {
        // Matching by port counts on a port having one live board at a time. The live line goes
        // and the permanent one is queued together, so the board changes places in a single
        // redraw.
        live.removeIf([&](const LiveBoard &board) { return board.port == finished.row.port; });
        permanent.append(permanent_line(finished));
        dirty = true;
    }

    void winding_down(const StationTotals &) override
    {
        heading = stopping_line();
        dirty = true;
    }

    void refresh(const StationTotals &totals) override
    {
        const QString status = totals_line(totals);
        // The totals contain the running time, so the block is still redrawn about once a second
        // when no board reports anything.
        if (!dirty && status == drawn_status)
            return;
        dirty = false;
        drawn_status = status;
        // Back to the first live line drawn last time; the finished boards' lines take its
        // place and stay, the live lines follow anew, and whatever is left below is cleared.
        if (drawn_lines > 0)
            out << QStringLiteral("\x1b[%1A").arg(drawn_lines);
        for (const QString &line : std::as_const(permanent))
            draw(line);
        // These lines now stand above the next redraw's starting point; kept in the list, they
        // would be printed again.
        permanent.clear();
        draw(QStringLiteral("%1 %2").arg(heading, release_text));
        for (const LiveBoard &board : std::as_const(live)) {
            draw(QStringLiteral("  %1  %2  %3 %  %4")
                     .arg(board.port, mac_or_dash(board.mac))
                     .arg(board.percent, 3)
                     .arg(board.step));
        }
        draw(status);
        out << "\x1b[J";
        // Counts the live boards plus the heading and the totals: three boards make 5 lines, so
        // the next redraw moves up 5. Permanent lines are left out, or that redraw would overwrite
        // them.
        drawn_lines = static_cast<int>(live.size()) + 2;
        out.flush();
    }

    void summary(const QList<SummaryRow> &rows, const StationTotals &totals, int) override
    {
        // Draws what finished since the last refresh(), as when the run is interrupted. The table
        // then moves the cursor by lines that drawn_lines does not count, so no refresh() may
        // follow.
        refresh(totals);
        out << '\n' << summary_table(rows);
        out.flush();
    }

private:
    struct LiveBoard {
        QString port;
        QString mac;
        QString step;
        int percent = 0;
    };

    // A line wider than the terminal would wrap, and the redraw would then miss its start.
    void draw(const QString &text)
    {
        // With 80 columns, 79 characters pass whole, while 80 or more are cut to 78 plus the
        // ellipsis. A width of 0 (unknown) or 1 turns cutting off.
        const bool too_wide = columns > 1 && text.size() >= columns;
        out << "\r\x1b[2K" << (too_wide ? text.left(columns - 2) + QChar(0x2026) : text) << '\n';
    }

    QTextStream &out;
    const int columns;
    QString heading;
    QString release_text;
    QList<LiveBoard> live;
    QStringList permanent;
    QString drawn_status;
    int drawn_lines = 0;
    bool dirty = false;
};

// Lines for logs and pipes, and JSON for machines: the boards' steps as an ordinary run
// shows them, and the station's own lines around them.
class StreamStationOutput : public StationOutput {
public:
    // The inner output writes to the same stream. It is not told of the start or of finished
    // boards, for which this class writes its own lines.
    StreamStationOutput(OutputStyle style, QTextStream &out)
        : json(style == OutputStyle::Json)
        , out(out)
        , boards(make_progress_output(style, out))
    {
    }

    void start(const QString &release_label, const QString &mode) override
    {
        if (json)
            write({{"event", "station"}, {"mode", mode}, {"release", release_label}});
        else
            line(start_line(release_label, mode));
    }

    void release_status(const QString &text) override { boards->release_status(text); }

    void board_plugged(const QString &port, const QString &serial_number) override
    {
        if (json)
            write({{"event", "board"}, {"port", port}, {"serial_number", serial_number}});
        else
            line(plugged_line(port, serial_number));
    }

    void board_event(const BoardEvent &event) override { boards->board_event(event); }

    void board_finished(const FinishedBoard &board) override
    {
        if (!json) {
            line(permanent_line(board));
            return;
        }
        // Both times are in UTC, while the text line shows local time. The message keeps its line
        // breaks, as JSON escapes them and the object still takes one line.
        write({{"event", "done"},
               {"port", board.row.port},
               {"mac", board.row.mac},
               {"chip", board.chip},
               {"result", result_text(board.row.result)},
               {"success", board.row.result == SummaryRow::Result::Succeeded},
               {"message", board.row.message},
               {"start", start_text(board.row.start)},
               {"heard_version", board.row.heard_version},
               {"seconds", board.row.seconds},
               {"started", board.started.toUTC().toString(Qt::ISODate)},
               {"finished", board.finished.toUTC().toString(Qt::ISODate)}});
    }

    void winding_down(const StationTotals &totals) override
    {
        if (json)
            write({{"event", "stopping"}});
        else
            line(stopping_line());
        show_totals(totals);
    }

    // The totals whenever a board comes or goes, not on every tick.
    void refresh(const StationTotals &totals) override
    {
        // Running time and rate are left out, as they change by themselves. The first board
        // plugged in turns 0, 0, 0 into 0, 0, 1 and prints; its success gives 1, 0, 0 and prints
        // again.
        const auto counts = std::make_tuple(totals.written, totals.failed, totals.in_progress);
        if (counts == shown_counts)
            return;
        shown_counts = counts;
        show_totals(totals);
    }

    void summary(const QList<SummaryRow> &rows, const StationTotals &totals,
                 int exit_status) override
    {
        show_totals(totals);
        boards->summary(rows, exit_status);
    }

private:
    void show_totals(const StationTotals &totals)
    {
        if (!json) {
            line(totals_line(totals));
            return;
        }
        write({{"event", "totals"},
               {"written", totals.written},
               {"failed", totals.failed},
               {"in_progress", totals.in_progress},
               {"elapsed_seconds", totals.elapsed_seconds},
               {"boards_per_hour", boards_per_hour(totals)}});
    }

    void line(const QString &text)
    {
        out << text << '\n';
        // Flushed per line, so that a reader at the other end of a pipe need not wait for a buffer
        // to fill.
        out.flush();
    }

    void write(const QJsonObject &object)
    {
        out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
        out.flush();
    }

    const bool json;
    QTextStream &out;
    std::unique_ptr<ProgressOutput> boards;
    std::tuple<int, int, int> shown_counts{0, 0, 0};
};

} // namespace

// Failed boards count too, those in progress do not: 18 written and 2 failed in 1800 seconds make
// 40. With no time elapsed the rate is 0, which avoids dividing by zero.
double boards_per_hour(const StationTotals &totals)
{
    if (totals.elapsed_seconds <= 0.0)
        return 0.0;
    return (totals.written + totals.failed) * 3600.0 / totals.elapsed_seconds;
}

// The output keeps a reference to `out`, which must outlive it. `columns` matters only to the
// terminal form.
std::unique_ptr<StationOutput> make_station_output(OutputStyle style, QTextStream &out, int columns)
{
    if (style == OutputStyle::Terminal)
        return std::make_unique<TerminalStationOutput>(out, columns);
    return std::make_unique<StreamStationOutput>(style, out);
}
