#include "device/program_exit.h"

#include "device/background_work.h"

#include <cstdio>
#include <cstdlib>

void end_program(int exit_code)
{
    abandon_background_work();
    std::fflush(nullptr);
    // Static destructors would run underneath the abandoned threads, which may still be using
    // the network or the queue; _Exit skips them (and exists on every system, unlike quick_exit).
    std::_Exit(exit_code);
}
