// What the window manager does with the drawing code: the erase with the class
// brush, contexts clipped to the client area or the paint area, and drawing
// reaching the screen while the program holds the thread.
#include "tests/support/PlatformFixture.h"

#include "platform/Framebuffer.h"
#include "platform/Gdi.h"
#include "platform/wm/Present.h"
#include "platform/wm/WindowFrame.h"

#include <cstdio>

using namespace platformtest;

namespace {

// Checks drawing by its results: pixels read back from the window or the screen, and the number of
// times the screen was presented. The first tests fill areas larger than allowed, or invalidate a
// small part, and look at the pixels on both sides of each edge to see where erasing and clipping
// stop. The later ones move the virtual clock between small drawings and compare PresentCount with
// a value taken earlier, so the order of drawing, advancing and counting is part of each test.
// SetUp registers a class with a black brush, whose erase stands out against white.
constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t WHITE = 0xFFFFFF;

class WindowDrawTest : public PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        WNDCLASS dark{};
        dark.lpfnWndProc = RecordingProc;
        dark.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        dark.lpszClassName = "WmDark";
        ASSERT_TRUE(RegisterClass(&dark));
    }
};

TEST_F(WindowDrawTest, PaintErasesTheInvalidAreaWithTheClassBrush)
{
    HWND window = MakeMain(false, "WmDark");
    ShowWindow(window, SW_SHOW);
    Pump();
    EXPECT_EQ(headless::ClientPixel(window, 0, 0), BLACK);
    // The client area is 523 by 402, so this is its last pixel.
    EXPECT_EQ(headless::ClientPixel(window, 522, 401), BLACK);
    HDC dc = GetDC(window);
    RECT all{0, 0, 523, 402};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(window, dc);
    RECT part{10, 10, 20, 20};
    // The window was just filled with white through GetDC, which leaves nothing invalid. Black can
    // then come only from the erase of this part, and since right and bottom are exclusive, it
    // reaches 19 and not 20.
    InvalidateRect(window, &part, TRUE);
    Pump();
    EXPECT_EQ(headless::ClientPixel(window, 10, 10), BLACK);
    EXPECT_EQ(headless::ClientPixel(window, 19, 19), BLACK);
    EXPECT_EQ(headless::ClientPixel(window, 20, 20), WHITE);
    EXPECT_EQ(headless::ClientPixel(window, 9, 10), WHITE);
}

TEST_F(WindowDrawTest, PaintContextIsClippedToTheInvalidArea)
{
    HWND window = MakeMain();
    Pump();
    Record().ownPaint = true;
    Record().onMessage = [](HWND w, UINT m, WPARAM, LPARAM) {
        if (m != WM_PAINT) return;
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(w, &paint);
        // Larger than the whole client area on purpose: any pixel that stays white outside the
        // part was kept by the clipping of the context and not by the size of the fill.
        RECT all{0, 0, 600, 600};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(w, &paint);
    };
    RECT part{100, 200, 110, 205};
    InvalidateRect(window, &part, TRUE);
    Pump();
    EXPECT_EQ(headless::ClientPixel(window, 100, 200), BLACK);
    EXPECT_EQ(headless::ClientPixel(window, 109, 204), BLACK);
    EXPECT_EQ(headless::ClientPixel(window, 110, 204), WHITE);
    EXPECT_EQ(headless::ClientPixel(window, 100, 205), WHITE);
}

