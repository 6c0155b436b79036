// FreeType faces at a LOGFONT's size: the cell metrics the platform reports
// and the monochrome glyph of every Windows-1252 byte.
#include "platform/gdi/glyphtable/GlyphRender.h"

#include "platform/gdi/glyphtable/FontMatch.h"
#include "platform/encoding/Cp1252.h"
#include "platform/gdi/FontNames.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <memory>

namespace glyphs {

namespace {

struct Library {
    FT_Library library = nullptr;
    bool ready = false;
    Library() { ready = FT_Init_FreeType(&library) == 0; }
    ~Library()
    {
        if (ready) FT_Done_FreeType(library);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
};

Library& FreeType()
{
    static Library library;
    return library;
}

struct FaceCloser {
    void operator()(FT_FaceRec_* face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceCloser>;

int RoundDiv(long long numerator, long long denominator)
{
    return static_cast<int>(std::llround(static_cast<double>(numerator) / static_cast<double>(denominator)));
}

RenderedGlyph Render(FT_Face ft, unsigned char byte, bool embolden)
{
    RenderedGlyph glyph;
    FT_UInt index = FT_Get_Char_Index(ft, Cp1252ToUnicode(byte));
    // FreeType's own hinter gives every stem the same width at these small
    // sizes; the fonts' bytecode makes some stems (F, f) twice as heavy.
    if (FT_Load_Glyph(ft, index, FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_MONO) != 0) return glyph;
    FT_GlyphSlot slot = ft->glyph;
    if (embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // A face with no bold of its own: one pixel more ink and advance.
        FT_Outline_EmboldenXY(&slot->outline, 64, 0);
        slot->advance.x += 64;
    }
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.bits.assign(static_cast<std::size_t>(glyph.width) * glyph.rows, 0);
    for (int y = 0; y < glyph.rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
            bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
            glyph.bits[static_cast<std::size_t>(y) * glyph.width + x] = ink ? 1 : 0;
        }
    }
    return glyph;
}

// The cell metrics and the em size for the requested height; false when
// FreeType cannot size the face.
bool SetUp(FT_Face ft, const LOGFONT& font, RenderedFace& face)
{
    long long unitsPerEm = std::max<long long>(ft->units_per_EM, 1);
    long long winAscent = 0;
    long long winDescent = 0;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
        winAscent = os2->usWinAscent;
        winDescent = os2->usWinDescent;
    }
    if (winAscent + winDescent <= 0) {
        winAscent = ft->ascender;
        winDescent = -ft->descender;
    }
    if (winAscent + winDescent <= 0) {
        winAscent = unitsPerEm * 4 / 5;
        winDescent = unitsPerEm / 5;
    }
    const long long cellUnits = winAscent + winDescent;

    int height = gdi::RequestedHeight(font);
    if (height > 0) {
        // The cell height is asked for: the em is the part of it the face's
        // design gives to the em, and the cell is exactly what was asked.
        face.ppem = std::max(1, RoundDiv(height * unitsPerEm, cellUnits));
        face.height = height;
        face.ascent = RoundDiv(height * winAscent, cellUnits);
        face.descent = height - face.ascent;
    } else {
        face.ppem = -height;
        face.ascent = RoundDiv(face.ppem * winAscent, unitsPerEm);
        face.descent = RoundDiv(face.ppem * winDescent, unitsPerEm);
        face.height = face.ascent + face.descent;
    }
    face.internalLeading = std::max(0, face.height - face.ppem);
    return FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(face.ppem)) == 0;
}

}  // namespace

std::optional<RenderedFace> RenderFace(const LOGFONT& font)
{
    Library& library = FreeType();
    if (!library.ready) return std::nullopt;
    const bool bold = font.lfWeight >= 600;
    for (const gdi::FontFile& file : gdi::MatchFontFiles(gdi::FaceName(font), bold)) {
        FT_Face opened = nullptr;
        if (FT_New_Face(library.library, file.path.c_str(), file.index, &opened) != 0) continue;
        FacePtr ft(opened);
        if (!FT_IS_SCALABLE(ft.get())) continue;
        RenderedFace face;
        face.file = file.path;
        if (!SetUp(ft.get(), font, face)) return std::nullopt;
        const bool embolden = bold && !file.bold;
        for (int byte = 0; byte < 256; ++byte) face.glyphs[byte] = Render(ft.get(), static_cast<unsigned char>(byte), embolden);
        // The average width is the mean advance of the letters, as dialog
        // units are measured; the widest advance over the printable bytes.
        int letters = 0;
        int sum = 0;
        for (int c = 'A'; c <= 'Z'; ++c) {
            sum += face.glyphs[c].advance + face.glyphs[c + 32].advance;
            letters += 2;
        }
        face.aveCharWidth = std::max(1, (sum + letters / 2) / letters);
        face.maxCharWidth = 1;
        for (int c = 0x20; c <= 0xFF; ++c) face.maxCharWidth = std::max(face.maxCharWidth, face.glyphs[c].advance);
        return face;
    }
    return std::nullopt;
}

}  // namespace glyphs
