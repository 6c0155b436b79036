// The window's icon: the framebuffer's pixels wrapped in an SDL surface for the
// moment SDL copies them.
#include "platform/backends/sdl/SdlIcon.h"

#include <cstdio>
#include <vector>

void SetSdlWindowIcon(SDL_Window* window, const Framebuffer& icon)
{
    if (window == nullptr || icon.width <= 0 || icon.height <= 0 ||
        icon.pixels.size() != static_cast<std::size_t>(icon.width) * icon.height) {
        return;
    }
    // An icon's top byte is its transparency, SDL's its opacity.
    std::vector<Uint32> argb(icon.pixels.size());
    for (std::size_t i = 0; i < argb.size(); ++i) {
        argb[i] = ((0xFFu - (icon.pixels[i] >> 24)) << 24) | (icon.pixels[i] & 0x00FFFFFFu);
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        std::fprintf(stderr, "handstack: the window gets no icon: %s\n", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}
