// Font faces of the web build: the glyph table made at build time stands in for
// FreeType. A request the table does not hold takes its nearest face and size.
#include "platform/backends/web/GlyphTable.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <strings.h>
#include <tuple>

namespace gdi {

namespace {

std::string FaceName(const LOGFONT& font)
{
    std::size_t length = 0;
    while (length < LF_FACESIZE && font.lfFaceName[length]) ++length;
    return std::string(font.lfFaceName, length);
}

// The held face for font: the same name, weight and height; else the same
// name and weight at the nearest height; else the nearest height of any.
const web::TableFace& NearestFace(const std::string& name, int height, bool bold)
{
    const web::TableFace* best = &web::GLYPH_FACES[0];
    int bestCost = -1;
    for (int i = 0; i < web::GLYPH_FACE_COUNT; ++i) {
        const web::TableFace& face = web::GLYPH_FACES[i];
        int cost = std::abs(face.height - height);
        if (strcasecmp(face.faceName, name.c_str()) != 0) cost += 1000;
        if (face.bold != bold) cost += 100;
        if (bestCost < 0 || cost < bestCost) {
            best = &face;
            bestCost = cost;
        }
    }
    if (bestCost != 0) {
        std::fprintf(stderr, "handstack: the glyph table has no \"%s\" at %d%s; drawing with \"%s\" at %d\n", name.c_str(), height,
                     bold ? " bold" : "", best->faceName, best->height);
    }
    return *best;
}

}  // namespace

FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::For(const LOGFONT& font)
{
    using Key = std::tuple<std::string, int, bool>;
    static std::map<Key, std::shared_ptr<FontFace>> faces;

    const bool bold = font.lfWeight >= 600;
    const int height = font.lfHeight == 0 ? 16 : font.lfHeight;
    Key key{FaceName(font), height, bold};
    auto known = faces.find(key);
    if (known != faces.end()) return known->second;

    const web::TableFace& held = NearestFace(std::get<0>(key), height, bold);
    auto made = std::make_shared<FontFace>(Token{});
    // The table entry stands for the FreeType face: its glyphs are all there.
    made->face = held.hasGlyphs ? const_cast<web::TableFace*>(&held) : nullptr;
    made->file = held.faceName;
    made->ppem = held.ppem;
    made->metrics = held.metrics;
    for (int byte = 0; byte < 256; ++byte) {
        const web::TableGlyph& from = held.glyphs[byte];
        Glyph& glyph = made->glyphs[static_cast<std::size_t>(byte)];
        glyph.width = from.width;
        glyph.rows = from.rows;
        glyph.left = from.left;
        glyph.top = from.top;
        glyph.advance = from.advance;
        glyph.bits.resize(static_cast<std::size_t>(from.width) * from.rows);
        for (std::size_t bit = 0; bit < glyph.bits.size(); ++bit) {
            const std::size_t at = from.bitOffset + bit;
            glyph.bits[bit] = (web::GLYPH_BITS[at / 8] >> (7 - at % 8)) & 1;
        }
    }
    made->rendered.set();
    faces[key] = made;
    return made;
}

std::shared_ptr<FontFace> FontFace::Unavailable(const LOGFONT& font)
{
    return For(font);
}

const Glyph& FontFace::GlyphOf(unsigned char byte)
{
    return glyphs[byte];
}

FontObject MakeFontObject(const LOGFONT& font)
{
    return FontObject{font, nullptr};
}

FontFace& FaceOf(FontObject& font)
{
    if (!font.face) font.face = FontFace::For(font.logFont);
    return *font.face;
}

}  // namespace gdi
