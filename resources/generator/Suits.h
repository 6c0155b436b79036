// The four suit signs: hand-drawn at pip size, and drawn from their shapes
// (circles and triangles) at any larger size for the Aces and the icon.
#pragma once

#include "platform/Framebuffer.h"

#include <cstdint>

enum class Suit { SPADES, CLUBS, DIAMONDS, HEARTS };

constexpr int PIP_SIZE = 9;  // the hand-drawn pips are 9 × 9

std::uint32_t SuitColour(Suit suit);
// A pip with its top-left corner at (x, y); upsideDown turns it by 180 degrees.
void DrawPip(Framebuffer& image, Suit suit, int x, int y, bool upsideDown = false);
// A pip of the given size (its width and height), centred on (cx, cy).
void DrawLargePip(Framebuffer& image, Suit suit, double cx, double cy, double size, std::uint32_t c);
// Whether (x, y), in units where the sign fills the square -1..1, is inside the sign.
bool InsideSuit(Suit suit, double x, double y);
