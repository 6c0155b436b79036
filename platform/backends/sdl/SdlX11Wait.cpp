// The X connection's descriptor from SDL's window information (Xlib's macro
// reads it from the display; nothing links X11), and a wait on it.
#include "platform/backends/sdl/SdlX11Wait.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>

#include <poll.h>

#include <cerrno>
#include <cstring>

int X11ConnectionOf(SDL_Window* window)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (window == nullptr || driver == nullptr || std::strcmp(driver, "x11") != 0) {
        return -1;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr) {
        return -1;
    }
    return ConnectionNumber(info.info.x11.display);
}

int WaitForX11Connection(int fd, int timeoutMs)
{
    pollfd connection{fd, POLLIN, 0};
    const int ready = poll(&connection, 1, timeoutMs < 0 ? -1 : timeoutMs);
    if (ready < 0) {
        return errno == EINTR ? 1 : -1;
    }
    if (ready > 0 && (connection.revents & POLLNVAL) != 0) {
        return -1;
    }
    return ready > 0 ? 1 : 0;
}
