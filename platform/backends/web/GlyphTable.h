// The glyphs of the faces and sizes the program draws with, rendered at build
// time by the desktop's font code (glyphs/MakeGlyphTable.cpp) and compiled into
// the web build, which has no font files and no FreeType.
#pragma once

#include "platform/internal/FontFace.h"

#include <cstdint>

namespace web {

struct TableGlyph {
    std::int16_t width, rows, left, top, advance;
    std::uint32_t bitOffset;  // first bit in GLYPH_BITS, rows of width bits, no padding
};

struct TableFace {
    const char* faceName;  // as a LOGFONT asks for it
    std::int16_t height;   // the LOGFONT's lfHeight
    bool bold;             // lfWeight of 600 and more
    bool hasGlyphs;        // false when the desktop found no font file either
    int ppem;
    gdi::FontMetrics metrics;
    const TableGlyph* glyphs;  // 256, by Windows-1252 byte
};

extern const TableFace GLYPH_FACES[];
extern const int GLYPH_FACE_COUNT;
extern const std::uint8_t GLYPH_BITS[];

}  // namespace web
