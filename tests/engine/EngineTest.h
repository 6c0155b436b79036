// The fixture of the engine's tests that need the main window: the game in the
// headless backend, reset and running, with columns stacked by hand.
#pragma once

#include "engine/GameState.h"
#include "platform/backends/headless/Headless.h"
#include "screen/Layout.h"
#include "screen/Primitives.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class EngineTest : public ::testing::Test {
protected:
    std::unique_ptr<GameHarness> harness;
    HWND window = nullptr;

    void SetUp() override
    {
        harness = std::make_unique<GameHarness>();
        window = harness->Window();
        ResetGame(window);
        GameState.gameOver = 0;
    }
    void TearDown() override { harness.reset(); }

    static short ColumnLeft(int column) { return static_cast<short>(ScreenLayout.boardRect.left + 50 * column); }

    // Puts cards (oldest first) into a column with the geometry their landings give.
    static void StackColumn(int column, const std::vector<CardNumber>& cards)
    {
        Column& c = GameState.columns[column];
        const short left = ColumnLeft(column);
        c.count = static_cast<short>(cards.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // Each rectangle is where the landing left the card's picture.
            const short bottom = static_cast<short>(380 - 16 * static_cast<int>(i));
            const short top = static_cast<short>(i == 0 ? 308 : bottom - 70);
            c.cards[i] = cards[i];
            c.cardRects[i] = RECT{left, top, static_cast<short>(left + 50), bottom};
        }
        const int n = c.count;
        c.stackTop = static_cast<short>(n == 0 ? FLOOR_Y : n == 1 ? 308 : 326 - 16 * n);
        c.landingY = static_cast<short>(n == 0 ? FLOOR_Y : 380 - 16 * n);
    }

    int BeepCount() const { return headless::BeepCount(); }

    // The board's part of a column, black from the board's top to the floor.
    void PaintColumnBlack(int column) const
    {
        HDC dc = GetDC(window);
        const RECT area{ColumnLeft(column), 2, static_cast<short>(ColumnLeft(column) + 50), FLOOR_Y};
        FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(window, dc);
    }

    // Rows top..bottom - 1 of a black column are white across it, the rows
    // just outside them still black.
    void ExpectWhiteBand(int column, short top, short bottom) const
    {
        const int left = ColumnLeft(column);
        for (int x : {left, left + 25, left + 49}) {
            for (int y = top; y < bottom; ++y) ASSERT_EQ(harness->Pixel(x, y), Rgb(255, 255, 255)) << "x " << x << " y " << y;
            EXPECT_EQ(harness->Pixel(x, top - 1), Rgb(0, 0, 0)) << "x " << x << " above the band";
            EXPECT_EQ(harness->Pixel(x, bottom), Rgb(0, 0, 0)) << "x " << x << " below the band";
        }
    }

    std::vector<std::uint32_t> FieldPixels(const RECT& field) const
    {
        std::vector<std::uint32_t> pixels;
        for (int y = field.top; y < field.bottom; ++y)
            for (int x = field.left; x < field.right; ++x) pixels.push_back(harness->Pixel(x, y));
        return pixels;
    }

    // The field shows text as DrawTextBox draws it there on grey. Redraws the
    // field to find out.
    void ExpectField(const RECT& field, const char* text, COLORREF color, UINT format) const
    {
        const std::vector<std::uint32_t> shown = FieldPixels(field);
        HDC dc = GetDC(window);
        FillWhite(dc, &field);
        DrawTextBox(dc, text, &field, color, RGB(128, 128, 128), format);
        ReleaseDC(window, dc);
        EXPECT_TRUE(shown == FieldPixels(field)) << "expected \"" << text << "\"";
    }
};
