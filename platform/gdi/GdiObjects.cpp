// Pens, brushes and the selection of objects into device contexts: what may be
// selected where, what may be deleted, and the colours and modes of a DC.
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "platform/gdi/GdiState.h"

#include <algorithm>
#include <cstring>
#include <utility>

using namespace gdi;

// Stock objects are made at first request and then shared by every caller; an index that has none
// gives null.
HGDIOBJ GetStockObject(int object)
{
    return Stock(object);
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    // Any style but solid and null is refused with a null handle, so drawing code only meets these
    // two.
    if (style != PS_SOLID && style != PS_NULL) return nullptr;
    // Width 0 is the platform's "one pixel, whatever the mapping".
    width = std::clamp(width, 1, 64);
    // The mask keeps the three colour bytes: 0x02FF0000 is stored as 0x00FF0000. The width is
    // within 1 to 64 by now, so 0 became 1 and 100 became 64.
    return HandleOf<HPEN>(AddObject(PenObject{style, width, color & 0x00FFFFFF}));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return HandleOf<HBRUSH>(AddObject(BrushObject{false, color & 0x00FFFFFF}));
}

// The object's type picks the slot of the context that is replaced, and the old handle comes back
// so that the caller can select it again. An object of another type, such as a cursor, changes
// nothing and returns null.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    DeviceContext* context = FindDC(dc);
    ObjectEntry* entry = FindEntry(object);
    if (!context || !entry) return nullptr;
    HGDIOBJ previous = nullptr;
    if (std::holds_alternative<PenObject>(entry->object)) {
        previous = context->pen;
        context->pen = static_cast<HPEN>(object);
    } else if (std::holds_alternative<BrushObject>(entry->object)) {
        previous = context->brush;
        context->brush = static_cast<HBRUSH>(object);
    } else if (std::holds_alternative<FontObject>(entry->object)) {
        previous = context->font;
        context->font = static_cast<HFONT>(object);
    } else if (std::holds_alternative<BitmapObject>(entry->object)) {
        // A bitmap goes into one memory DC at a time; a window DC draws on its window.
        if (!context->memory) return nullptr;
        // This has to come before the IsSelected test, which would find the bitmap in this very
        // context and refuse it.
        if (context->bitmap == object) return object;
        // The default bitmap is exempt because every new memory DC starts with it, so many may
        // hold it at once.
        if (object != DefaultBitmap() && IsSelected(object)) return nullptr;
        previous = context->bitmap;
        context->bitmap = static_cast<HBITMAP>(object);
    }
    return previous;
}

BOOL DeleteObject(HGDIOBJ object)
{
    ObjectEntry* entry = FindEntry(object);
    // An object that some context still holds cannot go, or that context would keep a handle that
    // finds nothing. Select another object in its place first, then delete.
    if (!entry || entry->stock || IsSelected(object)) return FALSE;
    Gdi().objects.erase(IdOf(object));
    return TRUE;
}

// Describes bitmaps and fonts only; pens and brushes return 0. A null buffer asks for the full
// size, and a buffer that is too small gets the first bytes of the structure, with the count
// copied as the result.
int GetObject(HGDIOBJ object, int size, void* buffer)
{
    ObjectEntry* entry = FindEntry(object);
    if (!entry || size < 0) return 0;
    if (auto* bitmap = std::get_if<BitmapObject>(&entry->object)) {
        if (!buffer) return static_cast<int>(sizeof(BITMAP));
        BITMAP info{};
        info.bmType = 0;
        info.bmWidth = bitmap->pixels.width;
        info.bmHeight = bitmap->pixels.height;
        // At three bytes a pixel, width 5 needs 15 bytes and gives 16, while width 4 stays at 12.
        info.bmWidthBytes = (bitmap->pixels.width * 3 + 1) / 2 * 2;  // rows padded to a word
        info.bmPlanes = 1;
        info.bmBitsPixel = 24;
        int bytes = std::min(size, static_cast<int>(sizeof info));
        std::memcpy(buffer, &info, static_cast<std::size_t>(bytes));
        return bytes;
    }
    if (auto* font = std::get_if<FontObject>(&entry->object)) {
        if (!buffer) return static_cast<int>(sizeof(LOGFONT));
        int bytes = std::min(size, static_cast<int>(sizeof(LOGFONT)));
        std::memcpy(buffer, &font->logFont, static_cast<std::size_t>(bytes));
        return bytes;
    }
    return 0;
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    DeviceContext* context = FindDC(dc);
    // Stored colours have a zero top byte, so this value cannot be mistaken for a previous colour.
    if (!context) return 0xFFFFFFFF;
    return std::exchange(context->textColor, color & 0x00FFFFFF);
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    DeviceContext* context = FindDC(dc);
    if (!context) return 0xFFFFFFFF;
    return std::exchange(context->bkColor, color & 0x00FFFFFF);
}

int SetBkMode(HDC dc, int mode)
{
    DeviceContext* context = FindDC(dc);
    // An unknown mode is refused and the current one stays in force.
    if (!context || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    return std::exchange(context->bkMode, mode);
}
