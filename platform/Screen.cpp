// Composing the screen surface (the main window with its shown popups on top)
// and presenting it through the backend when something has changed.
#include "platform/internal/Surface.h"
#include "platform/internal/WindowFrame.h"
#include "platform/internal/WindowTable.h"

#include <algorithm>

namespace wm {

namespace {

constexpr DWORD FRAME_MS = 16;  // about 60 presents a second while the thread is held

void CopyOnto(Framebuffer& screen, const Framebuffer& source, int x, int y)
{
    int fromX = std::max(0, -x);
    int toX = std::min(source.width, screen.width - x);
    for (int row = std::max(0, -y); row < source.height && row + y < screen.height; ++row) {
        if (toX <= fromX) break;
        const auto* from = &source.pixels[static_cast<std::size_t>(row) * source.width + fromX];
        std::copy(from, from + (toX - fromX), &screen.pixels[static_cast<std::size_t>(row + y) * screen.width + fromX + x]);
    }
}

}  // namespace

// Composes the screen; false when no window is shown at all.
bool Compose(Framebuffer& screen, std::string& title)
{
    Window* main = MainWindow();
    std::vector<Window*> popups = ShownPopups();
    bool mainShown = main && IsShown(*main);
    if (!mainShown && popups.empty()) return false;
    int width = main ? main->surface.width : DEFAULT_SCREEN_WIDTH;
    int height = main ? main->surface.height : DEFAULT_SCREEN_HEIGHT;
    if (mainShown) {
        screen = main->surface;
    } else if (screen.width != width || screen.height != height) {
        screen = Framebuffer(width, height, DESKTOP_PIXEL);
    } else {
        std::fill(screen.pixels.begin(), screen.pixels.end(), DESKTOP_PIXEL);
    }
    for (const Window* popup : popups) CopyOnto(screen, popup->surface, popup->windowRect.left, popup->windowRect.top);
    title = main ? main->title : popups.front()->title;
    return true;
}

}  // namespace wm

void PresentIfChanged(bool force)
{
    wm::State& state = wm::Wm();
    if (!state.screenDirty) return;
    Backend& backend = CurrentBackend();
    DWORD now = backend.NowMs();
    if (!force && state.everPresented && now - state.lastPresentMs < wm::FRAME_MS) return;
    std::string title;
    state.screenDirty = false;
    if (!wm::Compose(state.screen, title)) return;
    backend.Present(state.screen, title.c_str());
    state.lastPresentMs = now;
    state.everPresented = true;
}

void ShowFlash()
{
    wm::MarkScreenDirty();
    PresentIfChanged(true);
    Backend& backend = CurrentBackend();
    if (DWORD hold = backend.FlashHoldMs()) backend.Sleep(hold);
}
