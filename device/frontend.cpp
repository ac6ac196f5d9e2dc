#include "device/frontend.h"

#include <atomic>

namespace {

// Read by the workers' threads.
std::atomic<Frontend> running_frontend{Frontend::Window};

} // namespace

void set_frontend(Frontend frontend)
{
    running_frontend = frontend;
}

Frontend frontend()
{
    return running_frontend;
}
