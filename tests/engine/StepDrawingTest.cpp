// What the falling card's steps draw, read from the headless framebuffer: a
// step moves the card's pixels down and whitens one strip, the stack stays in
// front of a card that slides behind it, and landed cards show their strips.
#include "engine/Falling.h"
#include "platform/Rect.h"
#include "screen/Primitives.h"
#include "resources/HandstackResources.h"
#include "shell/Commands.h"
#include "shell/MainWindow.h"

#include "EngineTest.h"

#include <gtest/gtest.h>

namespace {

class StepDrawing : public EngineTest {
protected:
    void DrawnAtSpawn(short column, CardNumber card)
    {
        GameState.fallingColumn = column;
        GameState.fallingCard = card;
        PlaceAtSpawn(column, &GameState.fallingRect);
        GameState.needNewCard = 1;
        StepCard(window);  // draws it, does not move it
    }

    // Pixel (x, y) of card's image, 0x00RRGGBB.
    static std::uint32_t CardPixel(CardNumber card, int x, int y)
    {
        const BitmapResource& image = HandstackResources().bitmaps.at(201 + card);
        return image.pixels[static_cast<std::size_t>(y) * image.width + x];
    }

    // Everything but the rows of [top, bottom) of the column is as before; the
    // rows of the column are what expected says.
    template <typename Expected>
    void ExpectClient(const Framebuffer& before, int column, int top, int bottom, Expected expected)
    {
        const Framebuffer after = harness->Client();
        const int left = ColumnLeft(column);
        int wrong = 0;
        for (int y = 0; y < after.height; ++y) {
            for (int x = 0; x < after.width; ++x) {
                const bool inside = x >= left && x < left + 50 && y >= top && y < bottom;
                const std::uint32_t want = inside ? expected(x, y) : before.At(x, y);
                if (after.At(x, y) != want && ++wrong <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(wrong, 0);
    }
};

}  // namespace

TEST_F(StepDrawing, SpawnDrawsTheCardAtItsPlace)
{
    DrawnAtSpawn(1, 31);
    for (int y = 0; y < 70; y += 7)
        for (int x = 0; x < 50; x += 7) ASSERT_EQ(harness->Pixel(ColumnLeft(1) + x, 4 + y), CardPixel(31, x, y));
}

TEST_F(StepDrawing, FreeStepScrollsTheCardAndWhitensOneStrip)
{
    for (short step : {3, 5}) {
        ResetGame(window);
        GameState.gameOver = 0;
        GameState.fallStep = step;
        DrawnAtSpawn(2, 44);
        const Framebuffer before = harness->Client();
        const RECT card = GameState.fallingRect;
        EXPECT_EQ(StepCard(window), 0);
        EXPECT_EQ(GameState.fallingRect.top, card.top + step);
        ExpectClient(before, 2, card.top, card.bottom + step, [&](int x, int y) {
            return y < card.top + step ? Rgb(255, 255, 255) : before.At(x, y - step);
        });
    }
}

TEST_F(StepDrawing, CardSlidesBehindTheStack)
{
    // One card on the floor (stackTop 308); the falling card's bottom reaches past it.
    GameState.fallingColumn = 0;
    GameState.fallingCard = 6;
    PlaceAtSpawn(0, &GameState.fallingRect);
    GameState.needNewCard = 0;
    LandCard(window);  // draws the Seven of spades on the floor of column 0
    EXPECT_EQ(GameState.columns[0].stackTop, 308);

    GameState.fallingCard = 20;
    PlaceAtSpawn(0, &GameState.fallingRect);
    OffsetRect(&GameState.fallingRect, 0, 308 - 74 - 1);  // bottom 307, one above the stack
    BlitCard(window, CardImages.cards[20], &GameState.fallingRect);
    const Framebuffer before = harness->Client();
    const RECT card = GameState.fallingRect;
    EXPECT_EQ(StepCard(window), 0);  // overlapping now
    ExpectClient(before, 0, card.top, 308, [&](int x, int y) { return y < card.top + 3 ? Rgb(255, 255, 255) : before.At(x, y - 3); });
}

TEST_F(StepDrawing, LandedCardsShowTheirTopStrips)
{
    for (CardNumber card : {6, 31, 20}) {
        GameState.fallingColumn = 1;
        GameState.fallingCard = card;
        PlaceAtSpawn(1, &GameState.fallingRect);
        GameState.needNewCard = 1;
        while (StepCard(window) != 1) {
        }
    }
    // Rows 308..377 the first card whole; the second from 294, the third from 278.
    const struct {
        CardNumber card;
        int top, bottom;
    } bands[] = {{20, 278, 294}, {31, 294, 308}, {6, 308, 378}};
    for (const auto& band : bands)
        for (int y = band.top; y < band.bottom; ++y)
            for (int x = 0; x < 50; x += 3)
                ASSERT_EQ(harness->Pixel(ColumnLeft(1) + x, y), CardPixel(band.card, x, y - band.top)) << "y " << y;
    // Above the stack only white is left of the falls.
    for (int y = 4; y < 278; ++y) ASSERT_EQ(harness->Pixel(ColumnLeft(1) + 25, y), Rgb(255, 255, 255)) << "y " << y;
}

TEST_F(StepDrawing, MoveErasesTheOldPlaceAndDrawsTheNew)
{
    DrawnAtSpawn(1, 31);
    StepCard(window);
    const RECT card = GameState.fallingRect;
    MoveCardLeft(window);
    // The old place is white down to one step below the card's bottom.
    for (int y = card.top; y < card.bottom + 3; ++y)
        for (int x = 0; x < 50; x += 7) ASSERT_EQ(harness->Pixel(ColumnLeft(1) + x, y), Rgb(255, 255, 255)) << "y " << y;
    for (int y = 0; y < 70; y += 5)
        for (int x = 0; x < 50; x += 7) ASSERT_EQ(harness->Pixel(ColumnLeft(0) + x, card.top + y), CardPixel(31, x, y));
}

// The first card of a column is copied onto the floor over its last step's
// picture, which lay a row above its rest with a step of 3 and a row below
// with 5: nothing of that picture may stay beside the card, and a paint draws
// the column exactly as the landing left it.
TEST_F(StepDrawing, TheFirstCardOfAColumnLeavesNothingOfItsLastStep)
{
    for (short step : {3, 4, 5}) {
        StartGame(window);
        GameState.fallStep = step;
        DrawnAtSpawn(2, 12);
        while (StepCard(window) != 1) {
        }
        GameState.needNewCard = 1;  // as the tick of the landing leaves it
        const int left = ColumnLeft(2);
        for (int y = 4; y < 308; ++y) ASSERT_EQ(harness->Pixel(left + 25, y), Rgb(255, 255, 255)) << "step " << step << ", y " << y;
        for (int y = 308; y < 378; ++y) ASSERT_EQ(harness->Pixel(left + 1, y), CardPixel(12, 1, y - 308)) << "step " << step << ", y " << y;
        EXPECT_EQ(harness->Pixel(left + 25, 378), Rgb(255, 255, 255)) << "step " << step << ": the floor's row";

        const Framebuffer landed = harness->Client();
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
        EXPECT_TRUE(harness->Client().pixels == landed.pixels) << "step " << step << ": a paint changes the column";
    }
}
