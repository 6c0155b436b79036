// The SDL backend: desktop input, the clocks, the window, the beep and speech.
//
// Implements (Backend): NowMs (SDL's ticks), CalendarSeconds, WaitInput (SDL's
// events: keys with the text they type, the mouse, the close button, exposes,
// SIGINT/SIGTERM), Present and PresentArea (the window surface, zoomed),
// PresentParts (one PresentArea of their bounds: one surface update), Sleep,
// Beep (SdlBeep: a tone on SDL audio), SetIcon (SdlIcon), Announce and
// ScreenReaderRunning (SdlSpeech: speech-dispatcher, loaded at first use).
// Keeps the default: FlashHoldMs (30 ms). For the window tests,
// ReportsShown/ReportShown: what the window shows, read back from the X
// server (SdlX11Readback), when HANDSTACK_REPORT_SHOWN names a file.
// Reaches past SDL for X11 (under an X11 display only): the wait on the X
// connection itself (SdlX11Wait), the window's properties for any window
// manager (SdlX11Window), the harmless errors of a window already gone
// (SdlX11Errors), and XPutImage on a screen whose format SDL's surface cannot
// describe (SdlX11Image).
#include "platform/backends/sdl/SdlBackend.h"

#include "platform/Messages.h"
#include "platform/encoding/Cp1252.h"
#include "platform/backends/sdl/SdlBeep.h"
#include "platform/backends/sdl/SdlCompose.h"
#include "platform/backends/sdl/SdlKeys.h"
#include "platform/backends/sdl/SdlNoDisplay.h"
#include "platform/backends/sdl/SdlPads.h"
#include "platform/backends/sdl/SdlScreen.h"
#include "platform/backends/sdl/SdlSignals.h"
#include "platform/backends/sdl/SdlSpeech.h"
#include "platform/backends/sdl/SdlVirtualPad.h"
#include "platform/backends/sdl/SdlX11Errors.h"
#include "platform/backends/sdl/SdlX11Wait.h"
#include "platform/backends/sdl/ShownReport.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>

namespace {

// SDL is one per process; a second backend would share (and then quit) it.
bool sdlInUse = false;

bool ShowsWindows(const char* videoDriver)
{
    if (videoDriver == nullptr) {
        return false;
    }
    for (const char* invisible : {"offscreen", "dummy", "evdev"}) {
        if (std::strcmp(videoDriver, invisible) == 0) {
            return false;
        }
    }
    return true;
}

class SdlBackend final : public Backend {
public:
    SdlBackend() = default;

    DWORD NowMs() override { return static_cast<DWORD>(SDL_GetTicks64()); }
    std::int64_t CalendarSeconds() override { return static_cast<std::int64_t>(std::time(nullptr)); }

    void WaitInput(int timeoutMs, std::vector<InputEvent>& events) override
    {
        const std::size_t before = events.size();
        if (virtualPad) {
            // The test's pad: its lines are looked at every 20 ms at most.
            virtualPad->Poll();
            if (timeoutMs < 0 || timeoutMs > 20) timeoutMs = 20;
        }
        if (timeoutMs == 0) {
            // The program asks before every message it takes, and each look at
            // the display is a few system calls. Within a millisecond of the
            // last look (or of a wait that saw nothing arrive) a new one would
            // find nothing new, so the events already taken serve.
            if (SDL_GetTicks64() - lastLook >= 1) {
                Look();
            }
            TakeQueued(events);
            return;
        }
        // Before sleeping: what was drawn goes out, and what came in while
        // drawing is taken. With nothing shown since the last look (the
        // timer's wake-up at rest), the connection is as that look left it.
        if (shownSinceLook || connection < 0) {
            Look();
        }
        TakeQueued(events);
        if (events.size() != before) {
            return;
        }
        const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(timeoutMs < 0 ? 0 : timeoutMs);
        if (connection < 0) {
            connection = X11ConnectionOf(screen.Window());
        }
        // On X11 the wait is on the connection itself, and a wake-up looks at
        // the display once, only when something arrived: SDL's own wait looks
        // before and after sleeping, a few system calls each time. Events the
        // program has no use for (focus, pointer entering) wake it too; keep
        // waiting until something of ours arrives or time is up.
        for (;;) {
            int left = -1;
            if (timeoutMs > 0) {
                const Uint64 now = SDL_GetTicks64();
                if (now >= deadline) {
                    return;
                }
                left = static_cast<int>(deadline - now);
            }
            // Game pads (and pads plugged in) are read when SDL looks, not
            // through the X connection: the wait is cut short that often.
            const int padLook = pads.LookEveryMs();
            const bool cut = left < 0 || left > padLook;
            const int wait = cut ? padLook : left;
            const int ready = connection >= 0 ? WaitForX11Connection(connection, wait) : -1;
            if (ready == 0 && !cut) {
                // Nothing arrived: that was as good as a look.
                lastLook = SDL_GetTicks64();
                return;
            }
            if (ready >= 0) {
                Look();
            } else {
                connection = -1;  // SDL's own wait from now on
                SDL_Event event;
                if (SDL_WaitEventTimeout(&event, wait) != 0) {
                    Translate(event, events);
                } else if (!cut) {
                    return;
                } else {
                    Look();  // SDL's own wait (Wayland's) may not look at the pads
                }
            }
            TakeQueued(events);
            if (events.size() != before) {
                return;
            }
        }
    }

