// Filled shapes and single pixels: Rectangle, FillRect, InvertRect, SetPixel,
// GetPixel, and the window manager's background fill.
#include "platform/gdi/GdiShapes.h"

#include "platform/Gdi.h"
#include "platform/gdi/GdiState.h"

#include <algorithm>
#include <utility>

using namespace gdi;

// Takes its corners in any order, with right and bottom exclusive. The brush fills only what the
// outline leaves free, so no interior pixel is painted twice.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    DeviceContext* context = FindDC(dc);
    if (!context) return FALSE;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    Canvas canvas = CanvasOf(*context);
    if (!canvas.Valid()) return TRUE;
    const PenObject* pen = Find<PenObject>(context->pen);
    const BrushObject* brush = Find<BrushObject>(context->brush);
    // The outline lies inside the rectangle: a wider pen grows inward.
    int edge = pen && pen->style != PS_NULL ? std::min({pen->width, (right - left + 1) / 2, (bottom - top + 1) / 2}) : 0;
    // For a rectangle 10 wide and 6 high, a width-2 pen leaves columns 2 to 7 and rows 2 to 3. A
    // width-5 pen is cut to edge 3, the interior becomes empty and Fill draws nothing. Halves
    // round up so that the middle row of an odd height is covered too.
    if (brush && !brush->hollow) canvas.Fill(left + edge, top + edge, right - edge, bottom - edge, ToPixel(brush->color));
    // A positive edge also means that pen is not null. The top and bottom strips take the corners,
    // and the side strips run only between them.
    if (edge > 0) {
        std::uint32_t pixel = ToPixel(pen->color);
        canvas.Fill(left, top, right, top + edge, pixel);
        canvas.Fill(left, bottom - edge, right, bottom, pixel);
        canvas.Fill(left, top + edge, left + edge, bottom - edge, pixel);
        canvas.Fill(right - edge, top + edge, right, bottom - edge, pixel);
    }
    return TRUE;
}

// A hollow brush counts as success without painting, while an unknown brush returns 0. Unlike
// Rectangle, this does not swap reversed edges: such a rectangle is empty and paints nothing.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    DeviceContext* context = FindDC(dc);
    const BrushObject* fill = Find<BrushObject>(brush);
    if (!context || !rect || !fill) return 0;
    if (fill->hollow) return 1;
    Canvas canvas = CanvasOf(*context);
    canvas.Fill(rect->left, rect->top, rect->right, rect->bottom, ToPixel(fill->color));
    return 1;
}

namespace {

// One hook for the whole program, null until it is installed.
void (*inversionShown)() = nullptr;

}  // namespace

void SetInversionShown(void (*show)())
{
    inversionShown = show;
}

void InvertRect(HDC dc, const RECT* rect)
{
    DeviceContext* context = FindDC(dc);
    if (!context || !rect) return;
    Canvas canvas = CanvasOf(*context);
    if (!canvas.Valid()) return;
    // The loop below writes pixels directly, so the origin and the clip must be applied here
    // first.
    RECT area = canvas.ToSurface(rect->left, rect->top, rect->right, rect->bottom);
    if (Empty(area)) return;
    for (int y = area.top; y < area.bottom; ++y) {
        // Flipping all colour bits makes a second inversion restore the first: 0x00123456 becomes
        // 0x00EDCBA9 and then 0x00123456 again.
        for (int x = area.left; x < area.right; ++x) canvas.pixels->At(x, y) ^= 0x00FFFFFF;
    }
    // Recorded before the hook runs, so that the hook already finds this area among the drawn
    // parts.
    canvas.MarkDirty(area);
    // An inversion on a window is a flicker meant to be seen even while the thread is held.
    if (!context->memory && inversionShown) inversionShown();
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    DeviceContext* context = FindDC(dc);
    if (!context) return 0xFFFFFFFF;
    Canvas canvas = CanvasOf(*context);
    int sx = x + canvas.origin.x;
    int sy = y + canvas.origin.y;
    if (!canvas.pixels || !canvas.Inside(sx, sy)) return 0xFFFFFFFF;
    // Plot adds the origin itself, so it gets the logical point and not sx and sy.
    canvas.Plot(x, y, ToPixel(color));
    return color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    DeviceContext* context = FindDC(dc);
    if (!context) return 0xFFFFFFFF;
    Canvas canvas = CanvasOf(*context);
    int sx = x + canvas.origin.x;
    int sy = y + canvas.origin.y;
    if (!canvas.pixels || !canvas.Inside(sx, sy)) return 0xFFFFFFFF;
    // A pixel has red in its high colour byte and a COLORREF has it in the low one, so 0x00123456
    // is returned as 0x00563412.
    return ToColorRef(canvas.pixels->At(sx, sy));
}

void FillSurface(Framebuffer& target, RECT area, HBRUSH brush)
{
    const BrushObject* fill = Find<BrushObject>(brush);
    if (!fill || fill->hollow) return;
    // This canvas has origin (0, 0), the whole surface as its clip and no DrawnParts, so the fill
    // is not recorded anywhere.
    Canvas canvas;
    canvas.pixels = &target;
    canvas.clip = RECT{0, 0, static_cast<short>(target.width), static_cast<short>(target.height)};
    canvas.Fill(area.left, area.top, area.right, area.bottom, ToPixel(fill->color));
}
