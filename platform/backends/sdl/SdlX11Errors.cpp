// SDL wakes a waiting event loop by sending an event to its window through a
// second X connection; a wakeup racing the window's destruction draws a
// BadWindow error, which Xlib's default handler answers with exit(1) while
// SDL closes that connection. That error (and only that one) is dropped here.
// libX11 is reached through SDL's loader, so that nothing links X11 directly.
#include "platform/backends/sdl/SdlX11Errors.h"

#include <SDL.h>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstring>

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

void* x11Library = nullptr;
SetErrorHandler setErrorHandler = nullptr;
ErrorHandler previousHandler = nullptr;

int DropStaleWindowErrors(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;  // a wakeup for a window already gone: nothing to wake
    }
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void GuardStaleWindowErrors()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0 || x11Library != nullptr) {
        return;
    }
    x11Library = SDL_LoadObject("libX11.so.6");
    if (x11Library == nullptr) {
        return;
    }
    setErrorHandler = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(x11Library, "XSetErrorHandler"));
    if (setErrorHandler == nullptr) {
        SDL_UnloadObject(x11Library);
        x11Library = nullptr;
        return;
    }
    previousHandler = setErrorHandler(DropStaleWindowErrors);
}

void StopGuardingStaleWindowErrors()
{
    if (x11Library == nullptr) {
        return;
    }
    setErrorHandler(previousHandler);
    previousHandler = nullptr;
    setErrorHandler = nullptr;
    SDL_UnloadObject(x11Library);
    x11Library = nullptr;
}
