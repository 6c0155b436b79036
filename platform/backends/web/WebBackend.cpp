// The web backend: the C++ half. Waits and sleeps hand the thread back to the
// browser (through Asyncify, which unwinds the whole call stack, modal loops
// and all, and rewinds it when the wait ends); input comes from the page half,
// the game pads through the platform's PadReader.
//
// Implements (Backend): NowMs and CalendarSeconds (the page's clocks, or the
// test driver's: WebDriver), WaitInput (the page's key, mouse and touch
// events, the pads through the PadReader),
// Present and PresentArea (the changed pixels onto the canvas), PresentParts
// (one PresentArea of their bounds: one putImageData a frame), Sleep, Beep
// (a tone through Web Audio), Announce (the page's live regions), FlashHoldMs
// (0 under the test driver). Keeps the defaults: SetIcon (the page has its
// own), ScreenReaderRunning (a page cannot tell).
// Reaches past emscripten's C library for the page itself (WebPage.js,
// WebView.js, WebTouch.js, WebPads.js): the canvas, the events, the turns
// given to the browser, the storage (WebFiles).
#include "platform/backends/web/WebBackend.h"

#include "platform/Gamepad.h"
#include "platform/backends/web/WebDriver.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

extern "C" {
void web_Start();
int web_TakeEvent(int* record);
void web_Wait(int ms);
void web_Yield();
int web_StartCommand(char* buffer, int size);
void web_Present(const std::uint32_t* pixels, int width, int height, int x, int y, int w, int h);
void web_SetTitle(const char* text, int length);
void web_Beep();
void web_Announce(const char* text, int length, int urgent);
void web_Ended();
int web_PadsChanged();
int web_ReadPads(int* records, int most);
}

namespace {

// The program may hold the thread (a drop, a run of timer messages at the
// fastest level); it gives the browser a turn at least this often, to paint
// and to take events, as a desktop window is shown while the thread is held.
constexpr double TURN_MS = 16.0;
// Until the first frame is on the canvas a turn shows nothing and only puts
// the frame off; the browser still gets one this often, should the program
// hold the thread that long before it shows anything.
constexpr double FIRST_TURN_MS = 250.0;
// The page's reading of one pad: its index, the ten PadControls held or not,
// the left stick's x and y in thousandths.
constexpr int PAD_RECORD = 3 + PAD_CONTROL_COUNT;
constexpr int MAX_PADS = 8;

// One canvas pixel (R, G, B, A in memory) from a frame pixel (0x00RRGGBB).
std::uint32_t CanvasPixel(std::uint32_t rgb)
{
    return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

// An allocator whose plain elements start unset, for a buffer whose every
// element is written before it is read: a new canvas's 200,000 pixels are
// not cleared first.
template <typename T>
struct UnsetAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <typename U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept
    {
    }
    template <typename U>
    void construct(U*) noexcept
    {
        static_assert(std::is_trivially_default_constructible_v<U>);
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args)
    {
        std::construct_at(at, std::forward<Args>(args)...);
    }
};

// Frame pixels to canvas pixels, two at a time: the first frame's code runs
// as the browser's quick first compile makes it, where each operation counts.
void ToCanvasPixels(const std::uint32_t* source, std::uint32_t* target, std::size_t count)
{
    constexpr std::uint64_t LOW = 0x000000FF000000FFull, MIDDLE = 0x0000FF000000FF00ull, OPAQUE = 0xFF000000FF000000ull;
    std::size_t i = 0;
    for (; i + 1 < count; i += 2) {
        std::uint64_t two;
        std::memcpy(&two, source + i, sizeof two);
        two = OPAQUE | ((two & LOW) << 16) | (two & MIDDLE) | ((two >> 16) & LOW);
        std::memcpy(target + i, &two, sizeof two);
    }
    if (i < count) target[i] = CanvasPixel(source[i]);
}

class WebBackend final : public Backend {
public:
    WebBackend() : start(emscripten_get_now()), lastTurn(start) { web_Start(); }

    DWORD NowMs() override
    {
        if (driver.Active()) return driver.NowMs();
        return static_cast<DWORD>(emscripten_get_now() - start);
    }

    std::int64_t CalendarSeconds() override
    {
        if (driver.Active()) return driver.CalendarSeconds();
        return static_cast<std::int64_t>(std::time(nullptr));
    }

    void WaitInput(int timeoutMs, std::vector<InputEvent>& events) override
    {
        const std::size_t before = events.size();
        Take(events);
        if (events.size() != before) return;
        if (timeoutMs == 0) {
            if (!driver.Active() || driver.EveryTurn()) TakeTurnIfDue();
            Take(events);
            return;
        }
        if (driver.Active()) {
            // As the headless backend with a test's idle hook.
            driver.Step();
        } else {
            web_Wait(timeoutMs);
            lastTurn = emscripten_get_now();
        }
        Take(events);
    }

    void Present(const Framebuffer& frame, const char* title) override
    {
        PresentArea(frame, title, RECT{0, 0, static_cast<short>(frame.width), static_cast<short>(frame.height)});
    }

    void PresentParts(const Framebuffer& frame, const char* title, const RECT* parts, int count) override
    {
        PresentArea(frame, title, PartsBounds(parts, count));
    }

