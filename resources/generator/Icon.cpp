// The program's icon: a fan of three cards, the Ace of hearts in front, on a
// clear ground; its redrawing at 16 pixels; and the fan drawn afresh for the
// desktop's large sizes, smooth-edged, where the 32-pixel one enlarged would
// show its steps.
#include "resources/generator/Canvas.h"
#include "resources/generator/Pictures.h"
#include "resources/generator/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double CARD_W = 14;
constexpr double CARD_H = 20;
// A pivot far below the icon gives a gentle fan that stays inside it.
constexpr double PIVOT_X = 16;
constexpr double PIVOT_Y = 46;
constexpr double LIFT = 17;  // from the pivot up to the cards' bottom edges

// One card turned by angle (radians, clockwise) about the pivot: its outline
// is sampled turned, its pip is drawn upright at its turned place so that it
// stays crisp.
void PaintCard(Framebuffer& icon, Suit suit, double angle, double pipAcross, double pipDown)
{
    double c = std::cos(angle), s = std::sin(angle);
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            double dx = x + 0.5 - PIVOT_X, dy = y + 0.5 - PIVOT_Y;
            double u = c * dx + s * dy + CARD_W / 2;
            double v = -s * dx + c * dy + CARD_H + LIFT;
            if (u < 0 || u >= CARD_W || v < 0 || v >= CARD_H) continue;
            bool edge = u < 1 || u >= CARD_W - 1 || v < 1 || v >= CARD_H - 1;
            icon.At(x, y) = edge ? colour::BLACK : colour::WHITE;
        }
    // The pip's centre in the card's frame, turned into the icon.
    double u = pipAcross, v = pipDown - (CARD_H + LIFT);
    double px = PIVOT_X + c * u - s * v, py = PIVOT_Y + s * u + c * v;
    DrawPip(icon, suit, static_cast<int>(std::lround(px - PIP_SIZE / 2.0)), static_cast<int>(std::lround(py - PIP_SIZE / 2.0)));
}

}  // namespace

Framebuffer DrawIcon()
{
    Framebuffer icon(ICON_SIZE, ICON_SIZE, CLEAR_PIXEL);
    // The side cards' pips stand towards the edge that the front card leaves free.
    PaintCard(icon, Suit::SPADES, -0.31, -2, 6);
    PaintCard(icon, Suit::DIAMONDS, 0.31, 2, 6);
    PaintCard(icon, Suit::HEARTS, 0.0, 0, 10);
    return icon;
}

Framebuffer DrawSmallIcon()
{
    // Too small to turn cards or draw three pips: the Ace of hearts, its
    // heart filling the face, in front of two cards shown by their backs.
    Framebuffer icon(SMALL_ICON_SIZE, SMALL_ICON_SIZE, CLEAR_PIXEL);
    auto card = [&](int left, int top, std::uint32_t face) {
        FillBox(icon, left, top, left + 10, top + 12, colour::WHITE);
        FillBox(icon, left + 2, top + 2, left + 8, top + 10, face);
        OutlineBox(icon, left, top, left + 10, top + 12, colour::BLACK);
    };
    static const Sprite HEART = {{
        "##..##",
        "######",
        "######",
        ".####.",
        "..##..",
    }};
    card(0, 0, colour::NAVY);
    card(6, 0, colour::NAVY);
    card(3, 4, colour::WHITE);
    DrawSprite(icon, HEART, 5, 7, {{'#', colour::RED}});
    return icon;
}

