// The card faces: frame, corner index, and pips in the usual arrangement.
#include "resources/generator/Canvas.h"
#include "resources/generator/PixelFont.h"
#include "resources/generator/Pictures.h"

#include <cmath>
#include <vector>

namespace {

// Where the pips stand: a column (0 left, 1 middle, 2 right) and a height
// from 0 (top row) to 1 (bottom row) of the pip field.
struct PipPlace {
    int column;
    double height;
};

const std::vector<PipPlace> PIP_LAYOUTS[11] = {
    {},
    {{1, 0.5}},
    {{1, 0}, {1, 1}},
    {{1, 0}, {1, 0.5}, {1, 1}},
    {{0, 0}, {2, 0}, {0, 1}, {2, 1}},
    {{0, 0}, {2, 0}, {1, 0.5}, {0, 1}, {2, 1}},
    {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}},
    {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}},
    {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {1, 0.75}, {0, 1}, {2, 1}},
    {{0, 0}, {2, 0}, {0, 1.0 / 3}, {2, 1.0 / 3}, {1, 0.5}, {0, 2.0 / 3}, {2, 2.0 / 3}, {0, 1}, {2, 1}},
    {{0, 0}, {2, 0}, {1, 1.0 / 6}, {0, 1.0 / 3}, {2, 1.0 / 3}, {0, 2.0 / 3}, {2, 2.0 / 3}, {1, 5.0 / 6}, {0, 1}, {2, 1}},
};

// The pip field: the tops of the first and of the last row of pips. It starts
// below the 16 rows that show when the card lies in a stack.
constexpr int PIP_TOP = 17;
constexpr int PIP_BOTTOM = 57;
constexpr int PIP_COLUMNS[3] = {10, 20, 30};

}  // namespace

std::string RankText(int rank)
{
    static const char* const TEXTS[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return TEXTS[rank];
}

Framebuffer DrawCard(Suit suit, int rank)
{
    Framebuffer card(CARD_WIDTH, CARD_HEIGHT, colour::WHITE);
    OutlineBox(card, 0, 0, CARD_WIDTH, CARD_HEIGHT, colour::BLACK);
    std::uint32_t ink = SuitColour(suit);

    // The index: the rank at the top left, the suit at the top right.
    if (const std::uint32_t shade = SuitShade(suit); shade != NO_SHADE) DrawRank(card, RankText(rank), 4, 4, shade);
    DrawRank(card, RankText(rank), 3, 3, ink);
    DrawPip(card, suit, CARD_WIDTH - 3 - PIP_SIZE, 3);

    if (rank == 0) {
        // The spade, the Ace of Aces, stands largest; the club's three lobes
        // look smaller than a heart of the same size.
        double size = suit == Suit::SPADES ? 34 : suit == Suit::DIAMONDS ? 28 : 30;
        if (const std::uint32_t shade = SuitShade(suit); shade != NO_SHADE) DrawLargePip(card, suit, 25.5, 42.5, size, shade);
        DrawLargePip(card, suit, 24.5, 41.5, size, ink);
    } else if (rank <= 9) {
        for (const PipPlace& place : PIP_LAYOUTS[rank + 1]) {
            int y = static_cast<int>(std::lround(PIP_TOP + place.height * (PIP_BOTTOM - PIP_TOP)));
            // Pips below the middle stand on their heads, as on a real card.
            DrawPip(card, suit, PIP_COLUMNS[place.column], y, place.height > 0.5);
        }
    } else {
        DrawCourtFigure(card, suit, rank);
    }
    return card;
}
