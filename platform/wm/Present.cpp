// Composing the screen surface (the main window with its shown popups on top)
// and presenting it through the backend, only the part that was drawn on.
#include "platform/wm/Present.h"

#include "platform/Rect.h"
#include "platform/gdi/Bitmap.h"
#include "platform/wm/WindowFrame.h"
#include "platform/wm/WindowTable.h"

#include <algorithm>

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
        if (!IsRectEmpty(&w->drawn)) return true;
    }
    return false;
}

// The screen pixels drawn on since the last present, through the shown
// windows; forgets what every window has drawn (a hidden one is composed
// whole when it is shown).
RECT TakeDrawn(const Window* main, bool mainShown, const std::vector<Window*>& popups)
{
    RECT changed{};
    if (mainShown) changed = main->drawn;
    for (const Window* popup : popups) {
        RECT area = popup->drawn;
        OffsetRect(&area, popup->windowRect.left, popup->windowRect.top);
        UnionRect(&changed, &changed, &area);
    }
    for (auto& [id, w] : Wm().windows) SetRectEmpty(&w->drawn);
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
    RECT changed = wm::TakeDrawn(main, mainShown, popups);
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
    if (whole) changed = bounds;
    IntersectRect(&changed, &changed, &bounds);
    if (IsRectEmpty(&changed)) return;
    if (popups.empty()) {
        backend.PresentArea(main->surface, title, changed);
    } else {
        if (mainShown) {
            wm::CopyOnto(screen, main->surface, 0, 0, changed);
        } else {
            wm::FillDesktop(screen, changed);
        }
        for (const wm::Window* popup : popups) wm::CopyOnto(screen, popup->surface, popup->windowRect.left, popup->windowRect.top, changed);
        backend.PresentArea(screen, title, changed);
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
