// The headless backend: its clocks, the composed screen, input routing through
// the queue, modal loops and the beep count.
#include "tests/support/PlatformFixture.h"

#include "platform/Dialog.h"
#include "platform/Sound.h"
#include "platform/wm/Present.h"
#include "platform/wm/WindowModal.h"

using namespace platformtest;

namespace {

// Drives the headless backend through ordinary window calls and checks what comes out: clock
// values, pixels of the composed screen, and the messages the recording procedure logged. Time is
// virtual and moves when a test advances it, sleeps or waits in a loop with a timer running. Modal
// loops are answered by a ModalScript, whose steps run at the loop's idle moments, followed by its
// final answer.
class HeadlessTest : public PlatformFixture {};

constexpr std::uint32_t DESKTOP = 0x008080;
constexpr std::uint32_t WHITE = 0xFFFFFF;

TEST_F(HeadlessTest, CalendarFollowsTheMillisecondClockInWholeSeconds)
{
    // Install sets the calendar's starting second, while the tick count starts at 0.
    headless::Install(5000);
    EXPECT_EQ(GetTickCount(), 0u);
    EXPECT_EQ(GetCalendarSeconds(), 5000);
    headless::AdvanceTime(999);
    EXPECT_EQ(GetCalendarSeconds(), 5000);
    headless::AdvanceTime(1);
    EXPECT_EQ(GetCalendarSeconds(), 5001);
    headless::SetCalendarSeconds(100);
    // The clock stands at 1000 ms here. Another 2500 ms adds two whole seconds to the calendar,
    // 100 to 102, and the ticks reach 3500, untouched by setting the calendar.
    headless::AdvanceTime(2500);
    EXPECT_EQ(GetCalendarSeconds(), 102);
    EXPECT_EQ(GetTickCount(), 3500u);
}

TEST_F(HeadlessTest, SleepPassesVirtualTimeAndAFlashPassesNone)
{
    Sleep(250);
    EXPECT_EQ(headless::Now(), 250u);
    ShowFlash();
    EXPECT_EQ(headless::Now(), 250u);
}

TEST_F(HeadlessTest, BeepsAreCounted)
{
    EXPECT_EQ(headless::BeepCount(), 0);
    MessageBeep(static_cast<UINT>(-1));
    MessageBeep(0);
    EXPECT_EQ(headless::BeepCount(), 2);
}

TEST_F(HeadlessTest, APopupShowsOnTheDesktopBeforeTheMainWindowIs)
{
    EXPECT_EQ(headless::Screen().width, 0) << "nothing shown, nothing presented";
    // The main window stays hidden, yet showing the popup presents a screen of 523 by 402 with
    // desktop colour around the box.
    HWND main = MakeMain(false);
    HWND box = MakePopup(main, 100, 50, 40, 30);
    const Framebuffer& screen = headless::Screen();
    ASSERT_EQ(screen.width, 523);
    ASSERT_EQ(screen.height, 402);
    EXPECT_EQ(screen.At(99, 50), DESKTOP);
    // The box covers x 100 to 139 and y 50 to 79, so 99 and 140 are the first columns outside it.
    EXPECT_EQ(screen.At(100, 50), WHITE);
    EXPECT_EQ(screen.At(139, 79), WHITE);
    EXPECT_EQ(screen.At(140, 79), DESKTOP);
    DestroyWindow(box);
    ShowWindow(main, SW_SHOW);
    EXPECT_EQ(headless::Screen().At(99, 50), WHITE);
}

TEST_F(HeadlessTest, ModalLoopKeepsTicksAndPaintsButShutsTheOwnerOut)
{
    HWND main = MakeMain();
    Pump();
    ASSERT_TRUE(SetTimer(main, 1, 100, nullptr));
    HWND box = MakePopup(main, 50, 50, 100, 60);
    // Drop the messages from creating and showing the windows, so that the counts below cover the
    // modal loop alone.
    Record().messages.clear();
    bool done = false;
    bool ownerDisabledInside = false;
    {
        ModalScript script({[] { headless::Click(5, 300); },  // on the owner: shut out
                            [&] {
                                // Looked at from inside the loop, because the owner is enabled
                                // again by the time RunModalLoop returns.
                                ownerDisabledInside = !IsWindowEnabled(main);
                                headless::PressKey(VK_RETURN, 13);  // to the box
                            },
                            [] { headless::AdvanceTime(100); },
                            [] { headless::AdvanceTime(100); }},
                           [&] {
                               // Setting the flag does not wake the loop; the empty message gives
                               // it one to handle, after which it looks at done.
                               done = true;
                               PostMessage(box, WM_NULL, 0, 0);
                           });
        EXPECT_TRUE(RunModalLoop(box, &done));
    }
    EXPECT_TRUE(ownerDisabledInside);
    EXPECT_TRUE(IsWindowEnabled(main));
    int ownerTicks = 0, ownerInput = 0, boxKeys = 0;
    for (const Received& r : Record().messages) {
        if (r.window == main && r.message == WM_TIMER) ++ownerTicks;
        if (r.window == main && (r.message == WM_LBUTTONDOWN || r.message == WM_KEYDOWN)) ++ownerInput;
        if (r.window == box && r.message == WM_KEYDOWN) ++boxKeys;
    }
    // Two advances of 100 ms against a 100 ms timer give two ticks: the disabled owner loses its
    // input but keeps its timer.
    EXPECT_EQ(ownerTicks, 2);
    EXPECT_EQ(ownerInput, 0);
    EXPECT_EQ(boxKeys, 1);
}

// A script inside another (a box opened by a box's step) answers its own waits,
// and the outer script answers again once the inner one goes.
TEST_F(HeadlessTest, AScriptGivesTheIdleHookBackWhenItGoes)
{
    HWND main = MakeMain();
    HWND box = MakePopup(main, 50, 50, 100, 60);
    bool done = false;
    std::string answered;
    auto answer = [&](char who) {
        // who is captured by value, since the parameter is gone once answer returns; the other
        // variables outlive both scripts.
        return [&, who] {
            answered += who;
            done = true;
            PostMessage(box, WM_NULL, 0, 0);  // the loop looks at done again after a message
            headless::AdvanceTime(1);
        };
    };
    ModalScript outer({}, answer('o'));
    {
        // With no steps, the script goes straight to its answer. The block ends inner before the
        // second loop starts, which leaves that wait to outer.
        ModalScript inner({}, answer('i'));
        EXPECT_TRUE(RunModalLoop(box, &done));
    }
    // Without this reset the flag would still be true from the first loop, and the second would
    // have nothing to wait for.
    done = false;
    EXPECT_TRUE(RunModalLoop(box, &done));
    EXPECT_EQ(answered, "io");
}

TEST_F(HeadlessTest, QuitInsideAModalLoopEndsItAndReachesTheOuterLoop)
{
    HWND main = MakeMain();
    HWND box = MakePopup(main, 50, 50, 100, 60);
    bool done = false;
    // The quit is already pending when the loop starts. It returns false with done still unset,
    // and the quit must stay available, exit code 3 included, for the GetMessage below.
    PostQuitMessage(3);
    EXPECT_FALSE(RunModalLoop(box, &done));
    MSG msg{};
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(HeadlessTest, CloseRequestClosesTheMainWindow)
{
    HWND main = MakeMain();
    // The request takes effect through the queue: pumping delivers one WM_CLOSE, whose default
    // processing destroys the window.
    headless::RequestClose();
    Pump();
    EXPECT_EQ(Record().Count(WM_CLOSE), 1);
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(HeadlessTest, ClientPixelReadsTheSurfaceBelowTheMenuBar)
{
    HWND main = MakeMain(true, TEST_MENU_CLASS);
    EXPECT_EQ(headless::ClientPixel(main, 0, 0), WHITE);
    // Valid columns run from 0 to 522. Outside them the result is all ones, which differs from
    // WHITE because the top byte is set too.
    EXPECT_EQ(headless::ClientPixel(main, 523, 0), 0xFFFFFFFFu);
    Framebuffer image = headless::ClientImage(main);
    EXPECT_EQ(image.width, 523);
    // The client area excludes the menu bar, so it is 20 rows shorter than the 402 seen without a
    // menu.
    EXPECT_EQ(image.height, 382);
}

using HeadlessDeathTest = HeadlessTest;

TEST_F(HeadlessDeathTest, AWaitNobodyCanEndFailsClearly)
{
    // This style runs the test binary again for the child process instead of only forking, so the
    // setup above the death statement runs there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    MakeMain();
    // Empty the queue first, or GetMessage would return a leftover message instead of waiting.
    Pump();
    EXPECT_DEATH(
        {
            MSG msg{};
            GetMessage(&msg, nullptr, 0, 0);
        },
        "waits for input");
}

TEST_F(HeadlessDeathTest, AModalLoopNobodyAnswersFailsAfterAMinuteOfVirtualTime)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    HWND main = MakeMain();
    // The timer keeps virtual time moving, so this wait runs into the time limit, after roughly
    // 1091 ticks of 55 ms, rather than the failure for a wait with nothing to come.
    ASSERT_TRUE(SetTimer(main, 1, 55, nullptr));  // ticks go on, but nobody answers the box
    HWND box = MakePopup(main, 10, 10, 50, 50);
    bool done = false;
    EXPECT_DEATH(RunModalLoop(box, &done), "60 s of virtual time");
}

}  // namespace
