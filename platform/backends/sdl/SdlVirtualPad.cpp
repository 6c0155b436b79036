// The window tests' game pad: an SDL virtual joystick of the game-controller
// kind, which SDL maps as a standard pad and announces like a real one.
#include "platform/backends/sdl/SdlVirtualPad.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

int ButtonNamed(const std::string& name)
{
    static const struct {
        const char* name;
        SDL_GameControllerButton button;
    } BUTTONS[] = {
        {"a", SDL_CONTROLLER_BUTTON_A},
        {"b", SDL_CONTROLLER_BUTTON_B},
        {"x", SDL_CONTROLLER_BUTTON_X},
        {"y", SDL_CONTROLLER_BUTTON_Y},
        {"back", SDL_CONTROLLER_BUTTON_BACK},
        {"start", SDL_CONTROLLER_BUTTON_START},
        {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
        {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    };
    for (const auto& b : BUTTONS)
        if (name == b.name) return b.button;
    return -1;
}

Sint16 AxisValue(float value)
{
    if (value < -1) value = -1;
    if (value > 1) value = 1;
    return static_cast<Sint16>(value < 0 ? value * 32768 : value * 32767);
}

}  // namespace

std::unique_ptr<SdlVirtualPad> SdlVirtualPad::FromEnvironment()
{
    const char* path = std::getenv("HANDSTACK_TEST_PAD");
    if (path == nullptr || *path == '\0') return nullptr;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        std::fprintf(stderr, "handstack: HANDSTACK_TEST_PAD: no game-controller support\n");
        return nullptr;
    }
    const int fifo = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fifo < 0) {
        std::fprintf(stderr, "handstack: HANDSTACK_TEST_PAD: cannot open %s: %s\n", path, std::strerror(errno));
        return nullptr;
    }
    return std::make_unique<SdlVirtualPad>(fifo);
}

SdlVirtualPad::~SdlVirtualPad()
{
    Detach();
    if (fifo >= 0) close(fifo);
}

void SdlVirtualPad::Poll()
{
    char buffer[256];
    for (;;) {
        const ssize_t got = read(fifo, buffer, sizeof buffer);
        if (got <= 0) break;  // nothing now, or no writer
        pending.append(buffer, static_cast<std::size_t>(got));
    }
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        Run(line);
    }
}

void SdlVirtualPad::Run(const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "attach" && joystick == nullptr) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Handstack test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        if (joystick == nullptr) std::fprintf(stderr, "handstack: HANDSTACK_TEST_PAD: cannot attach: %s\n", SDL_GetError());
    } else if (command == "detach") {
        Detach();
    } else if ((command == "press" || command == "release") && joystick != nullptr) {
        std::string name;
        words >> name;
        const int button = ButtonNamed(name);
        if (button >= 0) SDL_JoystickSetVirtualButton(joystick, button, command == "press" ? 1 : 0);
    } else if (command == "stick" && joystick != nullptr) {
        float x = 0, y = 0;
        words >> x >> y;
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, AxisValue(x));
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, AxisValue(y));
    } else if (!command.empty()) {
        std::fprintf(stderr, "handstack: HANDSTACK_TEST_PAD: no such command: %s\n", line.c_str());
    }
}

void SdlVirtualPad::Detach()
{
    if (joystick == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickIsVirtual(index) && SDL_JoystickGetDeviceInstanceID(index) == id) {
            SDL_JoystickDetachVirtual(index);
            return;
        }
    }
}
