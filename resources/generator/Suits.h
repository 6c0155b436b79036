// The four suit signs: hand-drawn at pip size, and drawn from their shapes
// (circles and triangles) at any larger size for the Aces and the icon.
#pragma once

#include "platform/Framebuffer.h"

#include <cstdint>

enum class Suit { SPADES, CLUBS, DIAMONDS, HEARTS };

constexpr int PIP_SIZE = 9;  // the hand-drawn pips are 9 × 9

// The two decks: red diamonds and hearts with black spades and clubs, or the
// four-colour deck (green clubs, blue diamonds) for players who tell red and
// green apart with difficulty.
enum class Deck { RED_BLACK, FOUR_COLOUR };

// The deck the drawing functions colour their suits for, for as long as this
// lives; the red and black one otherwise. Every picture of a card is drawn
// inside one deck, so the deck is the drawing's setting, not each call's.
class DrawingDeck {
public:
    explicit DrawingDeck(Deck deck);
    ~DrawingDeck();
    DrawingDeck(const DrawingDeck&) = delete;
    DrawingDeck& operator=(const DrawingDeck&) = delete;

private:
    Deck previous;
};

std::uint32_t SuitColour(Suit suit);
// The one-pixel shade below and right of a suit's signs and rank, where its
// colour alone stands too pale on white (the four-colour deck's bright green);
// 0xFFFFFFFF for none.
std::uint32_t SuitShade(Suit suit);
constexpr std::uint32_t NO_SHADE = 0xFFFFFFFF;
// A pip with its top-left corner at (x, y); upsideDown turns it by 180 degrees.
void DrawPip(Framebuffer& image, Suit suit, int x, int y, bool upsideDown = false);
// A pip of the given size (its width and height), centred on (cx, cy).
void DrawLargePip(Framebuffer& image, Suit suit, double cx, double cy, double size, std::uint32_t c);
// Whether (x, y), in units where the sign fills the square -1..1, is inside the sign.
bool InsideSuit(Suit suit, double x, double y);
