/*
 * Guards the waiting messages and the single stored wake with one mutex, so posting, taking and
 * arming cannot interleave.
 */
#include "core/message_queue.h"

#include <utility>

void MessageQueue::post(WorkerMessage message)
{
    const std::lock_guard lock(mutex);
    messages.push_back(std::move(message));
    // The slot is emptied before the call, so a burst of posts wakes once.
    if (wake_on_post)
        std::exchange(wake_on_post, {})();
}

std::optional<WorkerMessage> MessageQueue::try_take()
{
    const std::lock_guard lock(mutex);
    if (messages.empty())
        return std::nullopt;
    WorkerMessage front = std::move(messages.front());
    messages.pop_front();
    return front;
}

bool MessageQueue::wake_on_next_post(std::function<void()> wake)
{
    const std::lock_guard lock(mutex);
    // Checked under the lock post() takes, so no message slips in before the wake is stored.
    if (!messages.empty())
        return false;
    wake_on_post = std::move(wake);
    return true;
}

void MessageQueue::cancel_wake()
{
    const std::lock_guard lock(mutex);
    wake_on_post = {};
}
