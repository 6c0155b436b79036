// Suit signs. The pips are drawn by hand because a shape sampled at nine
// pixels loses its character; the large signs are sampled from the shapes.
#include "resources/generator/Suits.h"

#include "resources/generator/Canvas.h"
#include "resources/generator/Sprite.h"

#include <cmath>

namespace {

const Sprite SPADE_PIP = {{
    "....#....",
    "...###...",
    "..#####..",
    ".#######.",
    "#########",
    "#########",
    ".##.#.##.",
    "....#....",
    "..#####..",
}};
const Sprite CLUB_PIP = {{
    "...###...",
    "..#####..",
    "..#####..",
    ".#.###.#.",
    "#########",
    "#########",
    ".##.#.##.",
    "....#....",
    "..#####..",
}};
const Sprite DIAMOND_PIP = {{
    "....#....",
    "...###...",
    "..#####..",
    ".#######.",
    "#########",
    ".#######.",
    "..#####..",
    "...###...",
    "....#....",
}};
const Sprite HEART_PIP = {{
    ".##...##.",
    "####.####",
    "#########",
    "#########",
    "#########",
    ".#######.",
    "..#####..",
    "...###...",
    "....#....",
}};

const Sprite& Pip(Suit suit)
{
    switch (suit) {
    case Suit::SPADES:
        return SPADE_PIP;
    case Suit::CLUBS:
        return CLUB_PIP;
    case Suit::DIAMONDS:
        return DIAMOND_PIP;
    default:
        return HEART_PIP;
    }
}

bool InCircle(double x, double y, double cx, double cy, double r)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// The heart's lobes and point, y growing downwards.
bool InsideHeart(double x, double y)
{
    if (InCircle(x, y, -0.48, -0.42, 0.52) || InCircle(x, y, 0.48, -0.42, 0.52)) return true;
    // Below the lobes the sides run straight to the point at (0, 0.95).
    if (y < -0.42 || y > 0.95) return false;
    double t = (y + 0.42) / (0.95 + 0.42);
    double half = 0.985 * (1 - t);
    return std::abs(x) <= half;
}

// A foot that widens towards the bottom, under spades and clubs.
bool InsideStem(double x, double y)
{
    if (y < 0.2 || y > 1.0) return false;
    double t = (y - 0.2) / 0.8;
    return std::abs(x) <= 0.08 + 0.32 * t * t;
}

}  // namespace

namespace {

Deck drawingDeck = Deck::RED_BLACK;

}  // namespace

DrawingDeck::DrawingDeck(Deck deck) : previous(drawingDeck)
{
    drawingDeck = deck;
}

DrawingDeck::~DrawingDeck()
{
    drawingDeck = previous;
}

std::uint32_t SuitColour(Suit suit)
{
    if (drawingDeck == Deck::FOUR_COLOUR) {
        // The palette's full green and blue: of its colours the ones that stay
        // apart from red and black for deuteranopes and protanopes too.
        if (suit == Suit::CLUBS) return colour::GREEN;
        if (suit == Suit::DIAMONDS) return colour::BLUE;
    }
    return suit == Suit::DIAMONDS || suit == Suit::HEARTS ? colour::RED : colour::BLACK;
}

std::uint32_t SuitShade(Suit suit)
{
    return drawingDeck == Deck::FOUR_COLOUR && suit == Suit::CLUBS ? colour::DARK_GREEN : NO_SHADE;
}

void DrawPip(Framebuffer& image, Suit suit, int x, int y, bool upsideDown)
{
    if (const std::uint32_t shade = SuitShade(suit); shade != NO_SHADE)
        DrawSprite(image, Pip(suit), x + 1, y + 1, {{'#', shade}}, upsideDown);
    DrawSprite(image, Pip(suit), x, y, {{'#', SuitColour(suit)}}, upsideDown);
}

bool InsideSuit(Suit suit, double x, double y)
{
    switch (suit) {
    case Suit::HEARTS:
        return InsideHeart(x, y + 0.02);
    case Suit::DIAMONDS:
        return std::abs(x) / 0.78 + std::abs(y) <= 1.0;
    case Suit::SPADES:
        // An upside-down heart, squeezed to end above the foot: its point at
        // the top (y = -1), its lobes' bottom at y = 0.45.
        return InsideHeart(x, -1.303 * y - 0.353) || InsideStem(x, y);
    case Suit::CLUBS:
        return InCircle(x, y, 0, -0.5, 0.42) || InCircle(x, y, -0.5, 0.12, 0.42) || InCircle(x, y, 0.5, 0.12, 0.42) ||
               (std::abs(x) < 0.2 && y > -0.2 && y < 0.3) || InsideStem(x, y);
    }
    return false;
}

void DrawLargePip(Framebuffer& image, Suit suit, double cx, double cy, double size, std::uint32_t c)
{
    // Sampled 4 × 4 within each pixel, which keeps the edges even.
    int left = static_cast<int>(std::floor(cx - size / 2)) - 1, right = static_cast<int>(std::ceil(cx + size / 2)) + 1;
    int top = static_cast<int>(std::floor(cy - size / 2)) - 1, bottom = static_cast<int>(std::ceil(cy + size / 2)) + 1;
    for (int py = top; py < bottom; ++py)
        for (int px = left; px < right; ++px) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    double x = (px + (sx + 0.5) / 4 - cx) / (size / 2);
                    double y = (py + (sy + 0.5) / 4 - cy) / (size / 2);
                    inside += InsideSuit(suit, x, y);
                }
            if (inside >= 8) Plot(image, px, py, c);
        }
}
