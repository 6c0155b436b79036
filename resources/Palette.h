// The 16 colours of the original platform's standard palette, the only
// colours a picture of ours may use. They are framebuffer pixels, 0x00RRGGBB,
// as the PNG files hold them; not COLORREFs (0x00bbggrr, screen/Colours.h), in
// which the same number names another colour (0x0000FF is blue here, red there).
#pragma once

#include <cstdint>

constexpr std::uint32_t STANDARD_PALETTE[16] = {
    0x000000,  // black
    0x800000,  // dark red
    0x008000,  // dark green
    0x808000,  // olive
    0x000080,  // navy
    0x800080,  // purple
    0x008080,  // teal
    0xC0C0C0,  // light grey
    0x808080,  // grey
    0xFF0000,  // red
    0x00FF00,  // green
    0xFFFF00,  // yellow
    0x0000FF,  // blue
    0xFF00FF,  // magenta
    0x00FFFF,  // cyan
    0xFFFFFF,  // white
};

// The colour's place in the palette, or -1 for a colour outside it.
constexpr int PaletteIndex(std::uint32_t colour)
{
    for (int i = 0; i < 16; ++i)
        if (STANDARD_PALETTE[i] == (colour & 0x00FFFFFF)) return i;
    return -1;
}
