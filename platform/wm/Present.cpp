// Composing the screen surface (the main window with its shown popups on top)
// and presenting it through the backend, only the part that was drawn on.
#include "platform/wm/Present.h"

#include "platform/Rect.h"
#include "platform/gdi/Bitmap.h"
#include "platform/wm/WindowFrame.h"
#include "platform/wm/WindowTable.h"

#include <algorithm>
#include <array>
#include <span>

namespace wm {

namespace {

constexpr DWORD FRAME_MS = 16;  // about 60 presents a second while the thread is held

RECT Bounds(int width, int height)
{
    return RECT{0, 0, static_cast<short>(width), static_cast<short>(height)};
}

// Copies the part of source, placed at x, y on the screen, that lies in area.
void CopyOnto(Framebuffer& screen, const Framebuffer& source, int x, int y, RECT area)
{
    const int fromX = std::max({0, static_cast<int>(area.left), x});
    const int toX = std::min({screen.width, static_cast<int>(area.right), x + source.width});
    const int fromY = std::max({0, static_cast<int>(area.top), y});
    const int toY = std::min({screen.height, static_cast<int>(area.bottom), y + source.height});
    if (toX <= fromX) return;
    for (int row = fromY; row < toY; ++row) {
        const auto* from = &source.pixels[static_cast<std::size_t>(row - y) * source.width + (fromX - x)];
        std::copy(from, from + (toX - fromX), &screen.pixels[static_cast<std::size_t>(row) * screen.width + fromX]);
    }
}

void FillDesktop(Framebuffer& screen, RECT area)
{
    for (int row = area.top; row < area.bottom; ++row) {
        auto begin = screen.pixels.begin() + static_cast<std::ptrdiff_t>(row) * screen.width;
        std::fill(begin + area.left, begin + area.right, DESKTOP_PIXEL);
    }
}

// Whether anything was drawn on a window since the last present.
bool AnythingDrawn()
{
    for (const auto& [id, w] : Wm().windows) {
        if (!w->drawn.Empty()) return true;
    }
    return false;
}

// The screen pixels drawn on since the last present, through the shown
// windows: the main window's own parts when it shows alone, else one
// rectangle that holds them all (what is composed); forgets what every window
// has drawn (a hidden one is composed whole when it is shown).
DrawnParts TakeDrawn(const Window* main, bool mainShown, const std::vector<Window*>& popups)
{
    DrawnParts changed;
    if (popups.empty()) {
        if (mainShown) changed = main->drawn;
    } else {
        RECT all = mainShown ? main->drawn.Bounds() : RECT{};
        for (const Window* popup : popups) {
            RECT area = popup->drawn.Bounds();
            OffsetRect(&area, popup->windowRect.left, popup->windowRect.top);
            UnionRect(&all, &all, &area);
        }
        changed.Add(all);
    }
    for (auto& [id, w] : Wm().windows) w->drawn.Clear();
    return changed;
}

}  // namespace

}  // namespace wm

void PresentIfChanged(bool force)
{
    wm::State& state = wm::Wm();
    if (!state.screenDirty && !wm::AnythingDrawn()) return;
    Backend& backend = CurrentBackend();
    DWORD now = backend.NowMs();
    if (!force && state.everPresented && now - state.lastPresentMs < wm::FRAME_MS) return;
    // Drawing is shown while the thread is held, not while a handler draws the
    // few pieces of one change: a move's erase before its copy, a paint's
    // erase before its cards. A handler that has not held the thread for a
    // frame's time, or a paint, shows nothing until it is done.
    if (!force && (state.paintsRunning > 0 || now - state.handlingSinceMs < wm::FRAME_MS)) return;

    wm::Window* main = wm::MainWindow();
    std::vector<wm::Window*> popups = wm::ShownPopups();
    const bool mainShown = main && wm::IsShown(*main);
    const int width = main ? main->surface.width : wm::DEFAULT_SCREEN_WIDTH;
    const int height = main ? main->surface.height : wm::DEFAULT_SCREEN_HEIGHT;
    const RECT bounds = wm::Bounds(width, height);
    bool whole = state.screenDirty;
    state.screenDirty = false;
    DrawnParts changed = wm::TakeDrawn(main, mainShown, popups);
    if (!mainShown && popups.empty()) return;
    if (main && main->icon != state.iconPresented) {
        state.iconPresented = main->icon;
        if (const Framebuffer* icon = IconPixels(main->icon)) backend.SetIcon(*icon);
    }
    const char* title = main ? main->title.c_str() : popups.front()->title.c_str();

    Framebuffer& screen = state.screen;
    if (popups.empty()) {
        // The main window alone: its surface is the screen, nothing to compose.
        if (!screen.pixels.empty()) screen = Framebuffer();
    } else if (screen.width != width || screen.height != height) {
        screen = Framebuffer(width, height, wm::DESKTOP_PIXEL);
        whole = true;
    }
    if (whole) {
        changed.Clear();
        changed.Add(bounds);
    }
    std::array<RECT, DrawnParts::MAX_PARTS> parts{};
    int count = 0;
    for (RECT part : changed) {
        IntersectRect(&part, &part, &bounds);
        if (!IsRectEmpty(&part)) parts[count++] = part;
    }
    if (count == 0) return;
    if (popups.empty()) {
        backend.PresentParts(main->surface, title, parts.data(), count);
    } else {
        for (const RECT& part : std::span(parts.data(), count)) {
            if (mainShown) {
                wm::CopyOnto(screen, main->surface, 0, 0, part);
            } else {
                wm::FillDesktop(screen, part);
            }
            for (const wm::Window* popup : popups)
                wm::CopyOnto(screen, popup->surface, popup->windowRect.left, popup->windowRect.top, part);
        }
        backend.PresentParts(screen, title, parts.data(), count);
    }
    state.lastPresentMs = now;
    state.everPresented = true;
}

void ShowFlash()
{
    // An inversion has marked what it drew; a flash with nothing drawn shows
    // the whole screen again.
    if (!wm::AnythingDrawn()) wm::MarkScreenDirty();
    PresentIfChanged(true);
    Backend& backend = CurrentBackend();
    if (DWORD hold = backend.FlashHoldMs()) backend.Sleep(hold);
}
