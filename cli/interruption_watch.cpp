#include "cli/interruption_watch.h"

#include <QMetaObject>

#ifdef Q_OS_WIN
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

BOOL WINAPI console_handler(DWORD)
{
    // Runs on a thread of the system's: the call is queued to the watch's own.
    QMetaObject::invokeMethod(
        active_watch, [] { active_watch->deliver(); }, Qt::QueuedConnection);
    return TRUE;
}

#else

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
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
#endif
}

InterruptionWatch::~InterruptionWatch()
{
#ifdef Q_OS_WIN
    SetConsoleCtrlHandler(console_handler, FALSE);
#else
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
#endif
    active_watch = nullptr;
}
