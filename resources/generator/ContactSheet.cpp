// One sheet with every picture, at 1x and 2x, to look at them together.
#include "resources/generator/Canvas.h"
#include "resources/generator/PixelFont.h"
#include "resources/generator/Pictures.h"

Framebuffer DrawContactSheet(const Framebuffer* cards, const Framebuffer& title, const Framebuffer& icon)
{
    constexpr int GAP = 6;
    constexpr int CARDS_WIDTH = 13 * (CARD_WIDTH + GAP) + GAP;
    // 1x: the 52 cards in four rows, then the title and icon; 2x below.
    int width = GAP + CARDS_WIDTH + TITLE_WIDTH + GAP + ICON_SIZE * 2 + GAP;
    int height = GAP + 4 * (CARD_HEIGHT + GAP) + 2 * (CARD_HEIGHT * 2 + GAP) + TITLE_HEIGHT * 2 + GAP;
    Framebuffer sheet(width, height, colour::DARK_GREEN);
    for (int n = 0; n < 52; ++n) Paste(sheet, cards[n], GAP + (n % 13) * (CARD_WIDTH + GAP), GAP + (n / 13) * (CARD_HEIGHT + GAP));
    int right = GAP + CARDS_WIDTH;
    Paste(sheet, title, right, GAP);
    Paste(sheet, icon, right + TITLE_WIDTH + GAP, GAP);
    Paste(sheet, Enlarge(icon, 2), right + TITLE_WIDTH + GAP, GAP + ICON_SIZE + GAP);

    // At 2x: one card of each rank over the suits, the title, the icon.
    int y = GAP + 4 * (CARD_HEIGHT + GAP);
    const int samples[] = {0, 14, 28, 42, 4, 18, 32, 46, 9, 10, 24, 38, 51, 12, 25};
    for (int i = 0; i < 15; ++i) {
        int column = i % 8, row = i / 8;
        Paste(sheet, Enlarge(cards[samples[i]], 2), GAP + column * (CARD_WIDTH * 2 + GAP), y + row * (CARD_HEIGHT * 2 + GAP));
    }
    int lower = y + 2 * (CARD_HEIGHT * 2 + GAP);
    Paste(sheet, Enlarge(title, 2), GAP, lower);
    Paste(sheet, Enlarge(icon, 4), GAP + TITLE_WIDTH * 2 + GAP, lower);

    // Columns as the board shows them: each newer card 16 pixels higher and
    // behind the one before, so only its top strip shows. At 1x and 2x.
    const int columns[4][5] = {{9, 10, 11, 12, 0}, {48, 49, 50, 51, 39}, {14, 27, 40, 1, 2}, {33, 34, 35, 36, 37}};
    auto stack = [&](const int(&column)[5]) {
        Framebuffer board(CARD_WIDTH, CARD_HEIGHT + 4 * 16, colour::WHITE);
        for (int i = 4; i >= 0; --i) Paste(board, cards[column[i]], 0, (4 - i) * 16);
        return board;
    };
    int stackX = GAP + TITLE_WIDTH * 2 + GAP;
    int stackY = lower + ICON_SIZE * 4 + GAP;
    for (int c = 0; c < 4; ++c) Paste(sheet, stack(columns[c]), stackX + c * (CARD_WIDTH + GAP), stackY);
    for (int c = 0; c < 2; ++c)
        Paste(sheet, Enlarge(stack(columns[c]), 2), stackX + 4 * (CARD_WIDTH + GAP) + GAP + c * (CARD_WIDTH * 2 + GAP), lower);
    return sheet;
}
