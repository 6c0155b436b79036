// The calls a test uses to install the headless backend, drive its clock and
// input, pump messages and read the screen.
#include "platform/backends/headless/Headless.h"

#include "platform/BackendTesting.h"
#include "platform/Messages.h"
#include "platform/backends/headless/HeadlessBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace headless {

namespace {

// Holds the one backend the functions below share and owns it. It is handed out by reference so
// that Install and Uninstall can replace or empty the pointer itself.
std::unique_ptr<HeadlessBackend>& Instance()
{
    static std::unique_ptr<HeadlessBackend> instance;
    return instance;
}

// Calls that need a backend come through here, so using one before Install, or after Uninstall,
// ends the program with a message instead of dereferencing null.
HeadlessBackend& Current()
{
    auto& instance = Instance();
    if (!instance) {
        std::fprintf(stderr, "headless backend: used before headless::Install()\n");
        std::abort();
    }
    return *instance;
}

InputEvent Event(InputEvent::Kind kind, int x = 0, int y = 0)
{
    InputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}

// A window procedure that never validates its paint would feed the pump forever.
constexpr int PUMP_LIMIT = 1000000;

}  // namespace

void Install(std::int64_t calendarStart)
{
    auto fresh = std::make_unique<HeadlessBackend>(calendarStart);
    // The platform is switched to the new backend before the assignment below destroys the
    // previous one; the other order would leave it pointing at a freed object for a moment.
    UseBackend(fresh.get());
    Instance() = std::move(fresh);
}

void Uninstall()
{
    // The platform lets go of the pointer first, because reset destroys the object behind it.
    UseBackend(nullptr);
    Instance().reset();
}

bool Installed()
{
    return Instance() != nullptr;
}

void AdvanceTime(DWORD ms)
{
    Current().Advance(ms);
}
void SetCalendarSeconds(std::int64_t seconds)
{
    Current().SetCalendar(seconds);
}
DWORD Now()
{
    return Current().NowMs();
}

void KeyDown(UINT virtualKey, WORD character)
{
    InputEvent event = Event(InputEvent::KeyDown);
    event.virtualKey = virtualKey;
    event.character = character;
    Current().Inject(event);
}

void KeyUp(UINT virtualKey)
{
    InputEvent event = Event(InputEvent::KeyUp);
    event.virtualKey = virtualKey;
    Current().Inject(event);
}

void PressKey(UINT virtualKey, WORD character)
{
    KeyDown(virtualKey, character);
    KeyUp(virtualKey);
}

void MouseMove(int x, int y)
{
    Current().Inject(Event(InputEvent::MouseMove, x, y));
}
void MouseDown(int x, int y)
{
    Current().Inject(Event(InputEvent::MouseDown, x, y));
}
void MouseUp(int x, int y)
{
    Current().Inject(Event(InputEvent::MouseUp, x, y));
}

void Click(int x, int y)
{
    MouseDown(x, y);
    MouseUp(x, y);
}

void Inject(const InputEvent& event)
{
    Current().Inject(event);
}

void RequestClose()
{
    Current().Inject(Event(InputEvent::CloseRequest));
}
void RequestTerminate()
{
    Current().Inject(Event(InputEvent::Terminate));
}
void Expose()
{
    Current().Inject(Event(InputEvent::Exposed));
}

// Messages that handlers post while this runs are taken by the same loop, so it ends only when
// nothing is ready or WM_QUIT comes. WM_QUIT is removed but not dispatched.
bool PumpMessages()
{
    MSG msg{};
    for (int count = 0; PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++count) {
        if (msg.message == WM_QUIT) return false;
        if (count > PUMP_LIMIT) {
            std::fprintf(stderr, "headless backend: messages never stop coming (a WM_PAINT that is never validated?)\n");
            std::abort();
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

bool RunFor(DWORD ms, DWORD stepMs)
{
    // What is already waiting is handled at the current time, before the clock moves; with ms 0
    // this is all that happens.
    if (!PumpMessages()) return false;
    // A step of 0 would never bring elapsed up to ms, and the loop would not end.
    stepMs = std::max<DWORD>(stepMs, 1);
    for (DWORD elapsed = 0; elapsed < ms;) {
        // The last step is cut to what remains: 12 ms in steps of 5 advances 5, 5 and 2. A quit on
        // the way leaves the rest of the time unspent.
        DWORD step = std::min(stepMs, ms - elapsed);
        AdvanceTime(step);
        elapsed += step;
        if (!PumpMessages()) return false;
    }
    return true;
}

std::function<void()> SetIdleHook(std::function<void()> hook)
{
    return std::exchange(Current().idleHook, std::move(hook));
}

const Framebuffer& Screen()
{
    // The result refers to the backend's own framebuffer, so it must not be used after the next
    // Install or Uninstall; ClientImage returns a copy instead.
    HeadlessBackend& backend = Current();
    PresentNow();
    return backend.screen;
}

std::uint32_t ClientPixel(HWND window, int x, int y)
{
    return ClientAreaPixel(window, x, y);
}

Framebuffer ClientImage(HWND window)
{
    return ClientAreaImage(window);
}

void CopyClientImage(HWND window, Framebuffer& image)
{
    CopyClientAreaImage(window, image);
}

bool SaveScreen(const char* path)
{
    const Framebuffer& screen = Screen();
    if (screen.width == 0 || screen.height == 0) return false;
    return SavePng(screen, path);
}

// The texts are copied, so the list stays valid after ClearAnnouncements.
std::vector<AnnouncedText> Announcements()
{
    std::vector<AnnouncedText> texts;
    for (const auto& said : Current().announcements) texts.push_back({said.text, said.urgent});
    return texts;
}

void ClearAnnouncements()
{
    Current().announcements.clear();
}

void SetScreenReaderRunning(bool running)
{
    // The flag changes before the event is queued, so code reacting to the event already finds the
    // new state.
    Current().screenReader = running;
    InputEvent event;
    event.kind = InputEvent::ScreenReaderChanged;
    Current().Inject(event);
}

int BeepCount()
{
    return Current().beeps;
}
const Framebuffer& WindowIcon()
{
    return Current().icon;
}
int PresentCount()
{
    return Current().presents;
}
void SetPresentHook(std::function<void(const Framebuffer& screen)> hook)
{
    Current().presentHook = std::move(hook);
}

// A negative count becomes 0 before the cast, which would otherwise turn -1 into a huge limit. The
// leading :: selects the global function; without it this one would call itself.
void SetTimerLimit(int count)
{
    ::SetTimerLimit(static_cast<std::size_t>(std::max(count, 0)));
}

}  // namespace headless
