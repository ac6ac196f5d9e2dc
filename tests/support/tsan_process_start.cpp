// Built into the test programs that start processes, in ThreadSanitizer builds only.
//
// On Linux, QProcess starts a child with clone(CLONE_VM | CLONE_VFORK): the child shares the
// parent's memory until it execs. ThreadSanitizer's interceptor for clone (in clang 14, and
// still in 16) then runs its after-fork bookkeeping in the child on the parent's own thread
// state, and the parent stops with "ThreadSanitizer: CHECK failed: ... ((!thr->slot)) != (0)".
// ThreadSanitizer turns vfork() into fork() for the same reason; this does the same for a
// vfork-like clone. Qt's child code runs after a plain fork too (its path for kernels whose clone
// cannot give a pidfd), so the child behaves the same, and the sanitizer's own fork handling keeps
// both processes' state right. The runtime's clone is a weak symbol, which this one replaces.

#include <sched.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdarg>

extern "C" int __interceptor_clone(int (*child_main)(void *), void *stack, int flags, void *arg,
                                   int *parent_tid, void *tls, pid_t *child_tid);

extern "C" int clone(int (*child_main)(void *), void *stack, int flags, void *arg, ...) noexcept
{
    va_list rest;
    va_start(rest, arg);
    int *const parent_tid = va_arg(rest, int *);
    void *const tls = va_arg(rest, void *);
    pid_t *const child_tid = va_arg(rest, pid_t *);
    va_end(rest);
    if ((flags & CLONE_VM) == 0)
        return __interceptor_clone(child_main, stack, flags, arg, parent_tid, tls, child_tid);

    const pid_t child = fork();
    if (child == 0)
        _exit(child_main(arg));
    // Asked for one, clone() hands the parent a pidfd of the child, which Qt then waits on.
    if (child > 0 && (flags & CLONE_PIDFD) != 0)
        *parent_tid = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    return child;
}
