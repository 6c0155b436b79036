// Moving pixels: BitBlt between contexts and ScrollDC inside one.
#include "platform/Gdi.h"
#include "platform/ResourcePixels.h"
#include "platform/gdi/GdiState.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace gdi;

namespace {

RECT Offset(RECT r, int dx, int dy)
{
    return RECT{static_cast<short>(r.left + dx),
                static_cast<short>(r.top + dy),
                static_cast<short>(r.right + dx),
                static_cast<short>(r.bottom + dy)};
}

// The part of a that b does not cover, as its bounding rectangle.
RECT Subtract(RECT a, RECT b)
{
    if (Empty(a)) return RECT{0, 0, 0, 0};
    RECT common = Intersect(a, b);
    if (Empty(common)) return a;
    RECT rest = a;
    bool fullWidth = common.left == a.left && common.right == a.right;
    bool fullHeight = common.top == a.top && common.bottom == a.bottom;
    if (fullWidth && fullHeight) return RECT{0, 0, 0, 0};
    if (fullWidth) {
        if (common.top == a.top)
            rest.top = common.bottom;
        else if (common.bottom == a.bottom)
            rest.bottom = common.top;
    } else if (fullHeight) {
        if (common.left == a.left)
            rest.left = common.right;
        else if (common.right == a.right)
            rest.right = common.left;
    }
    return rest;
}

// The logical rectangle a canvas may touch.
RECT LogicalBounds(const Canvas& canvas)
{
    return Offset(canvas.clip, -canvas.origin.x, -canvas.origin.y);
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    DeviceContext* to = FindDC(dest);
    DeviceContext* from = FindDC(source);
    if (!to || !from || rop != SRCCOPY) return FALSE;
    if (width <= 0 || height <= 0) return TRUE;
    Canvas target = CanvasOf(*to);
    if (!target.Valid()) return TRUE;
    // A bitmap still in its palette indices is copied through the palette,
    // without making its pixels (after the target: the same bitmap as the
    // target has its pixels made by then).
    BitmapObject* indexed = from->memory ? Find<BitmapObject>(from->bitmap) : nullptr;
    if (indexed && !indexed->indices) indexed = nullptr;
    Canvas origin;
    if (indexed) {
        origin.clip = RECT{0, 0, static_cast<short>(indexed->pixels.width), static_cast<short>(indexed->pixels.height)};
    } else {
        origin = CanvasOf(*from);
        if (!origin.Valid()) return TRUE;
    }
    // Work in block coordinates (0..width, 0..height): keep only what exists in
    // the source and may be written in the destination.
    int srcLeft = sourceX + origin.origin.x;
    int srcTop = sourceY + origin.origin.y;
    int dstLeft = x + target.origin.x;
    int dstTop = y + target.origin.y;
    int left = std::max({0, origin.clip.left - srcLeft, target.clip.left - dstLeft});
    int top = std::max({0, origin.clip.top - srcTop, target.clip.top - dstTop});
    int right = std::min({width, origin.clip.right - srcLeft, target.clip.right - dstLeft});
    int bottom = std::min({height, origin.clip.bottom - srcTop, target.clip.bottom - dstTop});
    if (left >= right || top >= bottom) return TRUE;
    const std::size_t rowPixels = static_cast<std::size_t>(right - left);
    if (indexed) {
        for (int row = top; row < bottom; ++row) {
            const std::size_t first = static_cast<std::size_t>(srcTop + row) * indexed->pixels.width + (srcLeft + left);
            std::uint32_t* dst = &target.pixels->At(dstLeft + left, dstTop + row);
            for (std::size_t i = 0; i < rowPixels; ++i) dst[i] = indexed->palette[ResourcePixels::IndexAt(indexed->indices, first + i)];
        }
        target.MarkDirty(RECT{static_cast<short>(dstLeft + left),
                              static_cast<short>(dstTop + top),
                              static_cast<short>(dstLeft + right),
                              static_cast<short>(dstTop + bottom)});
        return TRUE;
    }
    const bool same = target.pixels == origin.pixels;
    std::vector<std::uint32_t> copy;
    if (same) {
        // One surface: take the block first so that overlapping areas copy as if at once.
        copy.reserve(rowPixels * static_cast<std::size_t>(bottom - top));
        for (int row = top; row < bottom; ++row) {
            const std::uint32_t* src = &origin.pixels->At(srcLeft + left, srcTop + row);
            copy.insert(copy.end(), src, src + rowPixels);
        }
    }
    for (int row = top; row < bottom; ++row) {
        const std::uint32_t* src =
            same ? copy.data() + rowPixels * static_cast<std::size_t>(row - top) : &origin.pixels->At(srcLeft + left, srcTop + row);
        std::memcpy(&target.pixels->At(dstLeft + left, dstTop + row), src, rowPixels * sizeof(std::uint32_t));
    }
    target.MarkDirty(RECT{static_cast<short>(dstLeft + left),
                          static_cast<short>(dstTop + top),
                          static_cast<short>(dstLeft + right),
                          static_cast<short>(dstTop + bottom)});
    return TRUE;
}

BOOL ScrollDC(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect)
{
    (void)update;  // regions are not kept; the uncovered area comes back in updateRect
    DeviceContext* context = FindDC(dc);
    if (!context) return FALSE;
    Canvas canvas = CanvasOf(*context);
    if (!canvas.pixels) return FALSE;
    RECT visible = LogicalBounds(canvas);
    RECT moved = scroll ? *scroll : visible;
    RECT limit = clip ? *clip : visible;

    if (updateRect) *updateRect = Subtract(Intersect(moved, limit), Intersect(Offset(moved, dx, dy), limit));

    // Logical destination: the readable part of the scroll rectangle, moved,
    // cut to the clip rectangle and to what the context may write.
    RECT dest = Intersect(Intersect(Offset(Intersect(moved, visible), dx, dy), limit), visible);
    if (Empty(dest)) return TRUE;
    int left = dest.left + canvas.origin.x;
    int right = dest.right + canvas.origin.x;
    const std::size_t rowBytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
    // Rows in the order that reads each source row before it is overwritten;
    // memmove takes care of a sideways overlap within a row.
    auto copyRow = [&](int logicalY) {
        int y = logicalY + canvas.origin.y;
        std::memmove(&canvas.pixels->At(left, y), &canvas.pixels->At(left - dx, y - dy), rowBytes);
    };
    if (dy > 0) {
        for (int y = dest.bottom - 1; y >= dest.top; --y) copyRow(y);
    } else {
        for (int y = dest.top; y < dest.bottom; ++y) copyRow(y);
    }
    canvas.MarkDirty(RECT{static_cast<short>(left),
                          static_cast<short>(dest.top + canvas.origin.y),
                          static_cast<short>(right),
                          static_cast<short>(dest.bottom + canvas.origin.y)});
    return TRUE;
}
