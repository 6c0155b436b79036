// Faces from the glyph table compiled into the program: the face and size a
// LOGFONT asks for, or the nearest the table holds. No font file is read.
#include "platform/gdi/FontFace.h"

#include "platform/gdi/FontNames.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace gdi {

namespace {

// How far a face is from a requested height: a positive height is the cell,
// a negative one the em.
int HeightDistance(const GlyphFace& face, int height)
{
    if (face.lfHeight == height) return -1;  // exactly what was asked
    return height > 0 ? std::abs(face.metrics.height - height) : std::abs(face.ppem + height);
}

}  // namespace

int NearestTableFace(const LOGFONT& font)
{
    const std::string family = FamilyKey(FaceName(font));
    const bool bold = font.lfWeight >= 600;
    const int height = RequestedHeight(font);
    int best = -1;
    std::tuple<bool, int, bool> bestScore;
    for (int i = 0; i < GLYPH_FACE_COUNT; ++i) {
        const GlyphFace& face = GLYPH_FACES[i];
        // The family first, then the size (layouts are built on it), then
        // the weight; ties go to the first face of the table.
        const int distance = HeightDistance(face, height);
        std::tuple<bool, int, bool> score{face.family != family, distance, face.bold != bold};
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

std::shared_ptr<FontFace> FontFace::For(const LOGFONT& font)
{
    // One face per table entry, shared by every font that comes to it: the
    // faces hold no handles, so they outlive a reset of the handle tables.
    static std::vector<std::shared_ptr<FontFace>> faces(static_cast<std::size_t>(GLYPH_FACE_COUNT));
    const int index = NearestTableFace(font);
    if (index < 0) return Unavailable(font);
    std::shared_ptr<FontFace>& face = faces[static_cast<std::size_t>(index)];
    if (!face) {
        face = std::make_shared<FontFace>(Token{});
        face->table = &GLYPH_FACES[index];
        face->glyphs = face->table->glyphs;
        face->ppem = face->table->ppem;
        face->metrics = face->table->metrics;
    }
    return face;
}

std::shared_ptr<FontFace> FontFace::Unavailable(const LOGFONT& font)
{
    auto empty = std::make_shared<FontFace>(Token{});
    int height = std::abs(RequestedHeight(font));
    if (font.lfHeight < 0) height = height * 9 / 8;
    FontMetrics& metrics = empty->metrics;
    metrics.height = std::max(1, height);
    metrics.ascent = (metrics.height * 4 + 2) / 5;
    metrics.descent = metrics.height - metrics.ascent;
    empty->ppem = std::max(1, metrics.height * 7 / 8);
    metrics.internalLeading = metrics.height - empty->ppem;
    metrics.aveCharWidth = std::max(1, metrics.height * 7 / 16);
    metrics.maxCharWidth = metrics.height;
    empty->blank.advance = static_cast<std::int16_t>(metrics.aveCharWidth);
    return empty;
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
