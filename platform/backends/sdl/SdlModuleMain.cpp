// The entry points of the SDL module (handstack-sdl.so): the whole SDL backend,
// or the X11 backend's helpers, SDL's audio for the beep and its game pads.
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/backends/sdl/SdlBeep.h"
#include "platform/backends/sdl/SdlIdentity.h"
#include "platform/backends/sdl/SdlModule.h"
#include "platform/backends/sdl/SdlPads.h"
#include "platform/backends/sdl/SdlVirtualPad.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace {

class Helpers final : public SdlHelpers {
public:
    Helpers()
    {
        // The program's own window is X's, not SDL's: SDL must not take the
        // ending signals from it, and pads are read whether or not SDL has a
        // window with the focus.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    }
    ~Helpers() override
    {
        virtualPad.reset();
        pads.reset();
        beep.reset();
        SDL_Quit();
    }

    void Beep() override
    {
        if (!beep) beep = std::make_unique<SdlBeep>();
        beep->Play();
    }
    bool WatchPads() override
    {
        if (watching) return true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            std::fprintf(stderr, "handstack: no game pads: %s\n", SDL_GetError());
            return false;
        }
        watching = true;
        pads = std::make_unique<SdlPads>();
        virtualPad = SdlVirtualPad::FromEnvironment();
        return true;
    }
    void TakePadEvents(std::vector<InputEvent>& events) override
    {
        if (!watching) return;
        if (virtualPad) virtualPad->Poll();
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) pads->Translate(event, events);
    }
    int LookEveryMs() const override
    {
        if (!watching) return -1;
        // The test's pad: its lines are looked at every 20 ms at most.
        return virtualPad ? std::min(20, pads->LookEveryMs()) : pads->LookEveryMs();
    }

private:
    bool watching = false;
    std::unique_ptr<SdlBeep> beep;
    std::unique_ptr<SdlPads> pads;
    std::unique_ptr<SdlVirtualPad> virtualPad;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) Backend* HandstackSdlCreateBackendV1(const char* windowClass, const char* applicationId)
{
    NameSdlApplication(windowClass, applicationId);
    return CreateSdlBackend().release();
}

extern "C" __attribute__((visibility("default"))) SdlHelpers* HandstackSdlCreateHelpersV1()
{
    return new Helpers();  // owned by the caller's unique_ptr
}
