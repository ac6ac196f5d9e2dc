#pragma once

#include "cli/board_logs.h"
#include "cli/board_progress.h"
#include "cli/plugged_board.h"
#include "cli/release_download.h"
#include "cli/station_output.h"
#include "cli/summary_table.h"
#include "core/message_queue.h"
#include "device/chip_facts.h"
#include "device/port_enumeration.h"
#include "device/start_check.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonObject>

#include <list>
#include <memory>
#include <optional>

class BoardRecord;
class QTextStream;
class ReleaseManager;

// What a station writes, and where it finds the boards.
struct StationSetup {
    std::shared_ptr<const ReleaseManager> manager;
    QString mode;
    QJsonObject release;
    // Where each board's full tool output goes, a file per board; nowhere when empty.
    QString log_dir;
    // Watched for ports coming and going.
    QString device_directory;
    PluggedBoardSource plugged_boards;
    // Where an operation looks for its board again after the tool restarted it.
    PortSource ports;
    // How each board's start-up is listened to after its write; not at all when empty.
    std::optional<StartCheckSettings> start_check{};
    // How each board's running version is read before its write; not at all when empty.
    std::optional<StartCheckSettings> read_first{};
};

// A production line's station: downloads the release once, then writes every board as soon as
// it is plugged in, many at once, each on its own thread with its own tool child, until the user
// stops it. A board is written once per plug-in, one plug-in per port: a board that reports a
// serial number is followed by it, so its own restarts are not a new board, and once finished it
// is written again only after it has been gone for longer than its restart takes; one that
// reports none is a new board whenever its port comes back. Ports that report one serial number
// at the same time are refused, as boards that cannot be told apart.
class Station {
public:
    // `record`, when open, gets a line per board as it finishes; `err` hears what went wrong
    // besides the boards.
    Station(StationSetup setup, StationOutput &output, BoardRecord &record, QTextStream &err);

    // Runs until the station has been wound down and its boards have finished, shows the
    // summary and returns the exit status: EXIT_SUCCEEDED when every board written succeeded.
    int run();

    // The user's first Ctrl+C: no new boards, the ones in progress finish. False when the
    // station was already winding down, and the interruption must end it.
    bool wind_down();

    // The second: takes in what has finished, ends every tool child, records the boards still
    // at work as interrupted and shows the summary. The program ends right after.
    void interrupt();

private:
    // One board from its plug-in until it has been gone for good.
    struct PlugIn {
        QString port;
        QString serial_number;
        std::shared_ptr<MessageQueue> queue = std::make_shared<MessageQueue>();
        std::optional<BoardProgress> progress;
        ChipFactsReader chip;
        BoardLogs log;
        QDateTime started;
        QElapsedTimer clock;
        bool writing = false;
        bool finished = false;
        // On the station's clock, since when the board has been missing; unset while it is
        // plugged in.
        std::optional<qint64> gone_since;
        // With --read-first, the version the board named before its write.
        QString previous_version;

        QString mac() const { return serial_number.isEmpty() ? chip.facts().mac : serial_number; }
    };

    void look();
    void forget_boards_gone(const QList<BoardIdentity> &plugged, qint64 now);
    QList<const PlugIn *> plug_ins_of(const QList<BoardIdentity> &plugged) const;
    static QStringList ports_sharing_serial_number(const QList<BoardIdentity> &plugged,
                                                   const BoardIdentity &board);
    PlugIn &add_plug_in(const BoardIdentity &board);
    void plug_in(const BoardIdentity &board);
    void refuse(const BoardIdentity &board, const QStringList &sharing);
    void drain();
    void drain_download();
    void start_writing(PlugIn &plug_in);
    void drain_plug_in(PlugIn &plug_in);
    void finish(PlugIn &plug_in, SummaryRow::Result result, const QString &message,
                StartVerdict start = StartVerdict::NotChecked, const QString &heard_version = {});
    bool any_unfinished() const;
    StationTotals totals() const;

    StationSetup setup;
    StationOutput &output;
    BoardRecord &record;
    QTextStream &err;

    std::list<PlugIn> plug_ins;
    QList<SummaryRow> rows;
    bool winding = false;
    bool failed_beyond_boards = false;

    ReleaseDownload download;
    bool release_result_taken = false;
    // The download's log, which heads each board's log.
    QString release_log;
    std::optional<PreparedRelease> prepared;
    std::weak_ptr<const QTemporaryDir> release_directory;

    QElapsedTimer clock;
    QEventLoop loop;
};
