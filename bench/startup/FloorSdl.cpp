// The floor of a start with SDL2: a 523 x 382 window shown through its window
// surface (no GPU context), one image put in it, then waiting for its close.
#include <SDL.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr int WIDTH = 523;
constexpr int HEIGHT = 382;

std::uint32_t PatternPixel(int x, int y)
{
    return ((x * 255 / WIDTH) << 16) | ((y * 255 / HEIGHT) << 8) | ((x ^ y) & 0xFF);
}

void Paint(SDL_Window* window)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h && y < HEIGHT; ++y) {
        auto* row = reinterpret_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w && x < WIDTH; ++x) {
            const std::uint32_t rgb = PatternPixel(x, y);
            reinterpret_cast<std::uint32_t*>(row)[x] = SDL_MapRGB(surface->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window);
}

}  // namespace

int main(int, char**)
{
    // As the game sets it: software pixels, no GPU context.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Floor SDL", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WIDTH, HEIGHT, 0);
    if (!window) {
        std::fprintf(stderr, "floor_sdl: %s\n", SDL_GetError());
        return 1;
    }
    Paint(window);
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
