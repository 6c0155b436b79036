// A game pad for the window tests, on machines with no /dev/uinput: SDL's own
// virtual joystick inside the real backend, driven by lines written to the FIFO
// that HANDSTACK_TEST_PAD names. Nothing of it runs without that variable.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

class SdlVirtualPad {
public:
    // The driver when HANDSTACK_TEST_PAD names a FIFO; null otherwise.
    static std::unique_ptr<SdlVirtualPad> FromEnvironment();
    explicit SdlVirtualPad(int fifo) : fifo(fifo) {}
    ~SdlVirtualPad();
    SdlVirtualPad(const SdlVirtualPad&) = delete;
    SdlVirtualPad& operator=(const SdlVirtualPad&) = delete;

    // Carries out the lines that have arrived: "attach", "detach",
    // "press BUTTON", "release BUTTON" (a, b, x, y, back, start, left, right,
    // up, down: the D-pad), "stick X Y" (the left stick, -1 to 1).
    void Poll();

private:
    void Run(const std::string& line);
    void Detach();

    int fifo = -1;
    std::string pending;
    SDL_Joystick* joystick = nullptr;
};