    void PresentArea(const Framebuffer& frame, const char* title, RECT changed) override
    {
        ShowTitle(title);
        if (frame.width != width || frame.height != height) {
            // A canvas of a new size (the first frame's) takes every pixel:
            // no comparing, no bounds.
            width = frame.width;
            height = frame.height;
            const std::size_t count = static_cast<std::size_t>(width) * height;
            canvas.resize(count);
            ToCanvasPixels(frame.pixels.data(), canvas.data(), count);
            if (count > 0) {
                Show(0, 0, width, height);
                return;
            }
        }
        // Only the pixels that differ from the canvas go to it: a present of
        // the whole screen after a small change costs a small putImageData.
        int left = width, top = height, right = 0, bottom = 0;
        const int fromX = std::max(0, static_cast<int>(changed.left)), toX = std::min(width, static_cast<int>(changed.right));
        const int fromY = std::max(0, static_cast<int>(changed.top)), toY = std::min(height, static_cast<int>(changed.bottom));
        // Plain comparisons in the loop, the bounds taken once a row: at the
        // size level the library's min and max stay calls, a few for each of
        // a whole screen's 200,000 pixels.
        for (int y = fromY; y < toY; ++y) {
            const std::uint32_t* source = &frame.pixels[static_cast<std::size_t>(y) * width];
            std::uint32_t* target = &canvas[static_cast<std::size_t>(y) * width];
            int first = toX, last = fromX;
            for (int x = fromX; x < toX; ++x) {
                const std::uint32_t pixel = CanvasPixel(source[x]);
                if (target[x] == pixel) continue;
                target[x] = pixel;
                if (first == toX) first = x;
                last = x + 1;
            }
            if (first == toX) continue;
            if (first < left) left = first;
            if (last > right) right = last;
            if (top == height) top = y;
            bottom = y + 1;
        }
        if (right > left) {
            Show(left, top, right - left, bottom - top);
            return;
        }
        if (!driver.Active() || driver.EveryTurn()) TakeTurnIfDue();
    }

    void Sleep(DWORD ms) override
    {
        if (driver.Active()) {
            driver.Advance(ms);
            return;
        }
        emscripten_sleep(ms);
        lastTurn = emscripten_get_now();
    }

    void Beep() override { web_Beep(); }
    // Into the page's live regions, which the screen reader reads out.
    void Announce(const char* text, bool urgent) override
    {
        const std::string bytes = text ? text : "";
        web_Announce(bytes.data(), static_cast<int>(bytes.size()), urgent ? 1 : 0);
    }

    // The manual clock costs no time for a flash, as the headless one.
    DWORD FlashHoldMs() override { return driver.Active() ? 0 : Backend::FlashHoldMs(); }

private:
    // Puts the part x, y, w, h of the canvas on the page, then gives the browser its turn when one is due.
    void Show(int x, int y, int w, int h)
    {
        web_Present(canvas.data(), width, height, x, y, w, h);
        presented = true;
        if (!driver.Active() || driver.EveryTurn()) TakeTurnIfDue();
    }

    void Take(std::vector<InputEvent>& events)
    {
        if (web_PadsChanged() == 1) TakePads(events);
        int record[8];
        while (web_TakeEvent(record) == 1) {
            InputEvent event;
            event.kind = static_cast<InputEvent::Kind>(record[0]);
            event.virtualKey = static_cast<UINT>(record[1]);
            event.character = static_cast<WORD>(record[2]);
            event.repeat = record[3] != 0;
            event.x = record[4];
            event.y = record[5];
            event.button = record[6];
            event.padControl = record[7];
            events.push_back(event);
        }
    }

    void TakePads(std::vector<InputEvent>& events)
    {
        int records[PAD_RECORD * MAX_PADS];
        const int count = std::min(web_ReadPads(records, MAX_PADS), MAX_PADS);
        std::set<int> seen;
        for (int i = 0; i < count; ++i) {
            const int* record = &records[i * PAD_RECORD];
            PadSnapshot snapshot;
            for (int c = 0; c < PAD_CONTROL_COUNT; ++c) snapshot.held[c] = record[1 + c] != 0;
            snapshot.stickX = static_cast<float>(record[1 + PAD_CONTROL_COUNT]) / 1000.0f;
            snapshot.stickY = static_cast<float>(record[2 + PAD_CONTROL_COUNT]) / 1000.0f;
            pads.Update(record[0], snapshot, events);
            seen.insert(record[0]);
        }
        for (int pad : padsKnown) {
            if (!seen.count(pad)) pads.Remove(pad, events);
        }
        padsKnown = seen;
    }

    void TakeTurnIfDue()
    {
        const double now = emscripten_get_now();
        if (!driver.EveryTurn() && now - lastTurn < (presented ? TURN_MS : FIRST_TURN_MS)) return;
        web_Yield();
        lastTurn = emscripten_get_now();
    }

    void ShowTitle(const char* title)
    {
        const std::string text = title ? title : "";
        if (text == shownTitle) return;
        shownTitle = text;
        web_SetTitle(text.data(), static_cast<int>(text.size()));
    }

    web::DriverClock driver;
    double start;
    double lastTurn;
    bool presented = false;  // the canvas has shown a frame
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t, UnsetAllocator<std::uint32_t>> canvas;  // what the canvas shows, in its own byte order
    std::string shownTitle;
    PadReader pads;
    std::set<int> padsKnown;  // the page's indexes of the pads it showed last
};

}  // namespace

std::unique_ptr<Backend> CreateWebBackend()
{
    return std::make_unique<WebBackend>();
}

void ShowProgramEnded()
{
    web_Ended();
}

std::string WebStartCommand()
{
    char command[1024];
    const int length = web_StartCommand(command, static_cast<int>(sizeof command));
    return std::string(command, static_cast<std::size_t>(length > 0 ? length : 0));
}
