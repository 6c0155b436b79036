// Forked children for the file tests.
#include "ChildProcess.h"

#include <cerrno>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

pid_t StartChild(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());  // never back into the test framework
    return child;
}

int WaitForChild(pid_t child)
{
    if (child < 0) return -1;
    int status = 0;
    // A signal caught while waiting only interrupts the call, so it is repeated.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A child ended by SIGKILL gives 128 + 9 = 137, the same as a body that returns 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

int RunInChild(const std::function<int()>& body)
{
    return WaitForChild(StartChild(body));
}

bool BecomeNobody()
{
    const gid_t group = NOBODY;
    // The user id goes last: once root is given up, the groups can no longer be changed.
    return ::setgroups(1, &group) == 0 && ::setgid(NOBODY) == 0 && ::setuid(NOBODY) == 0;
}

bool CanBecomeNobody()
{
    return ::geteuid() == 0;
}
