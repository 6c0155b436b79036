// MoveTo and LineTo: lines that include their start point and exclude their end
// point, drawn with the selected pen.
#include "platform/Gdi.h"
#include "platform/gdi/GdiState.h"

#include <algorithm>
#include <cstdlib>

using namespace gdi;

namespace {

// A pen wider than one pixel paints, for every pixel of the thin line, a
// width x width square around it; an even width puts the extra pixel above and
// to the left (width 2: the pixel, its left neighbour, the one above and the
// one above-left). A frame of four width-2 lines on a rectangle's own edges
// then closes at every corner and lies symmetrically over the edge
// coordinates: columns left-1..left and right-1..right, rows top-1..top and
// bottom-1..bottom.
void Stamp(Canvas& canvas, int x, int y, int width, std::uint32_t pixel)
{
    if (width <= 1) {
        canvas.Plot(x, y, pixel);
        return;
    }
    int first = width / 2;
    canvas.Fill(x - first, y - first, x - first + width, y - first + width, pixel);
}

void DrawLine(Canvas& canvas, int x1, int y1, int x2, int y2, int width, std::uint32_t pixel)
{
    if (x1 == x2 && y1 == y2) return;
    int first = width / 2;
    if (y1 == y2 || x1 == x2) {
        // Straight lines as one block: the covered pixels from start to just before the end.
        int lowX = x1 == x2 ? x1 : (x2 > x1 ? x1 : x2 + 1);
        int highX = x1 == x2 ? x1 : (x2 > x1 ? x2 - 1 : x1);
        int lowY = y1 == y2 ? y1 : (y2 > y1 ? y1 : y2 + 1);
        int highY = y1 == y2 ? y1 : (y2 > y1 ? y2 - 1 : y1);
        canvas.Fill(lowX - first, lowY - first, highX - first + width, highY - first + width, pixel);
        return;
    }
    // Bresenham, every step but the last.
    int dx = std::abs(x2 - x1);
    int dy = -std::abs(y2 - y1);
    int stepX = x1 < x2 ? 1 : -1;
    int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        Stamp(canvas, x, y, width, pixel);
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

}  // namespace

DWORD MoveTo(HDC dc, int x, int y)
{
    DeviceContext* context = FindDC(dc);
    if (!context) return 0;
    x = static_cast<short>(x);
    y = static_cast<short>(y);
    POINT previous = context->position;
    context->position = POINT{static_cast<short>(x), static_cast<short>(y)};
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(previous.x), static_cast<WORD>(previous.y)));
}

BOOL LineTo(HDC dc, int x, int y)
{
    DeviceContext* context = FindDC(dc);
    if (!context) return FALSE;
    // Coordinates are 16-bit, as everywhere on this platform.
    x = static_cast<short>(x);
    y = static_cast<short>(y);
    POINT from = context->position;
    context->position = POINT{static_cast<short>(x), static_cast<short>(y)};
    const PenObject* pen = Find<PenObject>(context->pen);
    if (!pen || pen->style == PS_NULL) return TRUE;
    Canvas canvas = CanvasOf(*context);
    if (!canvas.Valid()) return TRUE;
    DrawLine(canvas, from.x, from.y, x, y, pen->width, ToPixel(pen->color));
    return TRUE;
}
