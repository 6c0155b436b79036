// The SDL backend as a module of its own (handstack-sdl.so), which the desktop
// program loads only when it needs SDL: as the whole backend (Wayland, or asked
// for), or for the X11 backend's beep and game pads. This header has no SDL.
#pragma once

#include "platform/Backend.h"

#include <memory>
#include <string>
#include <vector>

// What the X11 backend borrows from SDL: the beep's audio and the game pads.
class SdlHelpers {
public:
    virtual ~SdlHelpers() = default;
    // Queues the beep's tone (audio opened at the first one); silent without a device.
    virtual void Beep() = 0;
    // Starts SDL's game-controller subsystem (and the test's virtual pad when
    // HANDSTACK_TEST_PAD names one); pads there now are announced at the next
    // TakePadEvents. False, with a line on stderr, when SDL cannot.
    virtual bool WatchPads() = 0;
    // Looks at the pads now and appends their events (PadConnected, PadDown...).
    virtual void TakePadEvents(std::vector<InputEvent>& events) = 0;
    // How soon the pads must be looked at again, in ms: often while a pad (or
    // the test pad) is there, rarely otherwise; -1 before WatchPads.
    virtual int LookEveryMs() const = 0;
};

// The module's file, and its entry points (extern "C", found by dlsym).
constexpr const char* SDL_MODULE_FILE = "handstack-sdl.so";
constexpr const char* SDL_BACKEND_ENTRY = "HandstackSdlCreateBackendV1";
constexpr const char* SDL_HELPERS_ENTRY = "HandstackSdlCreateHelpersV1";
// windowClass: the X11 class of the windows, applicationId the Wayland one.
using SdlBackendEntry = Backend* (*)(const char* windowClass, const char* applicationId);
using SdlHelpersEntry = SdlHelpers* (*)();

// In the executable: the module is looked for beside it (the build folder) and
// in ../lib/games/handstack/ from it (the installed package), loaded once and never
// unloaded. Null when the module cannot be loaded (problem says why) or, for the
// backend, when SDL finds no display (which it has said on stderr then).
std::unique_ptr<Backend> LoadSdlBackend(const char* windowClass, const char* applicationId, std::string& problem);
std::unique_ptr<SdlHelpers> LoadSdlHelpers(std::string& problem);
