/*
 * Downloads one release, then writes it to several boards in parallel, while a single timer-driven
 * loop shows what happens. Worker threads only put messages in queues; drain() empties those
 * queues on each tick, first the download's and then each board's. The download's result either
 * fails every board or starts one thread per board. A board has ended once its row is set, and the
 * loop stops when all rows are set and the release's folder is released. run() must come first,
 * since it sets the start time and clock that finish() uses.
 */
#include "cli/flash_session.h"

#include "cli/board_logs.h"
#include "cli/board_record.h"
#include "cli/command_line.h"
#include "cli/progress_output.h"
#include "core/background_thread.h"
#include "core/user_facing_error.h"
#include "device/background_work.h"
#include "device/board_info.h"
#include "store/release_catalogue.h"
#include "store/release_manager.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace {

// As often as the window drains its queue: live enough for a person, idle for the machine.
constexpr int DRAIN_INTERVAL_MS = 20;

} // namespace

FlashSession::FlashSession(std::shared_ptr<const ReleaseManager> manager, QString mode,
                           QJsonObject release, const QList<BoardIdentity> &boards,
                           PortSource ports, std::optional<StartCheckSettings> start_check,
                           std::optional<StartCheckSettings> read_first, ProgressOutput &output,
                           BoardLogs &logs, BoardRecord &record)
    : manager(std::move(manager))
    , mode(std::move(mode))
    , release(std::move(release))
    , ports(std::move(ports))
    , start_check(std::move(start_check))
    , read_first(std::move(read_first))
    , output(output)
    , logs(logs)
    , record(record)
{
    for (const BoardIdentity &board : boards) {
        // The queue is shared because the board's thread keeps its own reference to it.
        this->boards.append({board.device_name,
                             board,
                             std::make_shared<MessageQueue>(),
                             BoardProgress(board.device_name),
                             {},
                             {}});
    }
}

int FlashSession::run()
{
    started = QDateTime::currentDateTimeUtc();
    clock.start();
    QStringList ports;
    for (const Board &board : std::as_const(boards))
        ports.append(board.port);
    output.start(release_catalogue::_version_label(release), mode, ports);

    // The worker's news waits until the first drain, so starting it before the timer loses
    // nothing.
    download.start(manager, release);

    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &loop, [this] { drain(); });
    timer.start(DRAIN_INTERVAL_MS);
    loop.exec();

    const QList<SummaryRow> rows = summary_rows();
    const bool all_succeeded = std::all_of(rows.begin(), rows.end(), [](const SummaryRow &row) {
        return row.result == SummaryRow::Result::Succeeded;
    });
    const int exit_status = all_succeeded ? EXIT_SUCCEEDED : EXIT_FAILED;
    output.summary(rows, exit_status);
    return exit_status;
}

void FlashSession::interrupt()
{
    // Takes in results already queued, so that a board that has just finished keeps its real
    // outcome instead of being marked as interrupted.
    drain();
    abandon_background_work();
    for (Board &board : boards) {
        if (!board.row)
            finish(board, SummaryRow::Result::Interrupted, interruption_message());
    }
    output.summary(summary_rows(), EXIT_INTERRUPTED);
}

void FlashSession::drain()
{
    drain_release();
    for (Board &board : boards)
        drain_board(board);
    // Refreshed on every tick, even when no message came.
    output.refresh();
    if (!release_result_taken || !all_boards_ended())
        return;
    // The release's folder goes once the boards' threads have let go of it too.
    prepared.reset();
    // Each board's thread holds a copy of the release, so this stays false until the last one
    // ends, and later ticks ask again. After a failed download the pointer was never set and
    // counts as expired, so the loop ends on the same tick.
    if (release_directory.expired())
        loop.quit();
}

void FlashSession::drain_release()
{
    ReleaseDownload::News news = download.take_news();
    // Added before the result is handled, because take_release_result() copies the collected log
    // into the boards' logs.
    release_log += news.log;
    for (const QString &text : std::as_const(news.texts))
        output.release_status(text);
    if (news.result)
        take_release_result(*news.result);
}