    void Present(const Framebuffer& frame, const char* title) override
    {
        shownSinceLook = true;
        screen.Show(frame, title);
    }
    void PresentArea(const Framebuffer& frame, const char* title, RECT changed) override
    {
        shownSinceLook = true;
        screen.ShowArea(frame, title, changed.left, changed.top, changed.right, changed.bottom);
    }
    void PresentParts(const Framebuffer& frame, const char* title, const RECT* parts, int count) override
    {
        // SDL sends (and waits for) each surface update by itself.
        PresentArea(frame, title, PartsBounds(parts, count));
    }
    void Sleep(DWORD ms) override { SDL_Delay(ms); }
    void Beep() override { beep.Play(); }
    void SetIcon(const Framebuffer& icon) override { screen.SetIcon(icon); }
    int Zoom() override { return screen.Zoom(); }
    int SetZoom(int zoom) override { return screen.RequestZoom(zoom); }
    void Announce(const char* text, bool urgent) override { speech.Say(text, urgent); }
    bool ScreenReaderRunning() override { return speech.ScreenReaderRunning(); }
    bool ReportsShown() override { return !reportPath.empty(); }
    void ReportShown(const char* label, RECT area, RECT leftOut) override;

private:
    // One look at the display connection: sends what is buffered, reads what
    // arrived.
    void Look()
    {
        SDL_PumpEvents();
        lastLook = SDL_GetTicks64();
        shownSinceLook = false;
    }
    // Translates the events SDL has queued, without looking for new ones.
    void TakeQueued(std::vector<InputEvent>& events)
    {
        if (TakeHangUp()) {
            InputEvent input;
            input.kind = InputEvent::Terminate;
            events.push_back(input);
        }
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
            Translate(event, events);
        }
        // Learnt by the speech thread; the program hears of it at its next look.
        if (speech.TakeScreenReaderChange()) {
            InputEvent change;
            change.kind = InputEvent::ScreenReaderChanged;
            events.push_back(change);
        }
    }
    void Translate(const SDL_Event& event, std::vector<InputEvent>& events);
    void TranslateKeyDown(const SDL_KeyboardEvent& key, std::vector<InputEvent>& events);
    void AddText(const char* utf8, std::vector<InputEvent>& events);

    // Declared first so that it goes last: the window and the beep are closed
    // before SDL itself.
    struct Session {
        Session() { sdlInUse = true; }
        ~Session()
        {
            SDL_StopTextInput();
            SDL_Quit();
            StopGuardingStaleWindowErrors();
            sdlInUse = false;
        }
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
    } session;
    SdlScreen screen;
    SdlPads pads;
    std::unique_ptr<SdlVirtualPad> virtualPad = SdlVirtualPad::FromEnvironment();
    SdlBeep beep;
    SdlSpeech speech;
    Uint64 lastLook = 0;
    bool shownSinceLook = true;  // the window may have been drawn or retitled since the last look
    int connection = -1;         // the X connection, once the window is open; -1: SDL's own wait
    // The window tests' report of what the window shows, appended to; empty: none.
    std::string reportPath = ShownReportPath();
};

void SdlBackend::ReportShown(const char* label, RECT area, RECT leftOut)
{
    std::vector<std::uint32_t> pixels;
    std::string reason;
    const bool read = screen.ReadShown(area.left, area.top, area.right, area.bottom, pixels, reason);
    AppendShownReport(reportPath, label, area, leftOut, read ? &pixels : nullptr, reason);
}

