// Bitmaps: made blank for a memory DC, made from pixels (loaded resources,
// screenshots), and their pixels for whoever composes or saves them.
#include "platform/gdi/Bitmap.h"

#include "platform/Gdi.h"
#include "platform/gdi/GdiState.h"

using namespace gdi;

namespace {

// Coordinates are 16-bit; the pixel cap keeps a wild size from exhausting memory.
constexpr int MAX_SIDE = 32767;
constexpr long long MAX_PIXELS = 16LL * 1024 * 1024;

bool SaneSize(int width, int height)
{
    return width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE && static_cast<long long>(width) * height <= MAX_PIXELS;
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    (void)dc;  // every surface is 24-bit
    if (!SaneSize(width, height)) return nullptr;
    return HandleOf<HBITMAP>(AddObject(BitmapObject{Framebuffer(width, height, 0x00FFFFFF)}));
}

HBITMAP CreateBitmapFromPixels(Framebuffer pixels)
{
    if (!SaneSize(pixels.width, pixels.height)) return nullptr;
    if (pixels.pixels.size() != static_cast<std::size_t>(pixels.width) * pixels.height) return nullptr;
    return HandleOf<HBITMAP>(AddObject(BitmapObject{std::move(pixels)}));
}

HBITMAP CreateBitmapFromIndices(int width, int height, const char* indices, const std::uint32_t* palette)
{
    if (!SaneSize(width, height) || !indices || !palette) return nullptr;
    BitmapObject object;
    object.pixels.width = width;
    object.pixels.height = height;
    object.indices = indices;
    object.palette = palette;
    return HandleOf<HBITMAP>(AddObject(std::move(object)));
}

const Framebuffer* BitmapPixels(HBITMAP bitmap)
{
    BitmapObject* object = Find<BitmapObject>(bitmap);
    return object ? &PixelsOf(*object) : nullptr;
}

const Framebuffer* IconPixels(HICON icon)
{
    BitmapObject* object = Find<BitmapObject>(icon);
    return object ? &PixelsOf(*object) : nullptr;
}
