// The window manager's answers to a test backend: the screen now, a window's
// client pixels read from its surface, the timer limit.
#include "platform/BackendTesting.h"

#include "platform/wm/Present.h"
#include "platform/wm/WindowTable.h"

#include <algorithm>

void PresentNow()
{
    PresentIfChanged(true);
}

std::uint32_t ClientAreaPixel(HWND window, int x, int y)
{
    const wm::Window* w = wm::Find(window);
    const wm::Window* top = w ? wm::Find(w->topLevel) : nullptr;
    if (!top || x < 0 || y < 0 || x >= w->clientWidth || y >= w->clientHeight) return 0xFFFFFFFF;
    int sx = w->clientInSurface.x + x;
    int sy = w->clientInSurface.y + y;
    return top->surface.Contains(sx, sy) ? top->surface.At(sx, sy) : 0xFFFFFFFF;
}

Framebuffer ClientAreaImage(HWND window)
{
    Framebuffer image;
    CopyClientAreaImage(window, image);
    return image;
}

void CopyClientAreaImage(HWND window, Framebuffer& image)
{
    const wm::Window* w = wm::Find(window);
    if (!w) {
        image = Framebuffer{};
        return;
    }
    const wm::Window* top = wm::Find(w->topLevel);
    image.width = w->clientWidth;
    image.height = w->clientHeight;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0xFFFFFFFF);
    if (!top) return;
    // Row by row into storage the caller may reuse: the repaint checks copy
    // the client area after every message.
    const Framebuffer& surface = top->surface;
    const int dx = w->clientInSurface.x, dy = w->clientInSurface.y;
    const int fromX = std::max(0, -dx), toX = std::min(image.width, surface.width - dx);
    const int fromY = std::max(0, -dy), toY = std::min(image.height, surface.height - dy);
    for (int y = fromY; y < toY && fromX < toX; ++y) {
        const auto* row = &surface.pixels[static_cast<std::size_t>(y + dy) * surface.width + dx];
        std::copy(row + fromX, row + toX, &image.pixels[static_cast<std::size_t>(y) * image.width + fromX]);
    }
}

void SetTimerLimit(std::size_t count)
{
    wm::Wm().timerLimit = count;
}
