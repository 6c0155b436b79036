// What the game says, read from the headless backend's announcement log: a
// scripted game from its start to its Hall of Fame entry, the near hands, the
// state on demand, the menus, and the options that turn speech on and off.
#include "engine/Hands.h"
#include "engine/GameState.h"
#include "halloffame/HallOfFame.h"
#include "resources/ResourceIds.h"
#include "screen/Layout.h"
#include "speech/Speech.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GameScripts.h"
#include "tests/support/ModalScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::pair<std::string, bool>>;  // text, urgent
constexpr bool URGENT = true;
constexpr bool POLITE = false;

Log TakeLog()
{
    Log log;
    for (const auto& said : headless::Announcements()) log.emplace_back(said.text, said.urgent);
    headless::ClearAnnouncements();
    return log;
}

std::string Printed(const Log& log)
{
    std::string text;
    for (const auto& [said, urgent] : log) text += std::string(urgent ? "  urgent " : "  polite ") + said + "\n";
    return text;
}

// Lays cards into column c as landings would have left them, and repaints.
void SetColumn(GameHarness& game, int c, std::vector<CardNumber> cards)
{
    Column& column = GameState.columns[c];
    const short left = static_cast<short>(ScreenLayout.boardRect.left + 50 * c);
    column.count = static_cast<short>(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const short bottom = static_cast<short>(380 - 16 * static_cast<int>(i));
        column.cards[i] = cards[i];
        column.cardRects[i] = RECT{left, static_cast<short>(bottom - 72), static_cast<short>(left + 50), bottom};
    }
    const int n = column.count;
    column.stackTop = static_cast<short>(n == 0 ? 380 : n == 1 ? 308 : 326 - 16 * n);
    column.landingY = static_cast<short>(380 - 16 * n);
    InvalidateRect(game.Window(), nullptr, TRUE);
    game.Pump();
}

CardNumber Card(int suit, int rank)
{
    return static_cast<CardNumber>(13 * suit + rank);
}

// Ticks until a card has spawned and shows.
void UntilSpawned(GameHarness& game)
{
    for (int i = 0; i < 10 && GameState.needNewCard == 1; ++i) game.Tick();
}

TEST(Speech, ScriptedGameSaysEachStepInOrder)
{
    GameHarness game(CalendarStartWithFirstColumn(2));
    game.Command(IDM_SPEAK);
    game.PressF1();
    UntilSpawned(game);
    headless::PressKey('J', 'j');
    headless::PressKey('J', 'j');
    headless::PressKey('J', 'j');  // at the left edge: refused, the column said again
    headless::PressKey('K', 'k');
    headless::PressKey('K', 'k');
    game.Pump();
    const CardNumber falling = GameState.fallingCard;
    const int rank = falling % 13, suit = falling / 13;
    const int other = (rank + 5) % 13;
    // Column 1 waits for this card to make a Full House, the twelfth hand of the level.
    SetColumn(game, 0, {Card((suit + 1) % 4, rank), Card(0, other), Card((suit + 2) % 4, rank), Card(1, other)});
    GameState.handsThisLevel = 11;
    headless::PressKey('S', 's');
    headless::PressKey('M', 'm');
    game.Pump();

    // The next card lands on a column it leaves one card from a Full House.
    UntilSpawned(game);
    const CardNumber next = GameState.fallingCard;
    SetColumn(game,
              GameState.fallingColumn,
              {Card((next / 13 + 1) % 4, next % 13), Card(0, (next % 13 + 3) % 13), Card((next / 13 + 2) % 4, next % 13)});
    headless::PressKey('M', 'm');
    game.Pump();

    // Every column full: the next spawn ends the game, which enters the Hall of Fame.
    for (int k = 0; k < COLUMN_COUNT; ++k) SetColumn(game, k, std::vector<CardNumber>(16, Card(k, 1)));
    ModalScript nameEntry({[] { Type("Zed"); }, PressEnter});
    UntilSpawned(game);
    game.Pump();
    ASSERT_EQ(GameState.gameOver, 1);

    const Log log = TakeLog();
    EXPECT_EQ(log,
              (Log{
                  {"Speak on", POLITE},
                  {"Game started at level 1", POLITE},
                  {"Nine of diamonds, column 3", URGENT},
                  {"column 2", URGENT},
                  {"column 1", URGENT},
                  {"column 1", URGENT},
                  {"Three of spades", URGENT},  // each K shows the next card of the deal
                  {"Eight of diamonds", URGENT},
                  {"Score 0, level 1, time 0 minutes 0 seconds. Falling: Eight of diamonds, column 1. "
                   "Column 1: King of clubs, 4 cards. Column 2: empty. Column 3: empty. Column 4: empty",
                   POLITE},
                  {"Full House, 20 points", POLITE},
                  {"Level 2, 539 bonus points", POLITE},
                  {"Five of spades, column 2", URGENT},
                  {"Column 2, one card from a Full House", POLITE},
                  {"Game over, score 559", POLITE},
                  {"It enters the Hall of Fame at place 1. Type your name and press Enter.", POLITE},
                  {"Hall Of Fame, dialog", POLITE},
                  {"Enter Name:", POLITE},
                  {"Enter Name:, edit, blank", POLITE},
                  {"Z", URGENT},
                  {"e", URGENT},
                  {"d", URGENT},
                  {"Zed, place 1 in the Hall of Fame", POLITE},
              }))
        << Printed(log);
    EXPECT_STREQ(HallOfFame[0].name, "Zed");
}

