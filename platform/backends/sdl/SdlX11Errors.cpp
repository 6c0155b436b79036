// X protocol errors that only mean "the window is gone", which Xlib's default
// handler would answer with exit(1), and the window's destruction from outside.
//
// SDL wakes a waiting event loop by sending an event to its window through a
// second X connection, and only reads that connection's errors when it closes
// it at SDL_Quit. A wakeup that the server takes after the window is destroyed
// (the two connections are not ordered) thus fails, and its error surfaces at
// the very end. SDL keeps the error handler it found at SDL_Init and puts it
// back just before closing its connections, so the guard is installed before
// SDL_Init: then it is the handler SDL puts back, and it is in place when those
// errors are read. libX11 is reached through SDL's loader, so that nothing
// links X11 directly.
#include "platform/backends/sdl/SdlX11Errors.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstring>

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

void* x11Library = nullptr;
SetErrorHandler setErrorHandler = nullptr;
ErrorHandler previousHandler = nullptr;
// The program's window on the server (0 before it is made): requests naming
// it can only fail once something else has destroyed it.
XID watchedWindow = 0;

int DropWindowGoneErrors(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;  // a wakeup for a window already gone: nothing to wake
    }
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) && watchedWindow != 0 && error->resourceid == watchedWindow) {
        return 0;  // drawing on, or asking about, the window destroyed from outside
    }
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

// Keeps the window's own destruction (a DestroyNotify) in the queue and drops
// every other raw X event, so that asking for them costs no queue traffic.
int KeepWindowDestruction(void*, SDL_Event* event)
{
    if (event->type != SDL_SYSWMEVENT) {
        return 1;
    }
    return IsWindowDestroyedFromOutside(*event) ? 1 : 0;
}

}  // namespace

void GuardStaleWindowErrors()
{
    if (x11Library != nullptr) {
        return;
    }
    x11Library = SDL_LoadObject("libX11.so.6");
    if (x11Library == nullptr) {
        return;  // no X11 on this machine: nothing to guard
    }
    setErrorHandler = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(x11Library, "XSetErrorHandler"));
    if (setErrorHandler == nullptr) {
        SDL_UnloadObject(x11Library);
        x11Library = nullptr;
        return;
    }
    previousHandler = setErrorHandler(DropWindowGoneErrors);
}

void WatchX11Window(SDL_Window* window)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (x11Library == nullptr || driver == nullptr || std::strcmp(driver, "x11") != 0) {
        return;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    watchedWindow = info.info.x11.window;
    SDL_SetEventFilter(KeepWindowDestruction, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool IsWindowDestroyedFromOutside(const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return false;
    }
    const XEvent& x = event.syswm.msg->msg.x11.event;
    return x.type == DestroyNotify && watchedWindow != 0 && x.xdestroywindow.window == watchedWindow;
}

void StopGuardingStaleWindowErrors()
{
    watchedWindow = 0;
    if (x11Library == nullptr) {
        return;
    }
    setErrorHandler(previousHandler);
    previousHandler = nullptr;
    setErrorHandler = nullptr;
    SDL_UnloadObject(x11Library);
    x11Library = nullptr;
}
