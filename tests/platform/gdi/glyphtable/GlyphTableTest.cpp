// The glyph table compiled into the program holds, for every face and size,
// exactly what FreeType renders from the font fontconfig finds for it now:
// metrics, and every glyph's box, advance and pixels.
#include "platform/gdi/glyphtable/GlyphRender.h"
#include "platform/gdi/GlyphTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <tuple>

namespace {

LOGFONT Request(const gdi::GlyphFace& face)
{
    LOGFONT font{};
    font.lfHeight = face.lfHeight;
    font.lfWeight = face.lfWeight;
    std::strncpy(font.lfFaceName, face.faceName, LF_FACESIZE - 1);
    return font;
}

// The glyph's pixels as text, one row a line, '#' for ink.
std::string Picture(const gdi::Glyph& glyph)
{
    std::string text;
    for (int y = 0; y < glyph.rows; ++y) {
        for (int x = 0; x < glyph.width; ++x) text += glyph.Ink(x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

std::string Picture(const glyphs::RenderedGlyph& glyph)
{
    std::string text;
    for (int y = 0; y < glyph.rows; ++y) {
        for (int x = 0; x < glyph.width; ++x) text += glyph.bits[static_cast<std::size_t>(y) * glyph.width + x] ? '#' : '.';
        text += '\n';
    }
    return text;
}

TEST(GlyphTable, EveryGlyphIsFreeTypesRendering)
{
    ASSERT_GT(gdi::GLYPH_FACE_COUNT, 0);
    for (int i = 0; i < gdi::GLYPH_FACE_COUNT; ++i) {
        const gdi::GlyphFace& held = gdi::GLYPH_FACES[i];
        const std::string name = std::string(held.faceName) + " " + std::to_string(held.lfHeight) + "/" + std::to_string(held.lfWeight);
        std::optional<glyphs::RenderedFace> fresh = glyphs::RenderFace(Request(held));
        ASSERT_TRUE(fresh.has_value()) << name;
        EXPECT_EQ(fresh->file, held.file) << name;
        EXPECT_EQ(fresh->ppem, held.ppem) << name;
        EXPECT_EQ(fresh->height, held.metrics.height) << name;
        EXPECT_EQ(fresh->ascent, held.metrics.ascent) << name;
        EXPECT_EQ(fresh->descent, held.metrics.descent) << name;
        EXPECT_EQ(fresh->internalLeading, held.metrics.internalLeading) << name;
        EXPECT_EQ(fresh->aveCharWidth, held.metrics.aveCharWidth) << name;
        EXPECT_EQ(fresh->maxCharWidth, held.metrics.maxCharWidth) << name;
        int inked = 0;
        for (int byte = 0; byte < 256; ++byte) {
            const gdi::Glyph& glyph = held.glyphs[byte];
            const glyphs::RenderedGlyph& rendered = fresh->glyphs[byte];
            EXPECT_EQ(std::make_tuple(glyph.width, glyph.rows, glyph.left, glyph.top, glyph.advance),
                      std::make_tuple(rendered.width, rendered.rows, rendered.left, rendered.top, rendered.advance))
                << name << " byte " << byte;
            EXPECT_EQ(Picture(glyph), Picture(rendered)) << name << " byte " << byte;
            if (Picture(glyph).find('#') != std::string::npos) ++inked;
        }
        // The printable bytes of a real face have ink (not a table of blanks).
        EXPECT_GT(inked, 180) << name;
    }
}

// One entry per face and size that draws differently: the family key, the
// height and the weight class tell them apart.
TEST(GlyphTable, FacesAreDistinctAndHoldTheProgramsFonts)
{
    std::set<std::tuple<std::string, int, bool>> seen;
    for (int i = 0; i < gdi::GLYPH_FACE_COUNT; ++i) {
        const gdi::GlyphFace& held = gdi::GLYPH_FACES[i];
        EXPECT_TRUE(seen.insert({held.family, held.lfHeight, held.bold}).second) << held.faceName << " " << held.lfHeight;
        EXPECT_EQ(held.bold, held.lfWeight >= 600);
    }
    for (auto wanted : {std::make_tuple(std::string("arial"), 16, false),
                        std::make_tuple(std::string("arial"), 14, false),
                        std::make_tuple(std::string("arial"), -11, false),
                        std::make_tuple(std::string("arial"), -11, true)}) {
        EXPECT_EQ(seen.count(wanted), 1u) << std::get<0>(wanted) << " " << std::get<1>(wanted) << " " << std::get<2>(wanted);
    }
}

}  // namespace
