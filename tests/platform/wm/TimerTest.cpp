// Timers: the 55 ms granularity, one waiting tick at most, lost ticks on a busy
// thread, restarting, killing, failing and callbacks.
#include "tests/support/PlatformFixture.h"

using namespace platformtest;

namespace {

// Checks when timers tick, on a virtual clock, so that the expected times are exact. SetUp makes a
// window and clears its record; a test then sets timers and either lets time run in step with the
// messages, or jumps ahead with AdvanceTime to act as a busy program. TickTimes notes the clock at
// each WM_TIMER that reaches the window, while timers with a callback are followed through
// callbackIds. Expected times are absolute and count from a clock at 0 when the test begins.
class TimerTest : public PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        window = MakeMain();
        Pump();
        Record().messages.clear();
    }
    // Virtual times at which WM_TIMER reached the window during ms.
    std::vector<DWORD> TickTimes(DWORD ms)
    {
        std::vector<DWORD> times;
        Record().onMessage = [&](HWND, UINT m, WPARAM, LPARAM) {
            if (m == WM_TIMER) times.push_back(headless::Now());
        };
        headless::RunFor(ms, 1);
        // The hook holds a reference to the local times, so it has to be removed before the
        // function returns; a later tick would write to a vector that is gone.
        Record().onMessage = nullptr;
        return times;
    }
    HWND window = nullptr;
};

class TimerGranularityTest : public TimerTest, public ::testing::WithParamInterface<std::pair<UINT, DWORD>> {};

TEST_P(TimerGranularityTest, FiresEveryIntervalButNotFasterThan55Ms)
{
    auto [interval, period] = GetParam();
    ASSERT_TRUE(SetTimer(window, 1, interval, nullptr));
    // Half a period more than three leaves room for the third tick but not for a fourth: with 55
    // the run lasts 192, and the fourth would come at 220.
    std::vector<DWORD> times = TickTimes(3 * period + period / 2);
    EXPECT_EQ(times, (std::vector<DWORD>{period, 2 * period, 3 * period}));
}

INSTANTIATE_TEST_SUITE_P(Intervals, TimerGranularityTest,
                         ::testing::Values(std::pair<UINT, DWORD>{0, 55}, std::pair<UINT, DWORD>{1, 55}, std::pair<UINT, DWORD>{54, 55},
                                           std::pair<UINT, DWORD>{55, 55}, std::pair<UINT, DWORD>{56, 56},
                                           std::pair<UINT, DWORD>{150, 150}));

TEST_F(TimerTest, ABusyThreadGetsOneTickAndLosesTheRest)
{
    ASSERT_TRUE(SetTimer(window, 1, 55, nullptr));
    headless::AdvanceTime(1000);  // the program held the thread for a second
    Pump();
    EXPECT_EQ(Record().Count(WM_TIMER), 1);
    // The next tick comes an interval after the late one, not at once.
    std::vector<DWORD> times = TickTimes(120);
    // Eighteen intervals fit into the second, but one tick came, at 1000. The next are 1000 + 55
    // and 1000 + 110, and 1165 lies past the end of the run at 1120.
    EXPECT_EQ(times, (std::vector<DWORD>{1055, 1110}));
}

TEST_F(TimerTest, TwoTimersEachKeepTheirOwnWaitingTick)
{
    ASSERT_TRUE(SetTimer(window, 1, 100, nullptr));
    ASSERT_TRUE(SetTimer(window, 2, 100, nullptr));
    headless::AdvanceTime(500);
    Pump();
    ASSERT_EQ(Record().Count(WM_TIMER), 2);
    EXPECT_EQ(Record().messages[0].wParam, 1u);
    EXPECT_EQ(Record().messages[1].wParam, 2u);
}

TEST_F(TimerTest, SettingAgainRestartsAndKillStops)
{
    ASSERT_EQ(SetTimer(window, 5, 100, nullptr), 5u);
    headless::RunFor(80, 1);
    ASSERT_EQ(SetTimer(window, 5, 100, nullptr), 5u);  // restarted at 80
    // The first setting would have ticked at 100. Restarted at 80 the timer ticks at 180, and the
    // run ends at 210, before the next one at 280.
    EXPECT_EQ(TickTimes(130), (std::vector<DWORD>{180}));
    EXPECT_TRUE(KillTimer(window, 5));
    EXPECT_FALSE(KillTimer(window, 5));
    EXPECT_TRUE(TickTimes(500).empty());
}

TEST_F(TimerTest, KillingDropsATickAlreadyWaiting)
{
    ASSERT_TRUE(SetTimer(window, 1, 55, nullptr));
    headless::AdvanceTime(60);
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
    // The peek above left the tick waiting, so killing the timer has to take back a tick that the
    // program could already see.
    KillTimer(window, 1);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(TimerTest, SetTimerFailsForMissingWindowsAndWhenNoneAreLeft)
{
    EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(777), 1, 100, nullptr), 0u);
    headless::SetTimerLimit(1);
    EXPECT_TRUE(SetTimer(window, 1, 100, nullptr));
    EXPECT_EQ(SetTimer(window, 2, 100, nullptr), 0u);
    EXPECT_TRUE(SetTimer(window, 1, 200, nullptr)) << "restarting needs no new timer";
    // With the limit at 0 even the place freed by the kill cannot be used again, so the call that
    // worked before now fails.
    headless::SetTimerLimit(0);
    KillTimer(window, 1);
    EXPECT_EQ(SetTimer(window, 1, 100, nullptr), 0u);
}

// A timer procedure is a plain function with no room for a test's own data, so the ids go into a
// global, which the test clears before use.
std::vector<UINT> callbackIds;
void OnTick(HWND, UINT message, UINT id, DWORD)
{
    if (message == WM_TIMER) callbackIds.push_back(id);
}

TEST_F(TimerTest, CallbackTimersCallTheirProcedure)
{
    callbackIds.clear();
    // Without a window the id passed in is not kept: the returned one identifies the timer, and it
    // is what the callback receives.
    UINT id = SetTimer(nullptr, 0, 100, OnTick);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(SetTimer(window, 3, 100, OnTick));
    headless::RunFor(100, 1);
    EXPECT_EQ(callbackIds, (std::vector<UINT>{id, 3}));
    EXPECT_EQ(Record().Count(WM_TIMER), 0) << "a callback takes the tick instead of the window";
    // With neither a window nor a procedure there is nobody to receive the tick, so no timer is
    // made.
    EXPECT_EQ(SetTimer(nullptr, 0, 100, nullptr), 0u);
}

TEST_F(TimerTest, DestroyedWindowsTimersStop)
{
    ASSERT_TRUE(SetTimer(window, 1, 55, nullptr));
    headless::AdvanceTime(60);  // a tick is waiting
    DestroyWindow(window);
    MSG msg{};
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

}  // namespace
