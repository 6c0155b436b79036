// A block of 24-bit pixels (0x00RRGGBB, top row first): a window's surface, a
// bitmap's pixels, the composed screen.
#pragma once

#include <cstdint>
#include <vector>

struct Framebuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Framebuffer() = default;
    Framebuffer(int w, int h, std::uint32_t fill = 0x00FFFFFF) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// An icon's pixels may show what lies behind them: the top byte of an icon's
// pixel is its transparency, 0 opaque (every other picture's), 0xFF clear.
constexpr std::uint32_t CLEAR_PIXEL = 0xFF000000;

// Writes a framebuffer as a PNG file, with an alpha channel when a pixel is
// not opaque (the top byte its transparency); false on failure.
bool SavePng(const Framebuffer& image, const char* path);
// Reads a PNG file into a framebuffer; false on failure. The alpha channel is
// dropped unless keepTransparency, which puts it in the top bytes (0 opaque).
bool LoadPng(const char* path, Framebuffer& image, bool keepTransparency = false);
