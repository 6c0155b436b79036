// The glyph table compiled into the program: the faces and sizes it draws,
// rendered when the program was built (see platform/gdi/glyphtable/).
#pragma once

#include <cstdint>

namespace gdi {

struct Glyph {
    std::int16_t width = 0;  // bitmap size in pixels
    std::int16_t rows = 0;
    std::int16_t left = 0;  // bitmap's left edge from the pen position
    std::int16_t top = 0;   // bitmap's top row above the baseline
    std::int16_t advance = 0;
    std::uint32_t bits = 0;  // where its rows start in GLYPH_BITS

    // Whether the pixel at (column, row) of the bitmap is ink. Rows are
    // whole bytes, the leftmost pixel in the high bit.
    bool Ink(int column, int row) const;
};

struct FontMetrics {
    int height = 16;  // the character cell, internal leading included
    int ascent = 13;
    int descent = 3;
    int internalLeading = 2;
    int aveCharWidth = 7;
    int maxCharWidth = 14;
};

struct GlyphFace {
    const char* faceName;  // as asked for ("Arial", "MS Sans Serif")
    const char* family;    // its family key ("arial" for both)
    const char* file;      // the font file it was rendered from
    std::int16_t lfHeight;
    std::int16_t lfWeight;
    bool bold;
    std::int16_t ppem;
    FontMetrics metrics;
    const Glyph* glyphs;  // 256, by Windows-1252 byte
};

extern const GlyphFace GLYPH_FACES[];
extern const int GLYPH_FACE_COUNT;
extern const std::uint8_t GLYPH_BITS[];

inline bool Glyph::Ink(int column, int row) const
{
    const std::uint8_t* line = GLYPH_BITS + bits + static_cast<std::uint32_t>(row) * ((width + 7) / 8);
    return (line[column >> 3] >> (7 - (column & 7))) & 1;
}

}  // namespace gdi
