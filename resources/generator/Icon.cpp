// The program's icon: a fan of three cards on the green of a card table,
// the Ace of hearts in front; and its redrawing at 16 pixels.
#include "resources/generator/Canvas.h"
#include "resources/generator/Pictures.h"
#include "resources/generator/Sprite.h"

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
    Framebuffer icon(ICON_SIZE, ICON_SIZE, colour::DARK_GREEN);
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
    Framebuffer icon(SMALL_ICON_SIZE, SMALL_ICON_SIZE, colour::DARK_GREEN);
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
