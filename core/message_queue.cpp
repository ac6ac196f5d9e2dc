#include "core/message_queue.h"

void MessageQueue::post(WorkerMessage message)
{
    const std::lock_guard lock(mutex);
    messages.push_back(std::move(message));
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
