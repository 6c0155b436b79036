// Foreseeing a game from its seed, and the resource pictures tests compare with.
#include "tests/support/GameScripts.h"

#include "engine/Dealing.h"
#include "resources/HandstackResources.h"
#include "resources/ResourceIds.h"
#include "screen/Layout.h"
#include "tests/support/GameHarness.h"

LONG CalendarStartWithFirstColumn(short column, LONG from)
{
    for (LONG start = from;; ++start) {
        // The reset seeds, discards two draws and deals three; the first spawn
        // deals three more and then draws its column.
        SeedRandom(static_cast<std::uint16_t>(start & 0xFFFF));
        for (int i = 0; i < 8; ++i) NextRandom();
        if (RandomColumn() == column) return start;
    }
}

const BitmapResource& ResourceBitmap(int id)
{
    return HandstackResources().bitmaps.at(id);
}

const BitmapResource& CardBitmap(CardNumber card)
{
    return ResourceBitmap(IDB_CARD_BASE + card);
}

std::string ColumnPictureFault(const GameHarness& game, int column)
{
    const Column& stack = GameState.columns[column];
    // Every card's picture begins at its rectangle's top, as the landing left
    // it and as a paint copies it.
    auto pictureTop = [&](int i) { return static_cast<int>(stack.cardRects[i].top); };
    for (int i = 0; i < stack.count; ++i) {
        const RECT& r = stack.cardRects[i];
        const int top = pictureTop(i);
        // The oldest card shows whole, every newer one down to the next older one.
        const int rows = i == 0 ? 70 : pictureTop(i - 1) - top;
        const BitmapResource& picture = CardBitmap(stack.cards[i]);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < 50; ++x)
                if (game.Pixel(r.left + x, top + y) != picture.pixels[y * 50 + x])
                    return "column " + std::to_string(column) + " card " + std::to_string(i) + " differs at row " + std::to_string(y) +
                           ", x " + std::to_string(x);
    }
    const RECT& board = ScreenLayout.boardRect;
    const int left = board.left + 50 * column;
    // Down to the floor's row when the column is empty (a step of 5 takes the
    // last picture before the landing down to it).
    const int stackPictureTop = stack.count > 0 ? pictureTop(stack.count - 1) : board.bottom - 1;
    for (int y = board.top + 2; y < stackPictureTop; ++y)
        for (int x = left; x < left + 50; ++x)
            if (game.Pixel(x, y) != 0x00FFFFFF)
                return "column " + std::to_string(column) + " is not white above its stack at " + std::to_string(x) + "," +
                       std::to_string(y);
    return "";
}
