#include "device/background_work.h"

#include <QDir>
#include <QMutex>
#include <QSet>
#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <signal.h>
#endif

namespace {

// How long a removal is tried again for a folder that a tool's process still holds.
constexpr int REMOVAL_ATTEMPTS = 40;
constexpr unsigned long REMOVAL_RETRY_MS = 50;

struct TrackedWork {
    QMutex mutex;
    QSet<qint64> child_processes;
    QSet<QString> private_directories;
};

// Never destroyed: the exit path runs while other threads may still be registering.
TrackedWork &tracked()
{
    static auto *work = new TrackedWork;
    return *work;
}

void kill_process(qint64 pid)
{
#ifdef Q_OS_WIN
    // Waited for, as its working directory is to be removed next.
    constexpr DWORD TERMINATION_WAIT_MS = 2000;
    if (HANDLE process =
            OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, static_cast<DWORD>(pid))) {
        if (TerminateProcess(process, 1))
            WaitForSingleObject(process, TERMINATION_WAIT_MS);
        CloseHandle(process);
    }
#else
    ::kill(static_cast<pid_t>(pid), SIGKILL);
#endif
}

} // namespace

void track_child_process(qint64 pid)
{
    const QMutexLocker lock(&tracked().mutex);
    tracked().child_processes.insert(pid);
}

void untrack_child_process(qint64 pid)
{
    const QMutexLocker lock(&tracked().mutex);
    tracked().child_processes.remove(pid);
}

void track_private_directory(const QString &path)
{
    const QMutexLocker lock(&tracked().mutex);
    tracked().private_directories.insert(path);
}

bool remove_private_directory(const QString &path)
{
    QDir directory(path);
    for (int attempt = 1; !directory.removeRecursively(); ++attempt) {
        if (attempt == REMOVAL_ATTEMPTS)
            return false;
        QThread::msleep(REMOVAL_RETRY_MS);
    }
    return true;
}

void untrack_private_directory(const QString &path)
{
    const QMutexLocker lock(&tracked().mutex);
    tracked().private_directories.remove(path);
}

void abandon_background_work()
{
    const QMutexLocker lock(&tracked().mutex);
    // A pid is untracked as soon as QProcess reports its child's end, long before the system
    // would hand the same pid to another process.
    for (const qint64 pid : std::as_const(tracked().child_processes))
        kill_process(pid);
    tracked().child_processes.clear();
    for (const QString &path : std::as_const(tracked().private_directories))
        remove_private_directory(path);
    tracked().private_directories.clear();
}
