// Pixel drawing for the picture generator: the palette's colours by name and
// a few plain shapes on a Framebuffer, clipped to its edges.
#pragma once

#include "platform/Framebuffer.h"
#include "resources/Palette.h"

#include <cstdint>

namespace colour {
constexpr std::uint32_t BLACK = STANDARD_PALETTE[0];
constexpr std::uint32_t DARK_RED = STANDARD_PALETTE[1];
constexpr std::uint32_t DARK_GREEN = STANDARD_PALETTE[2];
constexpr std::uint32_t OLIVE = STANDARD_PALETTE[3];
constexpr std::uint32_t NAVY = STANDARD_PALETTE[4];
constexpr std::uint32_t PURPLE = STANDARD_PALETTE[5];
constexpr std::uint32_t TEAL = STANDARD_PALETTE[6];
constexpr std::uint32_t LIGHT_GREY = STANDARD_PALETTE[7];
constexpr std::uint32_t GREY = STANDARD_PALETTE[8];
constexpr std::uint32_t RED = STANDARD_PALETTE[9];
constexpr std::uint32_t GREEN = STANDARD_PALETTE[10];
constexpr std::uint32_t YELLOW = STANDARD_PALETTE[11];
constexpr std::uint32_t BLUE = STANDARD_PALETTE[12];
constexpr std::uint32_t MAGENTA = STANDARD_PALETTE[13];
constexpr std::uint32_t CYAN = STANDARD_PALETTE[14];
constexpr std::uint32_t WHITE = STANDARD_PALETTE[15];
}  // namespace colour

void Plot(Framebuffer& image, int x, int y, std::uint32_t c);
// Right and bottom exclusive.
void FillBox(Framebuffer& image, int left, int top, int right, int bottom, std::uint32_t c);
void OutlineBox(Framebuffer& image, int left, int top, int right, int bottom, std::uint32_t c);
void HLine(Framebuffer& image, int left, int right, int y, std::uint32_t c);
void VLine(Framebuffer& image, int x, int top, int bottom, std::uint32_t c);
// Copies source onto image with its top-left corner at (x, y); a clear pixel
// of an icon leaves image's.
void Paste(Framebuffer& image, const Framebuffer& source, int x, int y);
// Mirrors the rows from top to bottom (the lower half of a court card).
Framebuffer FlipVertical(const Framebuffer& image);
// Each pixel of image as a scale × scale block.
Framebuffer Enlarge(const Framebuffer& image, int scale);
