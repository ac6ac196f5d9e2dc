/*
 * Prepares a release on a background thread and lets the caller collect its messages and outcome
 * by polling. The thread posts to the shared queue and leaves its result in the handover, from
 * which take_news() moves it once.
 */
#include "cli/release_download.h"

#include "core/background_thread.h"
#include "store/release_manager.h"

void ReleaseDownload::start(std::shared_ptr<const ReleaseManager> manager,
                            const QJsonObject &release)
{
    // The thread holds its own shares of the queue and the handover, so both outlive this object
    // if it goes first.
    start_background([manager = std::move(manager), release, queue = queue, handover = handover] {
        auto result = prepare_release(release, *manager, *queue);
        // Locked only once prepare_release() has returned, so take_news() never waits for the
        // download.
        const std::lock_guard lock(handover->mutex);
        handover->result = std::move(result);
    });
}

ReleaseDownload::News ReleaseDownload::take_news()
{
    News news;
    // The result is taken before the queue is read: everything the thread posted before it
    // handed the result over is then in the queue.
    if (!result_taken) {
        const std::lock_guard lock(handover->mutex);
        news.result = std::move(handover->result);
        handover->result.reset();
        result_taken = news.result.has_value();
    }
    while (std::optional<WorkerMessage> message = queue->try_take()) {
        if (const auto *log = std::get_if<worker::Log>(&*message))
            news.log += log->text;
        else if (const auto *status = std::get_if<worker::Status>(&*message))
            news.texts.append(status->text);
        else if (const auto *step = std::get_if<worker::SetStep>(&*message))
            news.texts.append(step->text);
    }
    return news;
}
