// Writes the web build's glyph table: every face and size the program and the
// platform ask for, rendered through the desktop's own font code, so that the
// page draws the very pixels the desktop draws.
#include "platform/internal/FontFace.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Request {
    const char* face;
    short height;
    short weight;
};

// The game's caption and list fonts, the dialogs' and menus' face (normal and
// bold), and the stock fonts a fresh device context starts with.
constexpr Request REQUESTS[] = {
    {"Arial", 16, 400},         {"Arial", 14, 400},           {"MS Sans Serif", -11, 400},
    {"MS Sans Serif", -11, 700}, {"sans-serif", 16, 700},     {"sans-serif", 16, 400},
    {"monospace", 15, 400},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<std::uint8_t> bits;
    std::size_t bitCount = 0;
    auto putBit = [&](bool ink) {
        if (bitCount % 8 == 0) bits.push_back(0);
        if (ink) bits.back() |= static_cast<std::uint8_t>(0x80 >> (bitCount % 8));
        ++bitCount;
    };

    std::fprintf(out, "// Made by MakeGlyphTable from the desktop's fonts; do not edit.\n");
    std::fprintf(out, "#include \"platform/backends/web/GlyphTable.h\"\n\nnamespace web {\n\nnamespace {\n\n");
    int index = 0;
    for (const Request& request : REQUESTS) {
        LOGFONT font{};
        font.lfHeight = request.height;
        font.lfWeight = request.weight;
        std::strncpy(font.lfFaceName, request.face, LF_FACESIZE - 1);
        auto face = gdi::FontFace::For(font);
        if (!face->HasGlyphs()) std::fprintf(stderr, "MakeGlyphTable: no font file for \"%s\"\n", request.face);
        std::fprintf(out, "const TableGlyph FACE_%d[256] = {\n", index);
        for (int byte = 0; byte < 256; ++byte) {
            const gdi::Glyph& glyph = face->GlyphOf(static_cast<unsigned char>(byte));
            std::fprintf(out, "    {%d, %d, %d, %d, %d, %zuu},\n", glyph.width, glyph.rows, glyph.left, glyph.top, glyph.advance, bitCount);
            for (std::uint8_t ink : glyph.bits) putBit(ink != 0);
        }
        std::fprintf(out, "};\n\n");
        ++index;
    }
    std::fprintf(out, "}  // namespace\n\nconst TableFace GLYPH_FACES[] = {\n");
    index = 0;
    for (const Request& request : REQUESTS) {
        LOGFONT font{};
        font.lfHeight = request.height;
        font.lfWeight = request.weight;
        std::strncpy(font.lfFaceName, request.face, LF_FACESIZE - 1);
        auto face = gdi::FontFace::For(font);
        const gdi::FontMetrics& m = face->Metrics();
        std::fprintf(out, "    {\"%s\", %d, %s, %s, %d, {%d, %d, %d, %d, %d, %d}, FACE_%d},\n", request.face, request.height,
                     request.weight >= 600 ? "true" : "false", face->HasGlyphs() ? "true" : "false", face->PixelsPerEm(), m.height,
                     m.ascent, m.descent, m.internalLeading, m.aveCharWidth, m.maxCharWidth, index);
        ++index;
    }
    std::fprintf(out, "};\n\nconst int GLYPH_FACE_COUNT = %d;\n\nconst std::uint8_t GLYPH_BITS[] = {", index);
    for (std::size_t i = 0; i < bits.size(); ++i) std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n    " : "", bits[i]);
    std::fprintf(out, "\n    0};\n\n}  // namespace web\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
