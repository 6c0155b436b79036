// A font at one size: its cell metrics and its glyphs, taken from the glyph
// table compiled into the program (the nearest face and size it holds).
#pragma once

#include "platform/Text.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/GlyphTable.h"

#include <memory>
#include <string>

namespace gdi {

class FontFace {
public:
    // The face of the table nearest to font: its family, then its height,
    // then its weight (bold from 600); a face with no glyphs (which draws
    // nothing but still measures) when the table holds none.
    static std::shared_ptr<FontFace> For(const LOGFONT& font);
    // The face For gives when there is no font at all.
    static std::shared_ptr<FontFace> Unavailable(const LOGFONT& font);

    const FontMetrics& Metrics() const { return metrics; }
    // The glyph of a Windows-1252 byte.
    const Glyph& GlyphOf(unsigned char byte) const { return glyphs ? glyphs[byte] : blank; }
    bool HasGlyphs() const { return glyphs != nullptr; }
    // The font file the glyphs were rendered from when the program was built.
    std::string File() const { return table ? table->file : ""; }
    int PixelsPerEm() const { return ppem; }
    // The table's face this one draws with; null without glyphs.
    const GlyphFace* TableFace() const { return table; }

private:
    struct Token {};

public:
    explicit FontFace(Token) {}

private:
    const GlyphFace* table = nullptr;
    const Glyph* glyphs = nullptr;
    Glyph blank;  // what every byte draws without glyphs: nothing, one average width on
    int ppem = 0;
    FontMetrics metrics;
};

// The index in GLYPH_FACES of the face nearest to font; -1 when the table is empty.
int NearestTableFace(const LOGFONT& font);

// A font object for the handle tables; its face is found at first use.
FontObject MakeFontObject(const LOGFONT& font);
// The face of a font object, found now if not yet; never null.
FontFace& FaceOf(FontObject& font);

}  // namespace gdi
