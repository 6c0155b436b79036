// A close request that arrives while the game holds the thread, in the level
// rise's one-second wait: it waits its turn, the program then ends at once with
// exit code 0, and the Hall of Fame file is whole.
#include "engine/GameState.h"
#include "halloffame/HallOfFame.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The four newest cards of the falling card's column: Ten to King of spades,
// so that the Ace of spades on top makes a Royal Flush.
void StackFourSpades()
{
    Column& c = GameState.columns[GameState.fallingColumn];
    const short left = GameState.fallingRect.left;
    for (short i = 0; i < 4; ++i) {
        c.cards[i] = static_cast<CardNumber>(9 + i);
        c.cardRects[i] =
            RECT{left, static_cast<short>(i == 0 ? 308 : 310 - 16 * i), static_cast<short>(left + 50), static_cast<short>(380 - 16 * i)};
    }
    c.count = 4;
    c.stackTop = 326 - 16 * 4;
    c.landingY = 380 - 16 * 4;
}

TEST(CloseRequest, DuringTheLevelRiseWaitTheProgramEndsRightAfterIt)
{
    GameHarness game;
    game.PressF1();
    game.Tick();  // the first card is spawned and drawn
    ASSERT_EQ(GameState.needNewCard, 0);
    StackFourSpades();
    GameState.fallingCard = 0;  // Ace of spades
    GameState.handsThisLevel = 11;

    const DWORD before = headless::Now();
    // The drop and the close arrive together: the drop's landing makes the
    // twelfth hand and holds the thread in the level rise's wait.
    headless::PressKey('M', 'm');
    headless::RequestClose();
    const bool running = headless::PumpMessages();

    EXPECT_FALSE(running) << "the close request ended the message loop";
    EXPECT_FALSE(IsWindow(game.Window()));
    EXPECT_EQ(GameState.level, 2) << "the drop was played out before the close";
    EXPECT_EQ(GameState.score, 185 + 539);
    EXPECT_GE(headless::Now() - before, 15u) << "the level rise waited";

    std::ifstream file(game.Directory() / HALL_OF_FAME_FILE, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), 200u) << "the Hall of Fame file is whole";
    EXPECT_EQ(std::string(bytes.data(), 5), "Guest");
}

}  // namespace