namespace {

// The large fan, in units of the icon's side: each card 0.34 wide and 1.4
// times as high, turned about a pivot below the icon so that the side cards
// lean out and stay whole inside it, with room for the desktop's rounding.
constexpr double LARGE_CARD_W = 0.34;
constexpr double LARGE_CARD_H = LARGE_CARD_W * 1.4;
constexpr double LARGE_PIVOT_X = 0.5;
constexpr double LARGE_PIVOT_Y = 1.1;
constexpr double LARGE_LIFT = 0.38;  // from the pivot up to the cards' bottom edges
constexpr double LARGE_CORNER = 0.035;
constexpr double LARGE_TURN = 0.33;
constexpr int SAMPLES = 4;  // per pixel and axis

struct LargeCard {
    Suit suit;
    double angle;
    double pipAcross, pipDown, pipSize;  // the pip's centre and size in the card's frame (units)
};

// The colour of one card at the point (u, v) of its frame (0..W, 0..H), or
// CLEAR_PIXEL outside it: a rounded white face with a dark border and its pip.
std::uint32_t CardColour(const LargeCard& card, double u, double v, double border)
{
    const double r = LARGE_CORNER;
    const double cu = std::clamp(u, r, LARGE_CARD_W - r), cv = std::clamp(v, r, LARGE_CARD_H - r);
    const double outside = std::hypot(u - cu, v - cv);
    if (u < 0 || u > LARGE_CARD_W || v < 0 || v > LARGE_CARD_H || outside > r) return CLEAR_PIXEL;
    // Distance to the edge, inward: to the rounding in a corner, else to the nearer side.
    const double inward = outside > 0 ? r - outside : std::min({u, LARGE_CARD_W - u, v, LARGE_CARD_H - v});
    if (inward < border) return colour::BLACK;
    const double half = card.pipSize / 2;
    if (InsideSuit(card.suit, (u - card.pipAcross) / half, (v - card.pipDown) / half)) return SuitColour(card.suit);
    return colour::WHITE;
}

}  // namespace

Framebuffer DrawLargeIcon(int size)
{
    // Back to front: the side cards' pips stand towards their outer top corners.
    const LargeCard cards[] = {
        {Suit::SPADES, -LARGE_TURN, LARGE_CARD_W * 0.3, LARGE_CARD_H * 0.24, LARGE_CARD_W * 0.32},
        {Suit::DIAMONDS, LARGE_TURN, LARGE_CARD_W * 0.7, LARGE_CARD_H * 0.24, LARGE_CARD_W * 0.32},
        {Suit::HEARTS, 0.0, LARGE_CARD_W * 0.5, LARGE_CARD_H * 0.5, LARGE_CARD_W * 0.62},
    };
    // A border of about a 32nd of the side, never under a pixel.
    const double border = std::max(1.0, size / 40.0) / size;
    Framebuffer icon(size, size, CLEAR_PIXEL);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The pixel's colour is the mean of its samples that fall on a
            // card; its opacity the share of them that do.
            double red = 0, green = 0, blue = 0;
            int covered = 0;
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const double px = (x + (sx + 0.5) / SAMPLES) / size, py = (y + (sy + 0.5) / SAMPLES) / size;
                    std::uint32_t shown = CLEAR_PIXEL;
                    for (const LargeCard& card : cards) {
                        const double c = std::cos(card.angle), s = std::sin(card.angle);
                        const double dx = px - LARGE_PIVOT_X, dy = py - LARGE_PIVOT_Y;
                        const double u = c * dx + s * dy + LARGE_CARD_W / 2;
                        const double v = -s * dx + c * dy + LARGE_CARD_H + LARGE_LIFT;
                        const std::uint32_t here = CardColour(card, u, v, border);
                        if (here != CLEAR_PIXEL) shown = here;
                    }
                    if (shown == CLEAR_PIXEL) continue;
                    ++covered;
                    red += (shown >> 16) & 0xFF;
                    green += (shown >> 8) & 0xFF;
                    blue += shown & 0xFF;
                }
            if (covered == 0) continue;
            const auto mean = [&](double sum) { return static_cast<std::uint32_t>(std::lround(sum / covered)); };
            const std::uint32_t opacity = static_cast<std::uint32_t>(std::lround(255.0 * covered / (SAMPLES * SAMPLES)));
            icon.At(x, y) = ((0xFF - opacity) << 24) | (mean(red) << 16) | (mean(green) << 8) | mean(blue);
        }
    return icon;
}
