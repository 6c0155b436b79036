// FreeType faces at the LOGFONT's size: the cell metrics the platform reports
// and monochrome glyphs, rendered once per face and byte.
#include "platform/gdi/FontFace.h"

#include "platform/gdi/FontCp1252.h"
#include "platform/gdi/FontMatch.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace gdi {

namespace {

// FreeType frees its faces itself when the library goes, so a face that
// outlives the library at exit must not be freed again.
struct Library {
    FT_Library library = nullptr;
    bool ready = false;
    Library() { ready = FT_Init_FreeType(&library) == 0; }
    ~Library()
    {
        if (ready) FT_Done_FreeType(library);
        ready = false;
        alive = false;
    }
    static inline bool alive = true;
};

Library& FreeType()
{
    static Library library;
    return library;
}

FT_Face AsFace(void* face)
{
    return static_cast<FT_Face>(face);
}

// A font file read with pread rather than mapped: setting a face up reads bits
// of the file all over (every glyph is rendered once), and each page of a
// mapping it touches would stay in the program's resident memory for good.
// Read, only what FreeType keeps is held, and one read-ahead window so that the
// glyphs' small reads are not a system call each. FreeType owns it once the
// face is open and gives it back through Close when the face goes.
struct FileStream {
    static constexpr unsigned long WINDOW = 32 * 1024;  // read ahead: glyphs sit near each other

    FT_StreamRec stream{};
    int fd = -1;
    std::vector<unsigned char> window;  // the file from windowStart on, as last read
    unsigned long windowStart = 0;
    FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream()
    {
        if (fd >= 0) close(fd);
    }

    unsigned long ReadFile(unsigned long offset, unsigned char* buffer, unsigned long count)
    {
        unsigned long done = 0;
        while (done < count) {
            ssize_t got = pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
            if (got <= 0) break;
            done += static_cast<unsigned long>(got);
        }
        return done;
    }

    static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
    {
        auto* file = static_cast<FileStream*>(stream->descriptor.pointer);
        if (count == 0) return offset > stream->size ? 1 : 0;  // a seek: non-zero is an error
        if (count > WINDOW / 2) return file->ReadFile(offset, buffer, count);  // a whole table
        if (offset < file->windowStart || offset + count > file->windowStart + file->window.size()) {
            file->window.resize(WINDOW);
            file->windowStart = offset;
            file->window.resize(file->ReadFile(offset, file->window.data(), WINDOW));
        }
        const unsigned long from = offset - file->windowStart;
        const unsigned long available = std::min<unsigned long>(count, file->window.size() - std::min<unsigned long>(from, file->window.size()));
        std::copy_n(file->window.data() + from, available, buffer);
        return available;
    }
    static void Close(FT_Stream stream) { std::unique_ptr<FileStream> owned(static_cast<FileStream*>(stream->descriptor.pointer)); }
};

FT_Face OpenFace(FT_Library library, const std::string& path, int index)
{
    auto file = std::make_unique<FileStream>();
    file->fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (file->fd < 0 || fstat(file->fd, &info) != 0 || info.st_size <= 0) return nullptr;
    file->stream.size = static_cast<unsigned long>(info.st_size);
    file->stream.descriptor.pointer = file.get();
    file->stream.read = &FileStream::Read;
    file->stream.close = &FileStream::Close;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &file.release()->stream;  // FreeType closes it, opened or not
    FT_Face face = nullptr;
    if (FT_Open_Face(library, &args, index, &face) != 0) return nullptr;
    return face;
}

int RoundDiv(long long numerator, long long denominator)
{
    return static_cast<int>(std::llround(static_cast<double>(numerator) / static_cast<double>(denominator)));
}

std::string FaceName(const LOGFONT& font)
{
    std::size_t length = 0;
    while (length < LF_FACESIZE && font.lfFaceName[length]) ++length;
    return std::string(font.lfFaceName, length);
}

// The LOGFONT's height, 0 meaning the usual 16-pixel cell. Sizes are kept
// within 256 pixels: a wild height would rasterise glyphs of gigabytes.
int RequestedHeight(const LOGFONT& font)
{
    constexpr int LARGEST = 256;
    if (font.lfHeight == 0) return 16;
    return std::clamp<int>(font.lfHeight, -LARGEST, LARGEST);
}

}  // namespace

