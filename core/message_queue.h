#pragma once

#include "core/worker_message.h"

#include <deque>
#include <mutex>
#include <optional>

// Unbounded first-in-first-out queue: any thread posts, the window thread takes.
class MessageQueue {
public:
    void post(WorkerMessage message);
    std::optional<WorkerMessage> try_take();

private:
    std::mutex mutex;
    std::deque<WorkerMessage> messages;
};
