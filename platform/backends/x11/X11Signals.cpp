// The self-pipe of the ending signals: the handler writes a byte, the wait
// polls the pipe's other end beside the X connection.
#include "platform/backends/x11/X11Signals.h"

#include <csignal>
#include <initializer_list>
#include <fcntl.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t ended = 0;
int pipeEnds[2] = {-1, -1};

void OnEnd(int)
{
    ended = 1;
    if (pipeEnds[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
    }
}

// Whether signal still has its default action: one a parent chose to ignore,
// or a handler someone installed, is left as it is.
bool IsDefault(int signal)
{
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0) return false;
    return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
}

}  // namespace

int CatchEndSignals()
{
    if (pipeEnds[0] < 0 && pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
    }
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        if (!IsDefault(signal)) continue;
        struct sigaction action {};
        action.sa_handler = OnEnd;
        ::sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: a wait it interrupts returns
        ::sigaction(signal, &action, nullptr);
    }
    return pipeEnds[0];
}

bool TakeEndSignal(bool pipeReadable)
{
    // The flag tells at no cost; the pipe is read only when one came or the
    // wait saw a byte in it (one another thread's handler wrote after its flag
    // was taken), so that the look before every message makes no system call.
    const bool came = ended != 0;
    if (!came && !pipeReadable) return false;
    ended = 0;
    if (pipeEnds[0] >= 0) {
        char bytes[16];
        while (read(pipeEnds[0], bytes, sizeof bytes) > 0) {
        }
    }
    return came;
}
