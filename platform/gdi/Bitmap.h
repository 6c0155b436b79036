// The pixels behind bitmap and icon handles, for whoever composes, loads or saves them.
#pragma once

#include "platform/Framebuffer.h"
#include "platform/Types.h"

// The pixels of a bitmap handle (a loaded or created bitmap), null if none.
const Framebuffer* BitmapPixels(HBITMAP bitmap);
HBITMAP CreateBitmapFromPixels(Framebuffer pixels);
// The pixels of an icon from LoadIcon, null if none (an icon is kept as a bitmap).
const Framebuffer* IconPixels(HICON icon);
