// SIGHUP caught as a flag that the backend's input reads: the default action
// would end the program at once, with a name half typed or a save half done.
#include "platform/backends/sdl/SdlHangUp.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t hungUp = 0;

void OnHangUp(int)
{
    hungUp = 1;
}

}  // namespace

void CatchHangUp()
{
    struct sigaction previous {};
    if (::sigaction(SIGHUP, nullptr, &previous) != 0) return;
    if ((previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = OnHangUp;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the wait on the display returns, and the flag is read
    ::sigaction(SIGHUP, &action, nullptr);
}

bool TakeHangUp()
{
    if (hungUp == 0) return false;
    hungUp = 0;
    return true;
}
