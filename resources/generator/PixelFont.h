// Hand-made bitmap fonts of the picture generator: a small proportional text
// font (7 rows above the baseline, 2 below) and the bold figures of the card
// corners. Crisp at 1x, which no scaled outline font is at these sizes.
#pragma once

#include "platform/Framebuffer.h"

#include <cstdint>
#include <string_view>

// Characters beyond ASCII in the text font.
constexpr char ARROW_LEFT = '\x01';
constexpr char ARROW_RIGHT = '\x02';
constexpr char ARROW_DOWN = '\x03';
constexpr char ARROW_UP = '\x04';

constexpr int TEXT_ASCENT = 7;  // rows from the top of a capital to the baseline

// Width in pixels of text in the text font, scale times larger.
int TextWidth(std::string_view text, int scale = 1);
// Draws text with the top of its capitals at (x, y); returns the x after it.
int DrawText(Framebuffer& image, std::string_view text, int x, int y, std::uint32_t c, int scale = 1);

// The card corner's rank: "A", "2" .. "10", "J", "Q", "K", 9 rows high.
constexpr int RANK_HEIGHT = 9;
int RankWidth(std::string_view rank);
void DrawRank(Framebuffer& image, std::string_view rank, int x, int y, std::uint32_t c, bool upsideDown = false);
