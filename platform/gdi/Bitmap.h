// The pixels behind bitmap and icon handles, for whoever composes, loads or saves them.
#pragma once

#include "platform/Framebuffer.h"
#include "platform/Types.h"

// The pixels of a bitmap handle (a loaded or created bitmap), null if none.
const Framebuffer* BitmapPixels(HBITMAP bitmap);
HBITMAP CreateBitmapFromPixels(Framebuffer pixels);
// A bitmap drawn from palette indices (hex digits, one per pixel) that stay
// where they are: both must outlive the bitmap.
HBITMAP CreateBitmapFromIndices(int width, int height, const char* indices, const std::uint32_t* palette);
// The pixels of an icon from LoadIcon, null if none (an icon is kept as a bitmap).
const Framebuffer* IconPixels(HICON icon);
