#include "device/program_exit.h"

#include "device/background_work.h"

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

void end_program(int exit_code)
{
    abandon_background_work();
    std::fflush(nullptr);
#ifdef Q_OS_WIN
    // On Windows _Exit still detaches every library, which runs Qt's static destructors after
    // the system has stopped the other threads wherever they were: with two boards' threads, in
    // the middle of their locks, and the program crashed or never ended. Terminating the process
    // runs nothing of its own.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exit_code));
#endif
    // Static destructors would run underneath the abandoned threads, which may still be using
    // the network or the queue; _Exit skips them (and exists on every system, unlike quick_exit).
    std::_Exit(exit_code);
}
