#include "cli/interruption_watch.h"

#include <QMetaObject>

#ifdef Q_OS_WIN
#include "device/background_work.h"

#include <windows.h>
#else
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

InterruptionWatch *active_watch = nullptr;

#ifdef Q_OS_WIN

BOOL WINAPI console_handler(DWORD event)
{
    // Runs on a thread of the system's. Closing the console, logging off and shutting down end
    // the process as soon as this returns: the children and the private folders go first, here.
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        abandon_background_work();
        return TRUE;
    }
    // Ctrl+C and Ctrl+Break: the call is queued to the watch's own thread, which ends the run
    // with its summary.
    QMetaObject::invokeMethod(
        active_watch, [] { active_watch->deliver(); }, Qt::QueuedConnection);
    return TRUE;
}

#else

constexpr int HANDLED_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

int signal_pipe[2] = {-1, -1};

void on_signal(int)
{
    const char byte = 1;
    // Nothing to do when the pipe is full: a byte is already waiting.
    [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
}

#endif

} // namespace

InterruptionWatch::InterruptionWatch(std::function<void()> on_interrupt)
    : on_interrupt(std::move(on_interrupt))
{
    active_watch = this;
#ifdef Q_OS_WIN
    SetConsoleCtrlHandler(console_handler, TRUE);
#else
    if (::pipe(signal_pipe) != 0)
        return;
    for (const int end : signal_pipe)
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
    ::fcntl(signal_pipe[1], F_SETFL, O_NONBLOCK);
    notifier = std::make_unique<QSocketNotifier>(signal_pipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signal_pipe[0], &byte, 1);
        deliver();
    });
    struct sigaction action = {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // SIGHUP: the terminal or the remote shell the run was started from went away.
    for (const int number : HANDLED_SIGNALS)
        ::sigaction(number, &action, nullptr);
#endif
}

InterruptionWatch::~InterruptionWatch()
{
#ifdef Q_OS_WIN
    SetConsoleCtrlHandler(console_handler, FALSE);
#else
    for (const int number : HANDLED_SIGNALS)
        ::signal(number, SIG_DFL);
#endif
    active_watch = nullptr;
}