// Speech starts off on the desktop: nothing is said, whatever happens, until
// the player turns it on; turning it off is said, and then silence.
TEST(Speech, OffUntilTurnedOnAndSilentOnceOff)
{
    GameHarness game;
    EXPECT_EQ(GameState.speakOn, 0);
    game.PressF1();
    UntilSpawned(game);
    headless::PressKey('S', 's');
    game.Pump();
    EXPECT_EQ(TakeLog(), Log{});
    game.Command(IDM_SPEAK);
    game.Command(IDM_SPEAK);
    headless::PressKey('S', 's');
    game.Pump();
    EXPECT_EQ(TakeLog(), (Log{{"Speak on", POLITE}, {"Speak off", POLITE}}));
    EXPECT_EQ(GameState.speakOn, 0);
}

// A screen reader that starts turns speech on, with its check mark; one
// already running at start does so from the window's creation.
TEST(Speech, TheScreenReaderTurnsSpeechOn)
{
    GameHarness game;
    headless::SetScreenReaderRunning(true);
    game.Pump();
    EXPECT_EQ(GameState.speakOn, 1);
    EXPECT_EQ(GetMenuState(GetMenu(game.Window()), IDM_SPEAK, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(TakeLog(), (Log{{"Speak on", POLITE}}));

    GameHarness again(1000, [] { headless::SetScreenReaderRunning(true); });
    EXPECT_EQ(GameState.speakOn, 1);
}

// The menu says each item as it is highlighted, with its state.
TEST(Speech, TheMenuSaysItsItems)
{
    GameHarness game;
    game.Command(IDM_SPEAK);
    TakeLog();
    ModalScript menu({[] { headless::PressKey(VK_RIGHT); },
                      [] { headless::PressKey(VK_DOWN); },
                      [] { headless::PressKey(VK_DOWN); },
                      [] { headless::PressKey(VK_ESCAPE); },
                      [] { headless::PressKey(VK_ESCAPE); }});
    headless::PressKey(VK_F10);
    game.Pump();
    EXPECT_EQ(TakeLog(),
              (Log{{"Game, submenu", URGENT},
                   {"Option, submenu", URGENT},
                   {"Start Level, submenu", URGENT},
                   {"Sound, checked", URGENT},
                   {"Option, submenu", URGENT}}));
}

// A dialog says its caption, its texts in reading order without the runs of
// dots and blanks that align them on the screen, and the control with the
// focus; Tab moves the focus and says where it went.
TEST(Speech, TheHelpBoxSaysItsTextsAndItsButton)
{
    GameHarness game;
    game.Command(IDM_SPEAK);
    TakeLog();
    ModalScript help({PressTab, PressEnter});
    game.Command(IDM_HELP);
    const Log log = TakeLog();
    EXPECT_EQ(log,
              (Log{
                  {"Help, dialog", POLITE},
                  {"Handstack is a new game in which cards are dropped from top, and your goal is to stack and line them up "
                   "in column. When cards are arranged in hands like Poker Game, they vanish and your score increases.",
                   POLITE},
                  {"To achieve the highest possible score, you have to stack cards vertically in the following prizes:", POLITE},
                  {"1. Royal Flush is the Ace, King, Queen, Jack and 10 in the same suit 185 pts. 2. Straight Flush is any "
                   "sequence of five cards of the same suit 110 pts.",
                   POLITE},
                  {"3. Straight is any five cards of more than one suit in sequence 35 pts. 4. Full House is any three cards "
                   "of one denomination (number on card) and",
                   POLITE},
                  {"two cards of another denomination 20 pts.", POLITE},
                  {"Control keys are simple. Hit 'k' or Up Arrow key to rotate card. To move card to the left, hit 'J' or "
                   "Left Arrow key. To move card to the right, hit 'L' or Right Arrow key. Hit 'M' or Down Arrow key to move "
                   "card down.",
                   POLITE},
                  {"OK, default button", POLITE},
              }))
        << Printed(log);
}

struct NearHandCase {
    const char* what;
    std::vector<CardNumber> cards;  // oldest first
    const char* hand;               // the best one card would make, null for none
};

const NearHandCase NEAR_HAND_CASES[] = {
    {"three of a kind and one", {0, 13, 26, 5}, "Full House"},
    {"two pairs", {0, 13, 5, 18}, "Full House"},
    {"four in a row", {1, 15, 29, 43}, "Straight"},
    {"four in a row of one suit", {1, 2, 3, 4}, "Straight Flush"},
    {"royal but one", {9, 10, 11, 12}, "Royal Flush"},
    {"nothing near", {0, 15, 30, 45}, nullptr},
    {"three cards are too few", {0, 13, 26}, nullptr},
};

class NearHands : public testing::TestWithParam<NearHandCase> {};

TEST_P(NearHands, NameTheBestHandOneCardMakes)
{
    const NearHandCase& c = GetParam();
    GameHarness game;
    SetColumn(game, 1, c.cards);
    GameState.fallingColumn = 0;  // the card that fell last went elsewhere
    const short slots[HAND_SLOT_COUNT] = {7, 7, 7, 7, 7, 7};
    std::copy(std::begin(slots), std::end(slots), handSlots);
    LPCSTR hand = NearHand(1);
    EXPECT_STREQ(hand, c.hand);
    // Nothing it tried stays behind.
    EXPECT_EQ(GameState.columns[1].count, static_cast<short>(c.cards.size()));
    EXPECT_EQ(GameState.fallingColumn, 0);
    EXPECT_TRUE(std::equal(std::begin(slots), std::end(slots), handSlots));
}

INSTANTIATE_TEST_SUITE_P(Table, NearHands, testing::ValuesIn(NEAR_HAND_CASES),
                         [](const auto& info) { return RowTestName(info.param.what); });

}  // namespace
