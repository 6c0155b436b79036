// Small hand-drawn pictures written as rows of characters, one character a
// pixel: '.' leaves the pixel alone, any other character picks a colour.
#pragma once

#include "platform/Framebuffer.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

struct Sprite {
    std::vector<std::string_view> rows;
    int Width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    int Height() const { return static_cast<int>(rows.size()); }
};

using SpriteColours = std::initializer_list<std::pair<char, std::uint32_t>>;

// Draws sprite with its top-left corner at (x, y); upsideDown turns it by
// 180 degrees, as the lower pips and index of a card stand.
void DrawSprite(Framebuffer& image, const Sprite& sprite, int x, int y, SpriteColours colours, bool upsideDown = false);
