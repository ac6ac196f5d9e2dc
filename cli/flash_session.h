#pragma once

#include "cli/board_progress.h"
#include "cli/summary_table.h"
#include "core/message_queue.h"
#include "device/recovery_operation.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>

class BoardLogs;
class ProgressOutput;
class ReleaseManager;

// One release written to several boards at once: downloaded once, on a thread of its own, into
// one private folder; then one operation per board, each on its own thread with its own message
// queue and its own tool child. The calling thread only follows the queues and shows what they
// say, so a board that stalls holds up nobody else.
class FlashSession {
public:
    // Each board's start-up is listened to after its write with `start_check`, unless empty.
    FlashSession(std::shared_ptr<const ReleaseManager> manager, QString mode, QJsonObject release,
                 QStringList ports, std::optional<StartCheckSettings> start_check,
                 ProgressOutput &output, BoardLogs &logs);

    // Runs until every board has ended and nothing is left behind, shows the summary and
    // returns the exit status: EXIT_SUCCEEDED when every board succeeded, else EXIT_FAILED.
    int run();

    // For a run that the user stops: takes in what has finished, ends every tool child, removes
    // the private folders and shows the summary, the boards still at work as interrupted.
    // The caller ends the program right after, abandoning the operations' threads.
    void interrupt();

private:
    struct Board {
        QString port;
        std::shared_ptr<MessageQueue> queue;
        BoardProgress progress;
        std::optional<SummaryRow> row;
    };

    // What the download thread hands over, once.
    struct PreparedHandover {
        std::mutex mutex;
        std::optional<std::variant<PreparedRelease, worker::Done>> result;
    };

    void drain();
    void drain_release();
    void take_release_result(const std::variant<PreparedRelease, worker::Done> &result);
    void start_boards();
    void drain_board(Board &board);
    bool all_boards_ended() const;
    QList<SummaryRow> summary_rows() const;
    double seconds() const;

    std::shared_ptr<const ReleaseManager> manager;
    const QString mode;
    const QJsonObject release;
    const std::optional<StartCheckSettings> start_check;
    ProgressOutput &output;
    BoardLogs &logs;
    QList<Board> boards;

    std::shared_ptr<MessageQueue> release_queue = std::make_shared<MessageQueue>();
    std::shared_ptr<PreparedHandover> handover = std::make_shared<PreparedHandover>();
    bool release_result_taken = false;
    // The download's log, which heads each board's log.
    QString release_log;
    std::optional<PreparedRelease> prepared;
    // Gone once every board's thread has let go of the release, and with it its folder.
    std::weak_ptr<const QTemporaryDir> release_directory;

    QElapsedTimer clock;
    QEventLoop loop;
};
