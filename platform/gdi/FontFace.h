// A font at one size: its cell metrics and its glyphs, rasterised monochrome
// once and kept. Made from a LOGFONT through fontconfig and FreeType.
#pragma once

#include "platform/Text.h"
#include "platform/gdi/GdiState.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gdi {

struct Glyph {
    int width = 0;  // bitmap size in pixels
    int rows = 0;
    int left = 0;   // bitmap's left edge from the pen position
    int top = 0;    // bitmap's top row above the baseline
    int advance = 0;
    std::vector<std::uint8_t> bits;  // width * rows, 1 where ink
};

struct FontMetrics {
    int height = 16;  // the character cell, internal leading included
    int ascent = 13;
    int descent = 3;
    int internalLeading = 2;
    int aveCharWidth = 7;
    int maxCharWidth = 14;
};

class FontFace {
public:
    // The face fontconfig finds for font, sized to it; a face with no glyphs
    // (which draws nothing but still measures) when no font file can be had.
    static std::shared_ptr<FontFace> For(const LOGFONT& font);
    // The face For gives when there is no font at all.
    static std::shared_ptr<FontFace> Unavailable(const LOGFONT& font);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FontMetrics& Metrics() const { return metrics; }
    // The glyph of a Windows-1252 byte.
    const Glyph& GlyphOf(unsigned char byte);
    bool HasGlyphs() const { return face != nullptr; }
    const std::string& File() const { return file; }
    int PixelsPerEm() const { return ppem; }

private:
    struct Token {};

public:
    explicit FontFace(Token) {}

private:
    void SetUp(const LOGFONT& font);
    void SetUpWithoutFace(const LOGFONT& font);
    Glyph Render(unsigned char byte);

    void* face = nullptr;  // FT_Face, kept opaque so that FreeType stays in the font code
    std::string file;
    int ppem = 0;
    bool embolden = false;
    FontMetrics metrics;
    std::array<Glyph, 256> glyphs;
    std::bitset<256> rendered;
};

// A font object for the handle tables; its face is found at first use.
FontObject MakeFontObject(const LOGFONT& font);
// The face of a font object, found now if not yet; never null.
FontFace& FaceOf(FontObject& font);

}  // namespace gdi
