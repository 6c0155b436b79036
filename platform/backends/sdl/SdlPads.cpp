// SDL's controller events as pad states: the buttons by their place on the pad
// (SDL names them by the Xbox layout), the D-pad, the left stick.
#include "platform/backends/sdl/SdlPads.h"

namespace {

// SDL's buttons as the platform's controls; -1 for a button the game does not use.
int ControlOf(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return static_cast<int>(PadControl::South);
    case SDL_CONTROLLER_BUTTON_B:
        return static_cast<int>(PadControl::East);
    case SDL_CONTROLLER_BUTTON_X:
        return static_cast<int>(PadControl::West);
    case SDL_CONTROLLER_BUTTON_Y:
        return static_cast<int>(PadControl::North);
    case SDL_CONTROLLER_BUTTON_BACK:
        return static_cast<int>(PadControl::Back);
    case SDL_CONTROLLER_BUTTON_START:
        return static_cast<int>(PadControl::Start);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return static_cast<int>(PadControl::Left);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return static_cast<int>(PadControl::Right);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return static_cast<int>(PadControl::Up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return static_cast<int>(PadControl::Down);
    default:
        return -1;
    }
}

float StickValue(Sint16 value)
{
    return value < 0 ? value / 32768.0f : value / 32767.0f;
}

}  // namespace

SdlPads::~SdlPads()
{
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad.controller);
}

bool SdlPads::Translate(const SDL_Event& event, std::vector<InputEvent>& events)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // which is a device index here, an instance id everywhere else.
        SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
        if (controller == nullptr) return true;
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (pads.count(id) != 0) {
            SDL_GameControllerClose(controller);  // announced twice (present at start)
            return true;
        }
        pads[id].controller = controller;
        reader.Update(id, pads[id].state, events);
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto found = pads.find(event.cdevice.which);
        if (found == pads.end()) return true;
        SDL_GameControllerClose(found->second.controller);
        pads.erase(found);
        reader.Remove(event.cdevice.which, events);
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        auto found = pads.find(event.cbutton.which);
        const int control = ControlOf(event.cbutton.button);
        if (found == pads.end() || control < 0) return true;
        found->second.state.held[control] = event.type == SDL_CONTROLLERBUTTONDOWN;
        reader.Update(found->first, found->second.state, events);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        auto found = pads.find(event.caxis.which);
        if (found == pads.end()) return true;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) found->second.state.stickX = StickValue(event.caxis.value);
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) found->second.state.stickY = StickValue(event.caxis.value);
        reader.Update(found->first, found->second.state, events);
        return true;
    }
    default:
        return false;
    }
}
