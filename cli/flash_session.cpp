#include "cli/flash_session.h"

#include "cli/board_logs.h"
#include "cli/command_line.h"
#include "cli/progress_output.h"
#include "core/background_thread.h"
#include "device/background_work.h"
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
                           QJsonObject release, QStringList ports,
                           std::optional<StartCheckSettings> start_check, ProgressOutput &output,
                           BoardLogs &logs)
    : manager(std::move(manager))
    , mode(std::move(mode))
    , release(std::move(release))
    , start_check(std::move(start_check))
    , output(output)
    , logs(logs)
{
    for (const QString &port : ports)
        boards.append({port, std::make_shared<MessageQueue>(), BoardProgress(port), {}});
}

int FlashSession::run()
{
    clock.start();
    QStringList ports;
    for (const Board &board : std::as_const(boards))
        ports.append(board.port);
    output.start(release_catalogue::_version_label(release), mode, ports);

    start_background(
        [manager = manager, release = release, queue = release_queue, handover = handover] {
            auto result = prepare_release(release, *manager, *queue);
            const std::lock_guard lock(handover->mutex);
            handover->result = std::move(result);
        });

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
    drain();
    abandon_background_work();
    output.summary(summary_rows(), EXIT_INTERRUPTED);
}

void FlashSession::drain()
{
    drain_release();
    for (Board &board : boards)
        drain_board(board);
    output.refresh();
    if (!release_result_taken || !all_boards_ended())
        return;
    // The release's folder goes once the boards' threads have let go of it too.
    prepared.reset();
    if (release_directory.expired())
        loop.quit();
}

void FlashSession::drain_release()
{
    // The result is taken before the queue is read: everything the thread posted before it
    // handed the result over is then in the queue.
    std::optional<std::variant<PreparedRelease, worker::Done>> result;
    if (!release_result_taken) {
        const std::lock_guard lock(handover->mutex);
        result = std::move(handover->result);
        handover->result.reset();
    }
    while (std::optional<WorkerMessage> message = release_queue->try_take()) {
        if (const auto *log = std::get_if<worker::Log>(&*message))
            release_log += log->text;
        else if (const auto *status = std::get_if<worker::Status>(&*message))
            output.release_status(status->text);
        else if (const auto *step = std::get_if<worker::SetStep>(&*message))
            output.release_status(step->text);
    }
    if (result)
        take_release_result(*result);
}

void FlashSession::take_release_result(const std::variant<PreparedRelease, worker::Done> &result)
{
    release_result_taken = true;
    logs.write_all(release_log);
    if (const auto *failure = std::get_if<worker::Done>(&result)) {
        output.release_status(failure->message);
        for (Board &board : boards) {
            board.row =
                SummaryRow{board.port, SummaryRow::Result::Failed, failure->message, seconds()};
        }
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
        start_background([port = board.port, mode = mode, release = *prepared, queue = board.queue,
                          start_check = start_check] {
            flash_prepared_release(port, mode, release, *queue, start_check);
        });
    }
}

void FlashSession::drain_board(Board &board)
{
    while (std::optional<WorkerMessage> message = board.queue->try_take()) {
        if (const auto *log = std::get_if<worker::Log>(&*message)) {
            logs.write(board.port, log->text);
            continue;
        }
        const std::optional<BoardEvent> event = board.progress.apply(*message);
        if (!event)
            continue;
        output.board_event(*event);
        if (event->kind == BoardEvent::Kind::Finished) {
            board.row = SummaryRow{
                board.port,
                event->success ? SummaryRow::Result::Succeeded : SummaryRow::Result::Failed,
                event->message,
                seconds(),
                event->start,
                event->heard_version};
        }
    }
}

bool FlashSession::all_boards_ended() const
{
    return std::all_of(boards.begin(), boards.end(),
                       [](const Board &board) { return board.row.has_value(); });
}

QList<SummaryRow> FlashSession::summary_rows() const
{
    QList<SummaryRow> rows;
    for (const Board &board : boards) {
        rows.append(board.row.value_or(SummaryRow{board.port, SummaryRow::Result::Interrupted,
                                                  interrupted_message(), seconds()}));
    }
    return rows;
}

double FlashSession::seconds() const
{
    return static_cast<double>(clock.elapsed()) / 1000.0;
}
