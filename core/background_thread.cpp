#include "core/background_thread.h"

#include <thread>

void start_background(std::function<void()> work)
{
    std::thread(std::move(work)).detach();
}
