// The headless backend object: a virtual millisecond clock, injected input with
// held-key repeat, and the last presented screen.
#pragma once

#include "platform/Backend.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace headless {

constexpr DWORD REPEAT_DELAY_MS = 500;
constexpr DWORD REPEAT_INTERVAL_MS = 33;
constexpr DWORD IDLE_LIMIT_MS = 60000;
constexpr int IDLE_HOOK_TRIES = 100;

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(std::int64_t calendarStart) : calendarBase(calendarStart) {}

    DWORD NowMs() override { return now; }
    std::int64_t CalendarSeconds() override { return calendarBase + (now - calendarBaseMs) / 1000; }
    void WaitInput(int timeoutMs, std::vector<InputEvent>& events) override;
    void Present(const Framebuffer& screen, const char* title) override;
    void PresentParts(const Framebuffer& screen, const char* title, const RECT* parts, int count) override
    {
        (void)parts;
        (void)count;
        Present(screen, title);
    }
    void Sleep(DWORD ms) override { Advance(ms); }
    void Beep() override { ++beeps; }
    DWORD FlashHoldMs() override { return 0; }  // a flash costs no virtual time
    void SetIcon(const Framebuffer& picture) override { icon = picture; }
    // A screen that holds any zoom up to 4, as a large desktop would.
    int Zoom() override { return zoom; }
    int SetZoom(int asked) override
    {
        zoom = asked < 1 ? 1 : asked > 4 ? 4 : asked;
        return zoom;
    }
    int zoom = 1;
    void Announce(const char* text, bool urgent) override { announcements.push_back({text, urgent}); }
    bool ScreenReaderRunning() override { return screenReader; }

    // Moves the clock on, making the repeats of a held key on the way.
    void Advance(DWORD ms);
    void SetCalendar(std::int64_t seconds);
    void Inject(const InputEvent& event);

    Framebuffer screen;
    std::string title;
    Framebuffer icon;
    int beeps = 0;
    struct Announcement {
        std::string text;
        bool urgent;
    };
    std::vector<Announcement> announcements;
    bool screenReader = false;
    int presents = 0;
    std::function<void()> idleHook;
    std::function<void(const Framebuffer&)> presentHook;

private:
    void TakePending(std::vector<InputEvent>& events);
    [[noreturn]] void Fail(const char* why);

    DWORD now = 0;
    std::int64_t calendarBase;
    DWORD calendarBaseMs = 0;
    std::deque<InputEvent> pending;
    bool keyHeld = false;
    InputEvent heldKey;
    DWORD nextRepeat = 0;
    DWORD idleMs = 0;  // virtual time passed waiting with nothing to do
};

}  // namespace headless
