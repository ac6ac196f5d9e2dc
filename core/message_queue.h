#pragma once

#include "core/worker_message.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>

// Unbounded first-in-first-out queue: any thread posts, the window thread takes.
class MessageQueue {
public:
    void post(WorkerMessage message);
    std::optional<WorkerMessage> try_take();

    // Lets the taker sleep while nothing waits: the next post() calls `wake` once, on the posting
    // thread. Returns false, keeping nothing, when a message already waits.
    bool wake_on_next_post(std::function<void()> wake);
    // Takes back a wake not yet called. Once this returns, it will not be called: post() calls it
    // under the queue's lock, so a taker that ends may free what the wake refers to.
    void cancel_wake();

private:
    std::mutex mutex;
    std::deque<WorkerMessage> messages;
    std::function<void()> wake_on_post;
};
