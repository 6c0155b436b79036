// The colours the game draws its texts and boxes in, each named once. They are
// COLORREFs (0x00bbggrr), so always written with RGB(red, green, blue): the
// bare number of red here is the number of blue in a framebuffer pixel.
#pragma once

#include "platform/Types.h"

constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF GREY = RGB(128, 128, 128);
constexpr COLORREF LIGHT_GREY = RGB(192, 192, 192);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF YELLOW = RGB(255, 255, 0);
constexpr COLORREF DARK_GREEN = RGB(0, 128, 0);
