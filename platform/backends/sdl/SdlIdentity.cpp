// The program's window class and application id, handed to SDL through the
// variables its X11 and Wayland drivers read when they make a window.
#include "platform/backends/sdl/SdlIdentity.h"

#include <SDL.h>

void NameSdlApplication(const char* windowClass, const char* applicationId)
{
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", windowClass, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", applicationId, 0);
}
