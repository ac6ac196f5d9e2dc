#pragma once

#include <functional>
#include <future>
#include <memory>
#include <type_traits>

// Runs `work` on a new thread that nobody waits for: closing the window ends the program
// whatever such threads are still doing. The work must own (or share) everything it touches.
void start_background(std::function<void()> work);

// Runs `work` on such a thread and hands its result over through the future. Work that makes
// any QObject (a QFile, an image reader, a network client) belongs here rather than on a
// std::thread or std::async: Qt adopts a thread it did not start, and on Windows tidies up after
// it from a watcher thread as it ends, which crashed the program now and then.
template <typename Work> std::future<std::invoke_result_t<Work>> start_background_task(Work work)
{
    using Result = std::invoke_result_t<Work>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> result = task->get_future();
    start_background([task] { (*task)(); });
    return result;
}
