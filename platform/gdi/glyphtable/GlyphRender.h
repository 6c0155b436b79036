// FreeType's monochrome rendering of a LOGFONT, from the font file fontconfig
// finds for its face: what the glyph table holds. Build time and tests only.
#pragma once

#include "platform/Text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyphs {

struct RenderedGlyph {
    int width = 0;  // bitmap size in pixels
    int rows = 0;
    int left = 0;  // bitmap's left edge from the pen position
    int top = 0;   // bitmap's top row above the baseline
    int advance = 0;
    std::vector<std::uint8_t> bits;  // width * rows, 1 where ink
};

struct RenderedFace {
    std::string file;  // the font file the glyphs come from
    int ppem = 0;
    int height = 0;  // the character cell, internal leading included
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    std::array<RenderedGlyph, 256> glyphs;  // by Windows-1252 byte
};

// The face for font at its size, every byte rendered; nothing when no
// scalable font file can be had for it.
std::optional<RenderedFace> RenderFace(const LOGFONT& font);

}  // namespace glyphs
