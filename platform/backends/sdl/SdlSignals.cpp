// SIGHUP caught as a flag that the backend's input reads (its default action
// would end the program at once, with a name half typed or a save half done),
// and SIGXFSZ ignored.
#include "platform/backends/sdl/SdlSignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t hungUp = 0;

void OnHangUp(int)
{
    hungUp = 1;
}

// Whether signal still has its default action: one a parent chose to ignore,
// or a handler someone installed, is left as it is.
bool IsDefault(int signal)
{
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0) return false;
    return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
}

void Install(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the wait on the display returns, and the flag is read
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

void CatchHangUp()
{
    if (IsDefault(SIGHUP)) Install(SIGHUP, OnHangUp);
}

bool TakeHangUp()
{
    if (hungUp == 0) return false;
    hungUp = 0;
    return true;
}

void IgnoreFileSizeSignal()
{
    if (IsDefault(SIGXFSZ)) Install(SIGXFSZ, SIG_IGN);
}
