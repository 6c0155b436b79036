// The window manager's answers to a test backend: the screen now, a window's
// client pixels read from its surface, the timer limit.
#include "platform/BackendTesting.h"

#include "platform/wm/Present.h"
#include "platform/wm/WindowTable.h"

void PresentNow() { PresentIfChanged(true); }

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
    const wm::Window* w = wm::Find(window);
    if (!w) return Framebuffer{};
    Framebuffer image(w->clientWidth, w->clientHeight, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) image.At(x, y) = ClientAreaPixel(window, x, y);
    return image;
}

void SetTimerLimit(std::size_t count) { wm::Wm().timerLimit = count; }
