// Every rectangle of the layout for the game window's 523 x 382 client area.
#include "resources/ResourceIds.h"
#include "screen/Layout.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the global ScreenLayout against a table of fixed rectangles. Each row names a field or a
// spawnRect index, Actual turns the row into the live rectangle, and ExpectLayoutOfGameWindow
// compares the four edges. The numbers hold only for a client area of 523 x 382, which the first
// test asserts before comparing. Both tests create a GameHarness before they read the layout.
struct ExpectedRect {
    const char* name;
    // Null in the spawnRect rows, because a pointer to member cannot name a single element of an
    // array member.
    RECT ScreenLayoutRecord::*field;
    int spawnIndex;  // -1 for the named field, else the index into spawnRect
    RECT rect;
};

// Neighbouring areas share an edge: the left strip ends at 162 where the board begins, and the
// board ends at 362 where the right strip begins. The board is thus 200 wide, exactly the four
// spawn rectangles of 50.
const ExpectedRect EXPECTED[] = {
    {"clientRect", &ScreenLayoutRecord::clientRect, -1, {0, 0, 523, 382}},
    {"leftArea", &ScreenLayoutRecord::leftArea, -1, {10, 2, 140, 380}},
    {"leftStrip", &ScreenLayoutRecord::leftStrip, -1, {140, 2, 162, 380}},
    {"boardRect", &ScreenLayoutRecord::boardRect, -1, {162, 2, 362, 380}},
    {"rightStrip", &ScreenLayoutRecord::rightStrip, -1, {362, 2, 384, 380}},
    {"rightPanel", &ScreenLayoutRecord::rightPanel, -1, {384, 2, 521, 380}},
    {"previewBox1", &ScreenLayoutRecord::previewBox1, -1, {50, 40, 100, 112}},
    {"previewBox2", &ScreenLayoutRecord::previewBox2, -1, {50, 150, 100, 222}},
    {"previewBox3", &ScreenLayoutRecord::previewBox3, -1, {50, 260, 100, 332}},
    {"spawnRect[0]", nullptr, 0, {162, 4, 212, 74}},
    {"spawnRect[1]", nullptr, 1, {212, 4, 262, 74}},
    {"spawnRect[2]", nullptr, 2, {262, 4, 312, 74}},
    {"spawnRect[3]", nullptr, 3, {312, 4, 362, 74}},
    {"messageFrame", &ScreenLayoutRecord::messageFrame, -1, {388, 17, 517, 41}},
    {"messageField", &ScreenLayoutRecord::messageField, -1, {392, 21, 513, 37}},
    {"scoreCaption", &ScreenLayoutRecord::scoreCaption, -1, {388, 51, 517, 67}},
    {"scoreFrame", &ScreenLayoutRecord::scoreFrame, -1, {388, 67, 517, 91}},
    {"scoreField", &ScreenLayoutRecord::scoreField, -1, {392, 71, 513, 87}},
    {"levelCaption", &ScreenLayoutRecord::levelCaption, -1, {388, 91, 517, 107}},
    {"levelFrame", &ScreenLayoutRecord::levelFrame, -1, {388, 107, 517, 131}},
    {"levelField", &ScreenLayoutRecord::levelField, -1, {392, 111, 513, 127}},
    {"timeCaption", &ScreenLayoutRecord::timeCaption, -1, {388, 131, 517, 147}},
    {"timeFrame", &ScreenLayoutRecord::timeFrame, -1, {388, 147, 517, 171}},
    {"minutesField", &ScreenLayoutRecord::minutesField, -1, {393, 152, 448, 168}},
    {"colonField", &ScreenLayoutRecord::colonField, -1, {448, 152, 452, 168}},
    {"secondsField", &ScreenLayoutRecord::secondsField, -1, {452, 152, 514, 168}},
    {"topTenPanel", &ScreenLayoutRecord::topTenPanel, -1, {388, 197, 517, 346}},
};

const RECT& Actual(const ExpectedRect& e)
{
    // spawnIndex is read only when field is null, so the -1 of the named rows never serves as an
    // index.
    return e.field != nullptr ? ScreenLayout.*(e.field) : ScreenLayout.spawnRect[e.spawnIndex];
}

void ExpectLayoutOfGameWindow()
{
    for (const ExpectedRect& e : EXPECTED) {
        const RECT& r = Actual(e);
        EXPECT_EQ(r.left, e.rect.left) << e.name;
        EXPECT_EQ(r.top, e.rect.top) << e.name;
        EXPECT_EQ(r.right, e.rect.right) << e.name;
        EXPECT_EQ(r.bottom, e.rect.bottom) << e.name;
    }
}

TEST(Layout, EveryRectangleOfTheGameWindow)
{
    GameHarness game;
    RECT client;
    GetClientRect(game.Window(), &client);
    // A client rectangle starts at 0, 0, so right and bottom are the width and height.
    ASSERT_EQ(client.right, 523);
    ASSERT_EQ(client.bottom, 382);
    ExpectLayoutOfGameWindow();
}

TEST(Layout, RecomputingAtStartAndAbortChangesNothing)
{
    GameHarness game;
    // A copy by value; a reference would follow the recomputing and always compare equal.
    ScreenLayoutRecord before = ScreenLayout;
    game.PressF1();
    game.Command(IDM_ABORT);
    ComputeLayout(game.Window());
    // Compares the whole record, including whatever EXPECTED does not list.
    EXPECT_EQ(std::memcmp(&before, &ScreenLayout, sizeof before), 0);
    // Equal copies could both be wrong, so the result is also held against the fixed numbers.
    ExpectLayoutOfGameWindow();
}

}  // namespace