void SdlBackend::Translate(const SDL_Event& event, std::vector<InputEvent>& events)
{
    if (pads.Translate(event, events)) {
        return;
    }
    InputEvent input;
    switch (event.type) {
    case SDL_QUIT:  // with quit-on-last-window-close off, only SIGTERM and SIGINT make it (SIGHUP: TakeQueued)
        input.kind = InputEvent::Terminate;
        events.push_back(input);
        break;
    case SDL_SYSWMEVENT:
        // The window destroyed by another client: nothing is left to show, so
        // the program ends as it does when told to.
        if (IsWindowDestroyedFromOutside(event)) {
            input.kind = InputEvent::Terminate;
            events.push_back(input);
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            input.kind = InputEvent::CloseRequest;
            events.push_back(input);
            break;
        // Another window took the focus, or the window went down to the task
        // bar: the player is away (a game pauses, Pause When Inactive).
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            input.kind = InputEvent::FocusLost;
            events.push_back(input);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            input.kind = InputEvent::FocusGained;
            events.push_back(input);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            screen.SurfaceLost();
            [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED:
            screen.Refresh();
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED && screen.TakeMappingExpose()) {
                break;
            }
            input.kind = InputEvent::Exposed;
            events.push_back(input);
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
        TranslateKeyDown(event.key, events);
        break;
    case SDL_KEYUP:
        input.kind = InputEvent::KeyUp;
        input.virtualKey = VirtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode);
        if (input.virtualKey != 0) {
            events.push_back(input);
        }
        break;
    case SDL_TEXTINPUT:
        // Text with no key before it: an input method's composed characters.
        if (TypesText(static_cast<Uint16>(SDL_GetModState()))) {
            AddText(event.text.text, events);
        }
        break;
    case SDL_MOUSEMOTION:
        input.kind = InputEvent::MouseMove;
        screen.ToFrame(event.motion.x, event.motion.y, input.x, input.y);
        events.push_back(input);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button < SDL_BUTTON_LEFT || event.button.button > SDL_BUTTON_RIGHT) {
            break;
        }
        input.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown : InputEvent::MouseUp;
        input.button = event.button.button;
        screen.ToFrame(event.button.x, event.button.y, input.x, input.y);
        events.push_back(input);
        break;
    default:
        break;
    }
}

void SdlBackend::TranslateKeyDown(const SDL_KeyboardEvent& key, std::vector<InputEvent>& events)
{
    InputEvent input;
    input.kind = InputEvent::KeyDown;
    input.virtualKey = VirtualKeyFromSdl(key.keysym.sym, key.keysym.scancode);
    input.repeat = key.repeat != 0;
    input.character = ControlCharacterOf(input.virtualKey);
    // F11 and Alt+Enter switch fullscreen; the keys still go on as keys (the
    // platform keeps Alt's state from them).
    if (!input.repeat && (input.virtualKey == VK_F11 || (input.virtualKey == VK_RETURN && (key.keysym.mod & KMOD_ALT) != 0))) {
        screen.ToggleFullscreen();
    }
    // SDL sends a key's text as an event of its own right after the key; the
    // platform wants both in one.
    SDL_Event next;
    std::vector<WORD> text;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT) {
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        if (TypesText(key.keysym.mod)) {
            text = Utf8ToCharacters(next.text.text);
        }
    }
    AppendKeyDown(input, text, events);
}

void SdlBackend::AddText(const char* utf8, std::vector<InputEvent>& events)
{
    for (const WORD ch : Utf8ToCharacters(utf8)) {
        InputEvent input;
        input.kind = InputEvent::KeyDown;
        input.character = ch;
        events.push_back(input);
    }
}

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend()
{
    if (sdlInUse) {
        std::fprintf(stderr, "handstack: the SDL backend is already in use\n");
        return nullptr;
    }
    // The screen is a few hundred kilobytes of software pixels: the window
    // surface shows it without a GPU context, its memory and its threads.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing the window is the program's decision (WM_CLOSE), not SDL's.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A card game has no business keeping the screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // On Wayland, SDL 2.26 that asked for server-side decorations and is told
    // no (cage, GNOME) switches to libdecor and loses its window on the way,
    // which then never shows; with libdecor from the start there is no switch
    // (libdecor still takes the compositor's decorations where it gives them).
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_PREFER_LIBDECOR, "1");
    // Before anything is written: under a file size limit the program starts.
    IgnoreFileSizeSignal();
    // SDL opens the input method at once; its compose table need not be the
    // locale's whole one.
    UseLatinComposeTable();
    GuardStaleWindowErrors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        const std::string reason = SDL_GetError();
        ReportNoDisplay(reason.c_str());
        StopGuardingStaleWindowErrors();
        return nullptr;
    }
    // Only X11 gives a window pixels of its own to draw in; elsewhere (Wayland)
    // SDL shows the window surface through a texture, which the hint above
    // would forbid, leaving no surface at all.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    // Without a display SDL settles for a driver that shows nothing; a window
    // nobody can see is no window, unless someone asked for that driver.
    if (!ShowsWindows(SDL_GetCurrentVideoDriver()) && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        ReportNoDisplay(nullptr);
        StopGuardingStaleWindowErrors();
        return nullptr;
    }
    // Game pads, plugged in now or later; without them the game plays as before.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "handstack: no game pads: %s\n", SDL_GetError());
    }
    SDL_StartTextInput();
    CatchHangUp();
    return std::make_unique<SdlBackend>();
}