FontFace::~FontFace()
{
    if (face && Library::alive) FT_Done_Face(AsFace(face));
}

std::shared_ptr<FontFace> FontFace::For(const LOGFONT& font)
{
    // Faces are shared by every font of the same file, size and weight, and
    // kept: callers make and delete fonts around each drawing, and the few
    // sizes in use would otherwise be opened and rasterised again every time.
    // They hold no handles, so they outlive a reset of the handle tables.
    using Key = std::tuple<std::string, int, int, bool>;
    static std::map<Key, std::shared_ptr<FontFace>> faces;

    bool bold = font.lfWeight >= 600;
    Library& library = FreeType();
    if (library.ready) {
        for (const FontFile& file : MatchFontFiles(FaceName(font), bold)) {
            bool embolden = bold && !file.bold;
            Key key{file.path, file.index, font.lfHeight, embolden};
            auto known = faces.find(key);
            if (known != faces.end()) return known->second;
            FT_Face opened = OpenFace(library.library, file.path, file.index);
            if (!opened) continue;
            if (!FT_IS_SCALABLE(opened)) {
                FT_Done_Face(opened);
                continue;
            }
            auto made = std::make_shared<FontFace>(Token{});
            made->face = opened;
            made->file = file.path;
            made->embolden = embolden;
            made->SetUp(font);
            faces[key] = made;
            return made;
        }
    }
    return Unavailable(font);
}

std::shared_ptr<FontFace> FontFace::Unavailable(const LOGFONT& font)
{
    auto empty = std::make_shared<FontFace>(Token{});
    empty->SetUpWithoutFace(font);
    return empty;
}

void FontFace::SetUp(const LOGFONT& font)
{
    FT_Face ft = AsFace(face);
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

    int height = RequestedHeight(font);
    if (height > 0) {
        // The cell height is asked for: the em is the part of it the face's
        // design gives to the em, and the cell is exactly what was asked.
        ppem = std::max(1, RoundDiv(height * unitsPerEm, cellUnits));
        metrics.height = height;
        metrics.ascent = RoundDiv(height * winAscent, cellUnits);
        metrics.descent = height - metrics.ascent;
    } else {
        ppem = -height;
        metrics.ascent = RoundDiv(ppem * winAscent, unitsPerEm);
        metrics.descent = RoundDiv(ppem * winDescent, unitsPerEm);
        metrics.height = metrics.ascent + metrics.descent;
    }
    metrics.internalLeading = std::max(0, metrics.height - ppem);
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(ppem)) != 0) {
        FT_Done_Face(ft);
        face = nullptr;
        SetUpWithoutFace(font);
        return;
    }

    // The average width is the mean advance of the letters, as dialog units
    // are measured; the widest advance over the printable bytes.
    int letters = 0;
    int sum = 0;
    for (unsigned char c = 'A'; c <= 'Z'; ++c) {
        sum += GlyphOf(c).advance + GlyphOf(static_cast<unsigned char>(c + 32)).advance;
        letters += 2;
    }
    metrics.aveCharWidth = std::max(1, (sum + letters / 2) / letters);
    metrics.maxCharWidth = 1;
    for (int c = 0x20; c <= 0xFF; ++c) metrics.maxCharWidth = std::max(metrics.maxCharWidth, GlyphOf(static_cast<unsigned char>(c)).advance);
}

void FontFace::SetUpWithoutFace(const LOGFONT& font)
{
    int height = std::abs(RequestedHeight(font));
    if (font.lfHeight < 0) height = height * 9 / 8;
    metrics.height = std::max(1, height);
    metrics.ascent = (metrics.height * 4 + 2) / 5;
    metrics.descent = metrics.height - metrics.ascent;
    ppem = std::max(1, metrics.height * 7 / 8);
    metrics.internalLeading = metrics.height - ppem;
    metrics.aveCharWidth = std::max(1, metrics.height * 7 / 16);
    metrics.maxCharWidth = metrics.height;
}

const Glyph& FontFace::GlyphOf(unsigned char byte)
{
    if (!rendered[byte]) {
        glyphs[byte] = Render(byte);
        rendered[byte] = true;
    }
    return glyphs[byte];
}

Glyph FontFace::Render(unsigned char byte)
{
    Glyph glyph;
    if (!face) {
        glyph.advance = metrics.aveCharWidth;
        return glyph;
    }
    FT_Face ft = AsFace(face);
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
