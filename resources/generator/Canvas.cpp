// Plain shapes for the picture generator.
#include "resources/generator/Canvas.h"

// Draws pixel by pixel on a Framebuffer. The boxes, lines and Paste all end in Plot, which drops
// pixels outside the image, so their coordinates may run past its edges. FlipVertical and Enlarge
// instead build a new image and write to it directly, because their loops stay within its size.
void Plot(Framebuffer& image, int x, int y, std::uint32_t c)
{
    if (image.Contains(x, y)) image.At(x, y) = c;
}

void FillBox(Framebuffer& image, int left, int top, int right, int bottom, std::uint32_t c)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) Plot(image, x, y, c);
}

void OutlineBox(Framebuffer& image, int left, int top, int right, int bottom, std::uint32_t c)
{
    HLine(image, left, right, top, c);
    // Right and bottom are exclusive, so a box from 0 to 10 has its last line at 9.
    HLine(image, left, right, bottom - 1, c);
    VLine(image, left, top, bottom, c);
    VLine(image, right - 1, top, bottom, c);
}

void HLine(Framebuffer& image, int left, int right, int y, std::uint32_t c)
{
    FillBox(image, left, y, right, y + 1, c);
}
void VLine(Framebuffer& image, int x, int top, int bottom, std::uint32_t c)
{
    FillBox(image, x, top, x + 1, bottom, c);
}

void Paste(Framebuffer& image, const Framebuffer& source, int x, int y)
{
    for (int sy = 0; sy < source.height; ++sy)
        for (int sx = 0; sx < source.width; ++sx)
            if (source.At(sx, sy) != CLEAR_PIXEL) Plot(image, x + sx, y + sy, source.At(sx, sy));
}

Framebuffer FlipVertical(const Framebuffer& image)
{
    Framebuffer flipped(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) flipped.At(x, image.height - 1 - y) = image.At(x, y);
    return flipped;
}

Framebuffer Enlarge(const Framebuffer& image, int scale)
{
    Framebuffer large(image.width * scale, image.height * scale);
    // Integer division repeats pixels: at scale 2, columns 0 and 1 read source column 0, columns 2
    // and 3 read 1.
    for (int y = 0; y < large.height; ++y)
        for (int x = 0; x < large.width; ++x) large.At(x, y) = image.At(x / scale, y / scale);
    return large;
}