void FlashSession::take_release_result(const std::variant<PreparedRelease, worker::Done> &result)
{
    // From here on an interruption is worded as one that may have reached the boards.
    release_result_taken = true;
    // Written before any board starts, so that the download's log comes first in each board's log.
    logs.write_all(release_log);
    if (const auto *failure = std::get_if<worker::Done>(&result)) {
        output.release_status(failure->message);
        // Gives every board a row, without which all_boards_ended() would stay false and run()
        // would not return.
        for (Board &board : boards)
            finish(board, SummaryRow::Result::Failed, failure->message);
        return;
    }
    prepared = std::get<PreparedRelease>(result);
    release_directory = prepared->directory;
    //: The release's state once its images are downloaded and checked.
    output.release_status(QCoreApplication::translate("FlashSession", "downloaded"));
    start_boards();
}

void FlashSession::start_boards()
{
    for (const Board &board : std::as_const(boards)) {
        // Everything is captured by value, so the thread uses nothing of the session. The copied
        // release also keeps the folder in place after drain() resets `prepared`.
        start_background([board = board.identity, ports = ports, mode = mode, release = *prepared,
                          queue = board.queue, start_check = start_check, read_first = read_first] {
            // Runs on the same thread and queue as the write, so the version is read before the
            // write begins.
            if (read_first)
                _read_board_info_worker(read_first->lines, board.device_name, read_first->listen,
                                        *queue);
            flash_prepared_release(board, ports, mode, release, *queue, start_check);
        });
    }
}

void FlashSession::drain_board(Board &board)
{
    while (std::optional<WorkerMessage> message = board.queue->try_take()) {
        if (const auto *log = std::get_if<worker::Log>(&*message)) {
            logs.write(board.port, log->text);
            // The chip and MAC address are picked out of the log text, so they are known by the
            // time finish() needs them.
            board.chip.feed(log->text);
            continue;
        }
        if (const auto *read = std::get_if<worker::BoardInfoResult>(&*message)) {
            board.previous_version = read->info.facts.version;
            continue;
        }
        std::optional<BoardEvent> event = board.progress.apply(*message);
        if (!event)
            continue;
        if (event->kind == BoardEvent::Kind::Finished) {
            // On record before it shows as finished.
            finish(board,
                   event->success ? SummaryRow::Result::Succeeded : SummaryRow::Result::Failed,
                   event->message, event->start, event->heard_version);
            // finish() has just set the row, so it can be read here.
            event->mac = board.row->mac;
        }
        output.board_event(*event);
    }
}

void FlashSession::finish(Board &board, SummaryRow::Result result, const QString &message,
                          StartVerdict start, const QString &heard_version)
{
    // The seconds count from the start of run(), so they include the download and are not the
    // board's own writing time.
    board.row =
        SummaryRow{board.port, result, message, seconds(), board.mac(), start, heard_version};
    if (!record.is_open())
        return;
    try {
        // The previous version is absent when it was not asked for, but an empty string when it
        // was asked for and none was reported.
        record.append(record_entry(
            *board.row, {started, QDateTime::currentDateTimeUtc(), board.chip.facts().chip, release,
                         mode, read_first ? std::optional(board.previous_version) : std::nullopt}));
    } catch (const UserFacingError &error) {
        // Kept rather than thrown on, so the other boards carry on; a later failure replaces the
        // message.
        record_failed = error.message();
    }
}

bool FlashSession::all_boards_ended() const
{
    return std::all_of(boards.begin(), boards.end(),
                       [](const Board &board) { return board.row.has_value(); });
}

QList<SummaryRow> FlashSession::summary_rows() const
{
    const QString message = interruption_message();
    QList<SummaryRow> rows;
    for (const Board &board : boards) {
        rows.append(board.row.value_or(SummaryRow{board.port, SummaryRow::Result::Interrupted,
                                                  message, seconds(), board.mac()}));
    }
    return rows;
}

QString FlashSession::interruption_message() const
{
    // No board is written to before the release is downloaded and checked.
    return release_result_taken ? interrupted_message() : interrupted_before_writing_message();
}

double FlashSession::seconds() const
{
    // Milliseconds to seconds: 12345 becomes 12.345.
    return static_cast<double>(clock.elapsed()) / 1000.0;
}