TEST_F(WindowDrawTest, WindowContextDrawsOnlyInTheClientAreaNotTheMenuBar)
{
    HWND window = MakeMain(true, TEST_MENU_CLASS);
    Pump();
    // This has to be a copy, as a reference could change along with the screen when the fill below
    // is made.
    const Framebuffer before = headless::Screen();
    HDC dc = GetDC(window);
    // Coordinates count from the client's corner, which lies at screen row MENU_BAR_HEIGHT. The
    // rows from -5 to -1 would fall on the menu bar and must be cut off; 0 to 4 are drawn.
    RECT over{-5, -5, 5, 5};
    FillRect(dc, &over, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(window, dc);
    const Framebuffer& after = headless::Screen();
    EXPECT_EQ(after.At(0, MENU_BAR_HEIGHT - 1), before.At(0, MENU_BAR_HEIGHT - 1)) << "the bar's last row is untouched";
    EXPECT_EQ(after.At(0, MENU_BAR_HEIGHT), BLACK);
    EXPECT_EQ(after.At(4, MENU_BAR_HEIGHT + 4), BLACK);
    EXPECT_EQ(after.At(5, MENU_BAR_HEIGHT), WHITE);
}

TEST_F(WindowDrawTest, DrawingShowsWhileTheThreadIsHeldAtAFrameRate)
{
    HWND window = MakeMain();
    Pump();
    // The result is dropped. The call stands before the count is read so that a present it may
    // cause is not taken for one of the test's own.
    headless::Screen();
    int presents = headless::PresentCount();
    auto draw = [&](std::uint32_t x) {
        HDC dc = GetDC(window);
        SetPixel(dc, static_cast<int>(x), 0, RGB(0, 0, 0));
        ReleaseDC(window, dc);
    };
    // A frame at 60 a second lasts about 17 ms, so 20 is enough for the next release to show its
    // drawing. The two drawings after that follow with no time in between and have to wait.
    headless::AdvanceTime(20);
    draw(1);
    EXPECT_EQ(headless::PresentCount(), presents + 1) << "released after a frame's time: shown";
    draw(2);
    draw(500);  // far from the first: a part of its own
    EXPECT_EQ(headless::PresentCount(), presents + 1) << "at most about 60 frames a second";
    Sleep(100);
    EXPECT_EQ(headless::PresentCount(), presents + 2) << "a wait shows what was drawn before it, in one frame";
    // Nothing was drawn since the wait, so this present comes from the call itself.
    ShowFlash();
    EXPECT_EQ(headless::PresentCount(), presents + 3) << "a flash is shown at once";
    EXPECT_EQ(headless::Screen().At(2, 0), BLACK);
    EXPECT_EQ(headless::Screen().At(500, 0), BLACK);
}

// A handler draws one change in a few pieces (an erase, then a copy): only
// once it has held the thread for a frame's time is its drawing shown, and a
// paint is shown only once it has returned, however long it takes.
TEST_F(WindowDrawTest, HandlersAreShownWholeUnlessTheyHoldTheThread)
{
    HWND window = MakeMain();
    Pump();
    headless::Screen();
    auto draw = [&](int x) {
        HDC dc = GetDC(window);
        SetPixel(dc, x, 0, RGB(0, 0, 0));
        ReleaseDC(window, dc);
    };
    // -1 means that the branch never ran. Without it the two checks for 0 would also pass if the
    // handler had not been called.
    int quick = -1, held = -1, inPaint = -1;
    Record().ownPaint = true;
    Record().onMessage = [&](HWND w, UINT message, WPARAM, LPARAM) {
        const int before = headless::PresentCount();
        if (message == WM_USER) {
            draw(1);
            quick = headless::PresentCount() - before;
            headless::AdvanceTime(20);
            draw(2);
            held = headless::PresentCount() - before;
        } else if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            BeginPaint(w, &paint);
            EndPaint(w, &paint);
            // EndPaint has already been called, but the handler is still inside WM_PAINT. Even 40
            // ms later, more than two frames' time, the release in the next drawing must not
            // present.
            draw(3);
            headless::AdvanceTime(40);
            draw(4);
            inPaint = headless::PresentCount() - before;
        }
    };
    // Outside a handler this much time would make the next release show its drawing, as in the
    // test before. That quick is still 0 shows that the time is counted from the start of the
    // handler and not from the last frame.
    headless::AdvanceTime(100);  // long past the last frame
    PostMessage(window, WM_USER, 0, 0);
    Pump();
    EXPECT_EQ(quick, 0) << "a handler that has not held the thread shows nothing yet";
    EXPECT_EQ(held, 1) << "after a frame's time its drawing is shown";
    headless::AdvanceTime(100);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_EQ(inPaint, 0) << "a paint shows nothing before it returns";
    // The hook refers to locals of this test and must not be called after they are gone.
    Record().onMessage = {};
}

TEST_F(WindowDrawTest, SavedScreenIsThePresentedOne)
{
    HWND window = MakeMain(false, "WmDark");
    HWND box = MakePopup(window, 100, 100, 60, 40);
    (void)box;
    Pump();
    const char* path = "wm_headless_screen.png";
    ASSERT_TRUE(headless::SaveScreen(path));
    Framebuffer loaded;
    // The file is read back, so the checks below cover what was written and not the screen in
    // memory.
    ASSERT_TRUE(LoadPng(path, loaded));
    EXPECT_EQ(loaded.width, 523);
    // The box starts at 100, 100, so this corner lies outside it and shows what is behind.
    EXPECT_EQ(loaded.At(0, 0), 0x008080u) << "the desktop around a box shown before its owner";
    std::remove(path);
}

}  // namespace
