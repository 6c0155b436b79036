// Why no display could be had: SDL's reason for the driver the environment
// names, and the open-file limit when it is low enough to be the cause (an X
// or Wayland connection is a file, as are the fonts and the sound device).
#include "platform/backends/sdl/SdlNoDisplay.h"

#include <SDL.h>

#include <sys/resource.h>

#include <cstdio>
#include <string>

namespace {

// Below this many open files the program cannot count on opening its display.
constexpr rlim_t FEW_OPEN_FILES = 64;

std::string OpenFileLimitNote()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= FEW_OPEN_FILES) {
        return "";
    }
    return "; the process may open only " + std::to_string(limit.rlim_cur) + " files (ulimit -n)";
}

}  // namespace

void ReportNoDisplay(const char* initError)
{
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const char* x11 = SDL_getenv("DISPLAY");
    const char* driver = wayland != nullptr && *wayland != '\0' ? "wayland" : x11 != nullptr && *x11 != '\0' ? "x11" : nullptr;
    const char* name = driver == nullptr ? nullptr : std::string(driver) == "wayland" ? wayland : x11;
    SDL_Quit();
    if (driver == nullptr) {
        std::fprintf(stderr, "handstack: no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set)%s\n", OpenFileLimitNote().c_str());
        return;
    }
    // SDL moved on to its invisible drivers; asking for the named one again
    // brings back the reason it gave up on it.
    std::string reason = initError != nullptr ? initError : "";
    if (SDL_VideoInit(driver) != 0) {
        reason = SDL_GetError();
    }
    SDL_Quit();
    std::fprintf(stderr,
                 "handstack: cannot open the display \"%s\" (SDL: %s)%s\n",
                 name,
                 reason.empty() ? "no reason given" : reason.c_str(),
                 OpenFileLimitNote().c_str());
}
