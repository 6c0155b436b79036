// The drawing code's handle tables, stock objects and the clipped pixel target
// that every drawing operation writes through.
#include "platform/gdi/GdiState.h"

#include "platform/ResourcePixels.h"
#include "platform/gdi/FontFace.h"

#include <algorithm>

namespace gdi {

// The one State that all drawing functions share, built at the first call, so it is ready however
// early that call comes.
State& Gdi()
{
    static State state;
    return state;
}

// Objects and contexts draw from the same counter, so a DC handle never matches an object.
// Counting starts at 1, which leaves 0 for the null handle.
std::uintptr_t NewId()
{
    return Gdi().nextId++;
}

std::uintptr_t AddObject(Object object, bool stock)
{
    std::uintptr_t id = NewId();
    Gdi().objects.emplace(id, ObjectEntry{std::move(object), stock});
    return id;
}

// The pointer leads into the map itself. It survives later additions but not the erasing of its
// entry, so don't keep it across DeleteObject or ResetGdi.
ObjectEntry* FindEntry(const void* handle)
{
    auto& objects = Gdi().objects;
    auto found = objects.find(IdOf(handle));
    return found == objects.end() ? nullptr : &found->second;
}

DeviceContext* FindDC(HDC dc)
{
    auto& contexts = Gdi().contexts;
    auto found = contexts.find(IdOf(dc));
    return found == contexts.end() ? nullptr : &found->second;
}

namespace {

// The stock fonts: the system font is the bold proportional one the platform
// draws menus and captions with; the fixed ones are monospaced.
LOGFONT StockLogFont(int index)
{
    LOGFONT lf{};
    bool fixed = index == 10 || index == 11 || index == 16;
    lf.lfHeight = fixed ? 15 : 16;
    lf.lfWeight = index == SYSTEM_FONT ? FW_BOLD : FW_NORMAL;
    const char* face = fixed ? "monospace" : "sans-serif";
    // The extra character copied is the closing zero, where FaceName stops reading.
    std::copy(face, face + std::char_traits<char>::length(face) + 1, lf.lfFaceName);
    return lf;
}

// Returns false and leaves object untouched for an index that has no stock object.
bool MakeStock(int index, Object& object)
{
    switch (index) {
    case WHITE_BRUSH:
        object = BrushObject{false, RGB(255, 255, 255)};
        return true;
    case LTGRAY_BRUSH:
        object = BrushObject{false, RGB(192, 192, 192)};
        return true;
    case GRAY_BRUSH:
        object = BrushObject{false, RGB(128, 128, 128)};
        return true;
    case DKGRAY_BRUSH:
        object = BrushObject{false, RGB(64, 64, 64)};
        return true;
    case BLACK_BRUSH:
        object = BrushObject{false, RGB(0, 0, 0)};
        return true;
    case NULL_BRUSH:
        object = BrushObject{true, 0};
        return true;
    case WHITE_PEN:
        object = PenObject{PS_SOLID, 1, RGB(255, 255, 255)};
        return true;
    case BLACK_PEN:
        object = PenObject{PS_SOLID, 1, RGB(0, 0, 0)};
        return true;
    case NULL_PEN:
        object = PenObject{PS_NULL, 1, 0};
        return true;
    default:
        break;
    }
    // Of the indices not handled above, 10 to 16 without 15 become fonts; the rest fail.
    if (index >= 10 && index <= 16 && index != 15) {
        object = MakeFontObject(StockLogFont(index));
        return true;
    }
    return false;
}

}  // namespace

HGDIOBJ Stock(int index)
{
    State& state = Gdi();
    auto found = state.stock.find(index);
    // Later calls return the same handle, so stock handles can be compared until a reset.
    if (found != state.stock.end()) return HandleOf<HGDIOBJ>(found->second);
    Object object;
    if (!MakeStock(index, object)) return nullptr;
    // The stock flag is what makes DeleteObject refuse this object.
    std::uintptr_t id = AddObject(std::move(object), true);
    state.stock.emplace(index, id);
    return HandleOf<HGDIOBJ>(id);
}

HBITMAP DefaultBitmap()
{
    State& state = Gdi();
    // Made once and shared by all memory DCs, hence also marked as stock. An id of 0 means not
    // made yet.
    if (!state.defaultBitmap) state.defaultBitmap = AddObject(BitmapObject{Framebuffer(1, 1)}, true);
    return HandleOf<HBITMAP>(state.defaultBitmap);
}

RECT Intersect(RECT a, RECT b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // Rectangles apart from each other give crossed edges: columns 0..10 and 20..30 meet as
    // 20..10. These become all zeros, so callers get one form of empty.
    if (Empty(r)) r = RECT{0, 0, 0, 0};
    return r;
}

RECT Canvas::ToSurface(int left, int top, int right, int bottom) const
{
    // Computed in int so that far-off coordinates cannot wrap a short.
    int l = std::max<int>(left + origin.x, clip.left);
    int t = std::max<int>(top + origin.y, clip.top);
    int r = std::min<int>(right + origin.x, clip.right);
    int b = std::min<int>(bottom + origin.y, clip.bottom);
    // With origin 100 and clip 100..150, logical columns -5..60 map to 95..160 and are cut to
    // 100..150. A result that is not empty lies inside the clip, so the casts to short lose
    // nothing.
    if (l >= r || t >= b) return RECT{0, 0, 0, 0};
    return RECT{static_cast<short>(l), static_cast<short>(t), static_cast<short>(r), static_cast<short>(b)};
}

void Canvas::Fill(int left, int top, int right, int bottom, std::uint32_t pixel)
{
    if (!pixels) return;
    RECT area = ToSurface(left, top, right, bottom);
    if (Empty(area)) return;
    for (int y = area.top; y < area.bottom; ++y) {
        // Rows lie one after another, width pixels apart; y is widened before the multiplication
        // so that large surfaces don't overflow.
        auto row = pixels->pixels.begin() + static_cast<std::ptrdiff_t>(y) * pixels->width;
        std::fill(row + area.left, row + area.right, pixel);
    }
    MarkDirty(area);
}

Framebuffer& PixelsOf(BitmapObject& bitmap)
{
    if (bitmap.indices) {
        const std::size_t count = static_cast<std::size_t>(bitmap.pixels.width) * static_cast<std::size_t>(bitmap.pixels.height);
        bitmap.pixels.pixels.resize(count);
        // Index i counts pixels row by row, the same numbering BitBlt uses when it reads the
        // indices directly.
        for (std::size_t i = 0; i < count; ++i) bitmap.pixels.pixels[i] = bitmap.palette[ResourcePixels::IndexAt(bitmap.indices, i)];
        // From here on the pixels are the bitmap's content. Were indices left set, the next call
        // would rebuild them from the palette and wipe out anything drawn since.
        bitmap.indices = nullptr;
    }
    return bitmap.pixels;
}

// Built afresh for each operation, so it follows a newly selected bitmap. Callers must test for
// missing pixels, which is what a missing bitmap or target gives.
Canvas CanvasOf(const DeviceContext& dc)
{
    Canvas canvas;
    if (dc.memory) {
        BitmapObject* bitmap = Find<BitmapObject>(dc.bitmap);
        if (!bitmap) return canvas;
        // Asking for the canvas of a memory DC already turns an indexed bitmap into pixels, even
        // if it is only read. BitBlt therefore checks its source for indices before it asks.
        canvas.pixels = &PixelsOf(*bitmap);
        canvas.clip = RECT{0, 0, static_cast<short>(bitmap->pixels.width), static_cast<short>(bitmap->pixels.height)};
    } else {
        if (!dc.target) return canvas;
        canvas.pixels = dc.target;
        RECT bounds{0, 0, static_cast<short>(dc.target->width), static_cast<short>(dc.target->height)};
        // The DC's clip may reach past the surface; cutting it here keeps every clipped write
        // within the pixels.
        canvas.clip = Intersect(dc.clip, bounds);
        canvas.origin = dc.origin;
        canvas.drawn = dc.drawn;
    }
    return canvas;
}

bool IsSelected(const void* handle)
{
    // Empty slots hold null, as the bitmap of a window DC does, so a null handle would otherwise
    // seem selected.
    if (!handle) return false;
    for (const auto& [id, dc] : Gdi().contexts) {
        if (dc.pen == handle || dc.brush == handle || dc.font == handle || dc.bitmap == handle) return true;
    }
    return false;
}

}  // namespace gdi

// All tables go together: a stock entry left behind would hand out the id of an erased object. The
// id counter alone keeps its value.
void ResetGdi()
{
    gdi::State& state = gdi::Gdi();
    state.objects.clear();
    state.contexts.clear();
    state.stock.clear();
    state.defaultBitmap = 0;
    // Ids are never reused, so a handle kept from before the reset finds nothing.
}
