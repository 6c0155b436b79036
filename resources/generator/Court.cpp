// The Jack, Queen and King: a double-ended bust in a frame, as on a real
// card. Each bust is drawn by hand as its left half, mirrored to the right;
// the lower half of the card is the upper half turned by 180 degrees. The
// robe takes the suit's colour (black or red), the trim a colour of its own
// per suit, so that every court card differs from the others.
#include "resources/generator/Canvas.h"
#include "resources/generator/Pictures.h"
#include "resources/generator/Sprite.h"

#include <string>
#include <vector>

namespace {

// K black, W white, Y yellow, O olive, S the suit's colour, T the suit's
// trim, R red, L light grey, G grey; '.' the white of the card.
using HalfBust = std::vector<std::string_view>;

// Kept as written: the rows are the pictures.
// clang-format off
const HalfBust KING = {
    "..........Y..Y.Y",
    "..........YY.YYY",
    "..........YYYYYY",
    "..........YRYYTY",
    "..........YYYYYY",
    "..........KWWWWW",
    "..........KWKKWW",
    "..........KWWKWW",
    "..........KWWWWK",
    "..........KWWWWK",
    "..........KYWWWW",
    "..........KYYKKK",
    "..........KYYYYY",
    "...........KYYYY",
    ".......KKKKKKYYY",
    ".....KKLLKLLLKYY",
    "....KLKLLLLKLLKY",
    "...SSSSSSSSSSSTK",
    "..SSSSSSSSSSSSTW",
    "..SSSSOSSSSSSSTW",
    ".SSSSOOOSSSSSSTW",
    ".SSSSSOSSSSSSSTW",
    ".SSSSSOSSSSSSSTW",
    ".TTTTTTTTTTTTTTT",
};

const HalfBust QUEEN = {
    "................",
    "................",
    "............Y..Y",
    "...........YTYYR",
    "..........YYYYYY",
    ".........YYYYYYY",
    "........YYKWWWWW",
    "........YYKWKKWW",
    "........YYKWWKWW",
    "........YYKWWWWK",
    "........YYKWWWWK",
    "........YYKWWWWW",
    "........YYKWWRRR",
    "........YYYKWWWW",
    ".......YYYYYKWWW",
    "......YYYYYYKTWT",
    ".....SYYYYYSSKTW",
    "....SSYYYYSSSSKT",
    "...SSSSYYSSSSSSK",
    "..SSSSSSSSSSSSTW",
    "..SSTSSSSSSSSSTW",
    ".SSTTTSSSSSSSSTW",
    ".SSSTSSSSSSSSSTW",
    ".TTTTTTTTTTTTTTT",
};

const HalfBust JACK = {
    "................",
    "................",
    "...........TTTTT",
    ".........TTTTTTT",
    "........TTTTTTTT",
    "........KKKKKKKK",
    "..........YKWWWW",
    "..........YKWKKW",
    "..........YKWWKW",
    "..........YKWWWK",
    "..........YKWWWK",
    "...........KWWWW",
    "...........KWKKK",
    "............KWWW",
    ".........KKKKKKK",
    ".......SSKWWWWWW",
    ".....SSSSSKKKKKK",
    "....SSSSSSSSSTTS",
    "...SSSSSSSSSSTTS",
    "...SSWSSSSSSSTTS",
    "..SSWWWSSSSSSTTS",
    "..SSSWSSSSSSSTTS",
    "..SSSSSSSSSSSTTS",
    ".TTTTTTTTTTTTTTT",
};

// What the right hand holds, drawn over the right half of the bust: the
// King's sceptre, the Queen's flower, the Jack's feather and halberd.
struct Prop {
    int x, y;  // in the 32-column bust
    Sprite sprite;
};

const Prop KING_SCEPTRE = {24, 4, {{
    ".YY.",
    "YRRY",
    ".YY.",
    ".OO.",
    ".OO.",
    ".OO.",
    ".OO.",
    ".OO.",
    ".OO.",
    "WOOW",
    "WOOW",
    ".OO.",
    ".OO.",
    ".OO.",
    ".OO.",
    ".OO.",
    ".OO.",
    ".OO.",
    ".OO.",
}}};

const Prop QUEEN_FLOWER = {21, 14, {{
    ".RR.R",
    "RRRRR",
    ".RYR.",
    "RRRRR",
    "..G..",
    ".GG..",
    "..G..",
    "..G..",
}}};

const Prop JACK_FEATHER = {17, 0, {{
    "...RR.",
    "..RRR.",
    ".RRR..",
    "RRR...",
    "RR....",
}}};

const Prop JACK_HALBERD = {25, 2, {{
    "..K..",
    ".LKL.",
    "LLKLL",
    "LLKLL",
    ".LKL.",
    "..O..",
    "..O..",
    "..O..",
    "..O..",
    "..O..",
    "..O..",
    "..O..",
    "..O..",
    "..O..",
    "..O..",
    "..O..",
    "..O..",
    "..O..",
    "..O..",
    "..O..",
    "..O..",
}}};
// clang-format on

constexpr int BUST_WIDTH = 32;
constexpr int BUST_HEIGHT = 24;

std::uint32_t Trim(Suit suit)
{
    switch (suit) {
    case Suit::SPADES:
        return colour::BLUE;
    case Suit::CLUBS:
        return colour::DARK_GREEN;
    case Suit::DIAMONDS:
        return colour::YELLOW;
    default:
        return colour::PURPLE;
    }
}

Framebuffer DrawBust(Suit suit, int rank)
{
    const HalfBust& half = rank == 10 ? JACK : rank == 11 ? QUEEN : KING;
    std::vector<std::string> rows;
    for (std::string_view left : half) {
        std::string row(left);
        row.append(left.rbegin(), left.rend());
        rows.push_back(row);
    }
    Sprite bust;
    for (const std::string& row : rows) bust.rows.push_back(row);

    std::uint32_t robe = SuitColour(suit);
    SpriteColours colours = {
        {'K', colour::BLACK},
        {'W', colour::WHITE},
        {'Y', colour::YELLOW},
        {'O', colour::OLIVE},
        {'S', robe},
        {'T', Trim(suit)},
        {'R', colour::RED},
        {'L', colour::LIGHT_GREY},
        {'G', colour::DARK_GREEN},
    };
    Framebuffer image(BUST_WIDTH, BUST_HEIGHT, colour::WHITE);
    DrawSprite(image, bust, 0, 0, colours);
    if (rank == 12) {
        DrawSprite(image, KING_SCEPTRE.sprite, KING_SCEPTRE.x, KING_SCEPTRE.y, colours);
    } else if (rank == 11) {
        DrawSprite(image, QUEEN_FLOWER.sprite, QUEEN_FLOWER.x, QUEEN_FLOWER.y, colours);
    } else {
        DrawSprite(image, JACK_HALBERD.sprite, JACK_HALBERD.x, JACK_HALBERD.y, colours);
        DrawSprite(image, JACK_FEATHER.sprite, JACK_FEATHER.x, JACK_FEATHER.y, colours);
    }
    return image;
}

Framebuffer Rotate180(const Framebuffer& image)
{
    Framebuffer turned(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) turned.At(image.width - 1 - x, image.height - 1 - y) = image.At(x, y);
    return turned;
}

}  // namespace

void DrawCourtFigure(Framebuffer& card, Suit suit, int rank)
{
    // The frame stands below the 16 rows that show in a stack.
    constexpr int LEFT = 8, TOP = 17, RIGHT = 42, BOTTOM = 67;
    Framebuffer bust = DrawBust(suit, rank);
    Paste(card, bust, LEFT + 1, TOP + 1);
    Paste(card, Rotate180(bust), LEFT + 1, TOP + 1 + BUST_HEIGHT);
    OutlineBox(card, LEFT, TOP, RIGHT, BOTTOM, SuitColour(suit));
    // The suit's pip beside the head, and turned beside the other head.
    DrawPip(card, suit, LEFT + 2, TOP + 2);
    DrawPip(card, suit, RIGHT - 2 - PIP_SIZE, BOTTOM - 2 - PIP_SIZE, true);
}
