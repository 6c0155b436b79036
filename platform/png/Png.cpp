// Reading and writing framebuffers as PNG files with libpng: 24-bit RGB out
// (RGBA for a picture that is not opaque), any common PNG (palette, grey,
// 16-bit, alpha, interlaced) in, the stored sample values taken as they are
// (no gamma conversion).
#include "platform/Framebuffer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void IgnoreWarning(png_structp, png_const_charp) {}

constexpr png_uint_32 MAX_SIDE = 16384;

// libpng reports errors by longjmp back to the setjmp in these functions; the
// frames it crosses hold only plain values, and every buffer is owned by the
// caller, so nothing is leaked or left half destroyed.
bool WriteRows(std::FILE* file, int width, int height, png_bytepp rows, bool alpha)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png,
                 info,
                 static_cast<png_uint_32>(width),
                 static_cast<png_uint_32>(height),
                 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
};

// Reads the header and sets the transforms that turn any PNG into 8-bit RGBA.
bool ReadHeader(std::FILE* file, Reader& reader)
{
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
    if (!reader.png) return false;
    reader.info = png_create_info_struct(reader.png);
    if (!reader.info) return false;
    if (setjmp(png_jmpbuf(reader.png))) return false;
    png_structp png = reader.png;
    png_infop info = reader.info;
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    reader.width = png_get_image_width(png, info);
    reader.height = png_get_image_height(png, info);
    return png_get_rowbytes(png, info) == static_cast<std::size_t>(reader.width) * 4;
}

bool ReadRows(Reader& reader, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(reader.png))) return false;
    png_read_image(reader.png, rows);
    png_read_end(reader.png, nullptr);
    return true;
}

}  // namespace

bool SavePng(const Framebuffer& image, const char* path)
{
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) return false;
    bool alpha = false;
    for (std::uint32_t p : image.pixels) alpha = alpha || (p >> 24) != 0;
    const std::size_t channels = alpha ? 4 : 3;
    std::vector<png_byte> bytes(image.pixels.size() * channels);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        std::uint32_t p = image.pixels[i];
        png_byte* out = bytes.data() + i * channels;
        out[0] = static_cast<png_byte>(p >> 16);
        out[1] = static_cast<png_byte>(p >> 8);
        out[2] = static_cast<png_byte>(p);
        if (alpha) out[3] = static_cast<png_byte>(0xFF - (p >> 24));
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) rows[y] = bytes.data() + static_cast<std::size_t>(y) * image.width * channels;

    File file(std::fopen(path, "wb"));
    if (!file || !WriteRows(file.get(), image.width, image.height, rows.data(), alpha)) return false;
    // A full disk shows only when the buffered bytes go out.
    std::FILE* raw = file.release();
    bool flushed = std::fflush(raw) == 0 && !std::ferror(raw);
    return std::fclose(raw) == 0 && flushed;
}

bool LoadPng(const char* path, Framebuffer& image, bool keepTransparency)
{
    File file(std::fopen(path, "rb"));
    if (!file) return false;
    png_byte signature[8];
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) return false;
    Reader reader;
    if (!ReadHeader(file.get(), reader) || reader.width == 0 || reader.height == 0 || reader.width > MAX_SIDE || reader.height > MAX_SIDE)
        return false;

    std::vector<png_byte> rgba(static_cast<std::size_t>(reader.width) * reader.height * 4);
    std::vector<png_bytep> rows(reader.height);
    for (png_uint_32 y = 0; y < reader.height; ++y) rows[y] = rgba.data() + static_cast<std::size_t>(y) * reader.width * 4;
    if (!ReadRows(reader, rows.data())) return false;

    // Alpha is dropped but for an icon: a bitmap here has no transparency, and
    // a transparent pixel keeps the colour it was stored with.
    Framebuffer result(static_cast<int>(reader.width), static_cast<int>(reader.height), 0);
    for (std::size_t i = 0; i < result.pixels.size(); ++i) {
        result.pixels[i] =
            (static_cast<std::uint32_t>(rgba[i * 4]) << 16) | (static_cast<std::uint32_t>(rgba[i * 4 + 1]) << 8) | rgba[i * 4 + 2];
        if (keepTransparency) result.pixels[i] |= static_cast<std::uint32_t>(0xFF - rgba[i * 4 + 3]) << 24;
    }
    image = std::move(result);
    return true;
}
