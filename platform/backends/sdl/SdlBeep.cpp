// The beep's tone and its audio device.
#include "platform/backends/sdl/SdlBeep.h"

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int SAMPLE_RATE = 22050;
constexpr int TONE_HZ = 880;
constexpr int TONE_MS = 90;
constexpr int FADE_SAMPLES = 220;  // 10 ms ramps so that the square wave does not click
constexpr std::int16_t AMPLITUDE = 6000;

std::vector<std::int16_t> MakeTone()
{
    const int count = SAMPLE_RATE * TONE_MS / 1000;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    const int halfPeriod = SAMPLE_RATE / TONE_HZ / 2;
    for (int i = 0; i < count; ++i) {
        const int ramp = std::min({i, count - 1 - i, FADE_SAMPLES});
        const int level = AMPLITUDE * ramp / FADE_SAMPLES;
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>((i / halfPeriod) % 2 == 0 ? level : -level);
    }
    return samples;
}

// Sends what is written to stderr to /dev/null while it lives. The sound
// libraries SDL probes (ALSA above all) print their complaints about a
// missing sound card there, and no sound card is no error for a beep.
class QuietStderr {
public:
    QuietStderr()
    {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && null >= 0) {
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            close(null);
        }
    }
    ~QuietStderr()
    {
        std::fflush(stderr);
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved = -1;
};

}  // namespace

SdlBeep::~SdlBeep()
{
    if (device != 0) {
        SDL_CloseAudioDevice(device);
    }
    if (tried) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlBeep::Open()
{
    if (tried) {
        return device != 0;
    }
    tried = true;
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SAMPLE_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    SDL_AudioSpec obtained{};
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        return false;
    }
    tone = MakeTone();
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlBeep::Play()
{
    if (!Open()) {
        return;
    }
    // Beeps in quick succession replace each other rather than pile up.
    if (SDL_GetQueuedAudioSize(device) > tone.size() * sizeof(std::int16_t)) {
        SDL_ClearQueuedAudio(device);
    }
    SDL_QueueAudio(device, tone.data(), static_cast<Uint32>(tone.size() * sizeof(std::int16_t)));
}
