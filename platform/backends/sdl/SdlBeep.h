// The beep: a short tone queued on SDL audio, which is opened on the first
// beep and on its own, so that a missing sound system only makes it silent.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

class SdlBeep {
public:
    SdlBeep() = default;
    SdlBeep(const SdlBeep&) = delete;
    SdlBeep& operator=(const SdlBeep&) = delete;
    ~SdlBeep();

    // Queues the tone and returns at once; nothing happens without a device.
    void Play();

private:
    bool Open();

    bool tried = false;
    SDL_AudioDeviceID device = 0;
    std::vector<std::int16_t> tone;
};
