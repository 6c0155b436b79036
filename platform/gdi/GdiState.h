// The drawing code's own tables: pens, brushes, fonts and bitmaps by handle id,
// the device contexts, and the clipped pixel target an operation draws on.
#pragma once

#include "platform/Framebuffer.h"
#include "platform/gdi/DrawnParts.h"
#include "platform/Gdi.h"
#include "platform/Text.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <variant>

namespace gdi {

class FontFace;

struct PenObject {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct BrushObject {
    bool hollow = false;  // NULL_BRUSH: paints nothing
    COLORREF color = 0;
};

struct FontObject {
    LOGFONT logFont{};
    std::shared_ptr<FontFace> face;  // found at first use (FaceOf), so that making a font is cheap
};

struct BitmapObject {
    // While indices is set (a bitmap loaded from a resource and not drawn
    // on), pixels holds only the size: copies out of it go through the
    // palette, and PixelsOf makes the pixels the first time they are needed.
    Framebuffer pixels;
    const char* indices = nullptr;  // palette indices, two a byte (see ResourcePixels)
    const std::uint32_t* palette = nullptr;
};

// The bitmap's pixels, made from its palette indices if it is still those.
Framebuffer& PixelsOf(BitmapObject& bitmap);

// Icons and cursors are not drawn by this layer; a cursor is only a token.
struct CursorObject {
    int id = 0;
};

using Object = std::variant<PenObject, BrushObject, FontObject, BitmapObject, CursorObject>;

struct ObjectEntry {
    Object object;
    bool stock = false;
};

struct DeviceContext {
    bool memory = false;            // a memory DC draws on its selected bitmap
    Framebuffer* target = nullptr;  // a window DC's surface
    POINT origin{0, 0};             // where logical (0, 0) lies on the surface
    RECT clip{0, 0, 0, 0};          // surface coordinates; window DCs only
    DrawnParts* drawn = nullptr;    // takes in what every write wrote
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;  // memory DCs only
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    POINT position{0, 0};
};

struct State {
    std::unordered_map<std::uintptr_t, ObjectEntry> objects;
    std::unordered_map<std::uintptr_t, DeviceContext> contexts;
    std::unordered_map<int, std::uintptr_t> stock;  // stock index -> id, made at first use
    std::uintptr_t defaultBitmap = 0;
    std::uintptr_t nextId = 1;
};

State& Gdi();
std::uintptr_t NewId();

template <typename Handle>
std::uintptr_t IdOf(Handle handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}
template <typename Handle>
Handle HandleOf(std::uintptr_t id)
{
    return reinterpret_cast<Handle>(id);
}

// Adds an object and returns its new handle id.
std::uintptr_t AddObject(Object object, bool stock = false);
ObjectEntry* FindEntry(const void* handle);
template <typename T>
T* Find(const void* handle)
{
    ObjectEntry* entry = FindEntry(handle);
    return entry ? std::get_if<T>(&entry->object) : nullptr;
}
DeviceContext* FindDC(HDC dc);

// The handle of stock object index, made at first use and after a reset.
HGDIOBJ Stock(int index);
// The 1 x 1 bitmap a new memory DC starts with.
HBITMAP DefaultBitmap();

inline std::uint32_t ToPixel(COLORREF c)
{
    return static_cast<std::uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
}
inline COLORREF ToColorRef(std::uint32_t p)
{
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

RECT Intersect(RECT a, RECT b);
inline bool Empty(const RECT& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

// A clipped view of the pixels a DC draws on, in surface coordinates, with the
// DC's origin to turn logical points into surface points.
struct Canvas {
    Framebuffer* pixels = nullptr;
    RECT clip{0, 0, 0, 0};
    POINT origin{0, 0};
    DrawnParts* drawn = nullptr;

    bool Valid() const { return pixels && !Empty(clip); }
    bool Inside(int sx, int sy) const { return sx >= clip.left && sx < clip.right && sy >= clip.top && sy < clip.bottom; }
    // Logical point: plots when inside the clip.
    void Plot(int x, int y, std::uint32_t pixel)
    {
        int sx = x + origin.x;
        int sy = y + origin.y;
        if (!pixels || !Inside(sx, sy)) return;
        pixels->At(sx, sy) = pixel;
        MarkDirty(RECT{static_cast<short>(sx), static_cast<short>(sy), static_cast<short>(sx + 1), static_cast<short>(sy + 1)});
    }
    // Logical rectangle (right and bottom exclusive), clipped, filled with pixel.
    void Fill(int left, int top, int right, int bottom, std::uint32_t pixel);
    // Logical rectangle mapped to the surface and cut to the clip.
    RECT ToSurface(int left, int top, int right, int bottom) const;
    // area: the surface pixels just written (not empty).
    void MarkDirty(const RECT& area)
    {
        if (drawn) drawn->Add(area);
    }
};

// The canvas of a DC; an invalid canvas (no pixels) for an unknown DC.
Canvas CanvasOf(const DeviceContext& dc);
// Whether object is selected into any live DC.
bool IsSelected(const void* handle);

}  // namespace gdi

// Forgets every object and context (a new backend was installed).
void ResetGdi();
