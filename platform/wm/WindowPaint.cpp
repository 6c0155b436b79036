// The paint cycle: invalid areas, WM_PAINT at once (UpdateWindow), and the
// device contexts that draw on a window's surface.
#include "platform/wm/WindowPaint.h"

#include "platform/Gdi.h"
#include "platform/Rect.h"
#include "platform/Window.h"
#include "platform/gdi/GdiContexts.h"
#include "platform/gdi/GdiShapes.h"
#include "platform/wm/Present.h"
#include "platform/wm/WindowTable.h"

#include <algorithm>

namespace wm {

namespace {

RECT ClientRect(const Window& w)
{
    return RECT{0, 0, static_cast<short>(w.clientWidth), static_cast<short>(w.clientHeight)};
}

// A client rectangle of w in the coordinates of its top-level surface, cut
// to the surface.
RECT ToSurface(const Window& w, RECT r)
{
    OffsetRect(&r, w.clientInSurface.x, w.clientInSurface.y);
    const Window* top = Find(w.topLevel);
    if (top) {
        RECT bounds{0, 0, static_cast<short>(top->surface.width), static_cast<short>(top->surface.height)};
        IntersectRect(&r, &r, &bounds);
    }
    return r;
}

HDC WindowDC(Window& w, RECT clientClip)
{
    Window* top = Find(w.topLevel);
    if (!top) return nullptr;
    RECT clip = ToSurface(w, clientClip);
    HDC dc = CreateSurfaceDC(&top->surface, w.clientInSurface, clip, &top->drawn);
    if (dc) Wm().windowDCs.emplace_back(dc, w.handle);
    return dc;
}

// Forgets dc (handed out by WindowDC and not yet given back) and destroys it;
// false when it is not one.
bool GiveBackDC(HDC dc)
{
    auto& dcs = Wm().windowDCs;
    const auto found = std::find_if(dcs.begin(), dcs.end(), [dc](const auto& entry) { return entry.first == dc; });
    if (found == dcs.end()) return false;
    dcs.erase(found);
    DestroySurfaceDC(dc);
    return true;
}

}  // namespace

void InvalidateAll(Window& w)
{
    w.invalid = ClientRect(w);
    w.eraseInvalid = true;
    for (auto& [id, child] : Wm().windows) {
        if ((child->style & WS_CHILD) && child->owner == w.handle) InvalidateAll(*child);
    }
}

void PaintBar(Window& w)
{
    if (w.menuRows <= 0 || w.destroying) return;
    RECT bar{0, 0, static_cast<short>(w.surface.width), static_cast<short>(w.menuRows)};
    HDC dc = CreateSurfaceDC(&w.surface, POINT{0, 0}, bar, &w.drawn);
    if (!dc) return;
    if (CurrentMenuBarHook().paint) CurrentMenuBarHook().paint(w.handle, dc);
    DestroySurfaceDC(dc);
}

void ForgetDCsOf(HWND window)
{
    auto& dcs = Wm().windowDCs;
    for (auto it = dcs.begin(); it != dcs.end();) {
        if (it->second == window) {
            DestroySurfaceDC(it->first);
            it = dcs.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace wm

namespace {

MenuBarHook menuBar;

}  // namespace

void SetMenuBarHook(const MenuBarHook& hook)
{
    menuBar = hook;
}

const MenuBarHook& CurrentMenuBarHook()
{
    return menuBar;
}

void RedrawMenuBar(HWND window)
{
    if (wm::Window* w = wm::Find(window)) wm::PaintBar(*w);
}

void InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    if (!window) {
        // No window: the whole screen, every window on it.
        for (auto& [id, each] : wm::Wm().windows) wm::InvalidateAll(*each);
        return;
    }
    wm::Window* w = wm::Find(window);
    if (!w) return;
    RECT area = wm::ClientRect(*w);
    if (rect) IntersectRect(&area, rect, &area);
    if (IsRectEmpty(&area)) return;
    UnionRect(&w->invalid, &w->invalid, &area);
    if (erase) w->eraseInvalid = true;
    // Children sit on their parent's pixels: what the parent repaints, they repaint too.
    std::vector<std::pair<HWND, RECT>> children;
    for (auto& [id, child] : wm::Wm().windows) {
        RECT overlap{};
        if ((child->style & WS_CHILD) && child->owner == window && IntersectRect(&overlap, &area, &child->windowRect)) {
            OffsetRect(&overlap, -child->windowRect.left, -child->windowRect.top);
            children.emplace_back(child->handle, overlap);
        }
    }
    for (auto& [child, overlap] : children) InvalidateRect(child, &overlap, erase);
}

void ValidateRect(HWND window, const RECT* rect)
{
    wm::Window* w = wm::Find(window);
    if (!w) return;
    RECT& inv = w->invalid;
    if (!rect) {
        SetRectEmpty(&inv);
    } else if (!IsRectEmpty(&inv)) {
        // The invalid area is one bounding rectangle: it shrinks only where the
        // valid part takes away a whole band at one of its edges.
        const RECT& v = *rect;
        bool coversX = v.left <= inv.left && v.right >= inv.right;
        bool coversY = v.top <= inv.top && v.bottom >= inv.bottom;
        if (coversX && coversY) {
            SetRectEmpty(&inv);
        } else if (coversX && v.top <= inv.top && v.bottom > inv.top) {
            inv.top = v.bottom;
        } else if (coversX && v.bottom >= inv.bottom && v.top < inv.bottom) {
            inv.bottom = v.top;
        } else if (coversY && v.left <= inv.left && v.right > inv.left) {
            inv.left = v.right;
        } else if (coversY && v.right >= inv.right && v.left < inv.right) {
            inv.right = v.left;
        }
    }
    if (IsRectEmpty(&inv)) {
        SetRectEmpty(&inv);
        w->eraseInvalid = false;
    }
}

void UpdateWindow(HWND window)
{
    wm::Window* w = wm::Find(window);
    if (!w) return;
    if (wm::IsShown(*w) && !IsRectEmpty(&w->invalid)) SendMessage(window, WM_PAINT, 0, 0);
    std::vector<HWND> children;
    for (auto& [id, child] : wm::Wm().windows) {
        if ((child->style & WS_CHILD) && child->owner == window) children.push_back(child->handle);
    }
    for (HWND child : children) UpdateWindow(child);
}

HDC GetDC(HWND window)
{
    wm::Window* w = wm::Find(window);
    if (!w) return nullptr;
    return wm::WindowDC(*w, wm::ClientRect(*w));
}

int ReleaseDC(HWND window, HDC dc)
{
    (void)window;
    if (!wm::GiveBackDC(dc)) return 0;
    // Drawing done while the program holds the thread still reaches the screen.
    PresentIfChanged(false);
    return 1;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    if (!paint) return nullptr;
    *paint = PAINTSTRUCT{};
    wm::Window* w = wm::Find(window);
    if (!w) return nullptr;
    RECT area = w->invalid;
    bool erase = w->eraseInvalid;
    // Validated now, so that what the handler invalidates while painting stays invalid.
    SetRectEmpty(&w->invalid);
    w->eraseInvalid = false;
    if (IsRectEmpty(&area)) SetRectEmpty(&area);
    paint->rcPaint = area;
    paint->fErase = FALSE;
    wm::Window* top = wm::Find(w->topLevel);
    if (erase && top && !IsRectEmpty(&area)) {
        RECT erased = wm::ToSurface(*w, area);
        FillSurface(top->surface, erased, w->background);
        top->drawn.Add(erased);
    }
    paint->hdc = wm::WindowDC(*w, area);
    return paint->hdc;
}

void EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    (void)window;
    if (!paint) return;
    wm::GiveBackDC(paint->hdc);
}
