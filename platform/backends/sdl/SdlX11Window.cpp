// Removes the transient-for mark from the program's window on X11. libX11 is
// reached through SDL's loader, so that nothing links X11 directly.
#include "platform/backends/sdl/SdlX11Window.h"

#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

void MakeOrdinaryTopLevel(SDL_Window* window)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (window == nullptr || driver == nullptr || std::strcmp(driver, "x11") != 0) {
        return;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (x11 == nullptr) {
        return;
    }
    using DeleteProperty = int (*)(Display*, Window, Atom);
    using Flush = int (*)(Display*);
    auto deleteProperty = reinterpret_cast<DeleteProperty>(SDL_LoadFunction(x11, "XDeleteProperty"));
    auto flush = reinterpret_cast<Flush>(SDL_LoadFunction(x11, "XFlush"));
    if (deleteProperty != nullptr && flush != nullptr) {
        deleteProperty(info.info.x11.display, info.info.x11.window, XA_WM_TRANSIENT_FOR);
        flush(info.info.x11.display);
    }
    SDL_UnloadObject(x11);
}
