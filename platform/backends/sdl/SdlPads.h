// Game pads through SDL's game-controller API: pads plugged in before or while
// the program runs are opened, and their buttons, D-pad and left stick become
// pad events through the platform's one reader and mapping.
#pragma once

#include "platform/Gamepad.h"

#include <SDL.h>

#include <map>
#include <vector>

class SdlPads {
public:
    SdlPads() = default;
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;
    ~SdlPads();

    // Takes a controller event into events (pad events); false for any other event.
    bool Translate(const SDL_Event& event, std::vector<InputEvent>& events);
    // How often SDL must look for pad input (and pads plugged in), which no
    // display connection announces: often while a pad is there, now and then
    // otherwise.
    int LookEveryMs() const { return pads.empty() ? 250 : 16; }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        PadSnapshot state;
    };
    std::map<SDL_JoystickID, Pad> pads;
    PadReader reader;
};
