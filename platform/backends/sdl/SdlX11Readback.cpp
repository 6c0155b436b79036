// XGetImage of the program's own window, after everything sent before has
// reached the server. libX11 is reached through SDL's loader, so that nothing
// links X11 directly.
#include "platform/backends/sdl/SdlX11Readback.h"

#include "platform/backends/sdl/ShownReport.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

bool ReadX11WindowPixels(SDL_Window* window, int x, int y, int width, int height, std::vector<std::uint32_t>& pixels, std::string& reason)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || driver == nullptr || std::strcmp(driver, "x11") != 0 || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        reason = "not an X11 window";
        return false;
    }
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (x11 == nullptr) {
        reason = "no libX11";
        return false;
    }
    auto sync = reinterpret_cast<decltype(&XSync)>(SDL_LoadFunction(x11, "XSync"));
    auto attributes = reinterpret_cast<decltype(&XGetWindowAttributes)>(SDL_LoadFunction(x11, "XGetWindowAttributes"));
    auto getImage = reinterpret_cast<decltype(&XGetImage)>(SDL_LoadFunction(x11, "XGetImage"));
    bool read = false;
    if (sync == nullptr || attributes == nullptr || getImage == nullptr) {
        reason = "libX11 lacks XGetImage";
    } else {
        Display* display = info.info.x11.display;
        const Window id = info.info.x11.window;
        // Whatever was put on the window before is on it once the server has
        // answered; an unmapped window has no pixels to give.
        sync(display, False);
        XWindowAttributes shown{};
        if (attributes(display, id, &shown) == 0 || shown.map_state != IsViewable) {
            reason = "the window is not shown";
        } else if (x < 0 || y < 0 || x + width > shown.width || y + height > shown.height) {
            reason = "the rectangle is not inside the window";
        } else if (XImage* image =
                       getImage(display, id, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap)) {
            if (image->red_mask == 0 || image->green_mask == 0 || image->blue_mask == 0) {
                reason = "the window's image is not true colour";
            } else {
                pixels.resize(static_cast<std::size_t>(width) * height);
                for (int row = 0; row < height; ++row) {
                    for (int column = 0; column < width; ++column) {
                        const unsigned long pixel = XGetPixel(image, column, row);
                        pixels[static_cast<std::size_t>(row) * width + column] =
                            RgbOfPixel(pixel, image->red_mask, image->green_mask, image->blue_mask);
                    }
                }
                read = true;
            }
            XDestroyImage(image);
        } else {
            reason = "the server gave no image";
        }
    }
    SDL_UnloadObject(x11);
    return read;
}
