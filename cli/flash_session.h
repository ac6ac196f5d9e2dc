#pragma once

#include "cli/board_progress.h"
#include "cli/release_download.h"
#include "cli/summary_table.h"
#include "core/message_queue.h"
#include "device/chip_facts.h"
#include "device/recovery_operation.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class BoardLogs;
class BoardRecord;
class ProgressOutput;
class ReleaseManager;

// One release written to several boards at once: downloaded once, on a thread of its own, into
// one private folder; then one operation per board, each on its own thread with its own message
// queue and its own tool child. The calling thread only follows the queues and shows what they
// say, so a board that stalls holds up nobody else.
class FlashSession {
public:
    // Each board is followed by its serial number among the ports `ports` lists (device_node.h),
    // and its start-up is listened to after its write with `start_check`, unless empty; with
    // `read_first` its running version is read before (for the record's previous_version).
    // `record`, when open, gets a line per board as it finishes. A board's MAC address is its
    // serial number, else what the flashing tool reads.
    FlashSession(std::shared_ptr<const ReleaseManager> manager, QString mode, QJsonObject release,
                 const QList<BoardIdentity> &boards, PortSource ports,
                 std::optional<StartCheckSettings> start_check,
                 std::optional<StartCheckSettings> read_first, ProgressOutput &output,
                 BoardLogs &logs, BoardRecord &record);

    // Runs until every board has ended and nothing is left behind, shows the summary and
    // returns the exit status: EXIT_SUCCEEDED when every board succeeded, else EXIT_FAILED.
    int run();

    // Why a board's line could not be added to the record; empty when every line was.
    QString record_failure() const { return record_failed; }

    // For a run that the user stops: takes in what has finished, ends every tool child, removes
    // the private folders and shows the summary, the boards still at work as interrupted (and,
    // while the release is still being downloaded, as not written to at all).
    // The caller ends the program right after, abandoning the operations' threads.
    void interrupt();

private:
    struct Board {
        // Its name stays as given for the logs and the summary.
        QString port;
        BoardIdentity identity;
        std::shared_ptr<MessageQueue> queue;
        BoardProgress progress;
        ChipFactsReader chip;
        std::optional<SummaryRow> row;
        // With --read-first, the version the board named before its write.
        QString previous_version{};

        QString mac() const
        {
            return identity.serial_number.isEmpty() ? chip.facts().mac : identity.serial_number;
        }
    };

    void drain();
    void drain_release();
    void take_release_result(const std::variant<PreparedRelease, worker::Done> &result);
    void start_boards();
    void drain_board(Board &board);
    void finish(Board &board, SummaryRow::Result result, const QString &message,
                StartVerdict start = StartVerdict::NotChecked, const QString &heard_version = {});
    bool all_boards_ended() const;
    QList<SummaryRow> summary_rows() const;
    // What an interruption did to a board still at work.
    QString interruption_message() const;
    double seconds() const;

    std::shared_ptr<const ReleaseManager> manager;
    const QString mode;
    const QJsonObject release;
    const PortSource ports;
    const std::optional<StartCheckSettings> start_check;
    const std::optional<StartCheckSettings> read_first;
    ProgressOutput &output;
    BoardLogs &logs;
    BoardRecord &record;
    QList<Board> boards;

    QString record_failed;
    ReleaseDownload download;
    bool release_result_taken = false;
    // The download's log, which heads each board's log.
    QString release_log;
    std::optional<PreparedRelease> prepared;
    // Gone once every board's thread has let go of the release, and with it its folder.
    std::weak_ptr<const QTemporaryDir> release_directory;

    QDateTime started;
    QElapsedTimer clock;
    QEventLoop loop;
};
