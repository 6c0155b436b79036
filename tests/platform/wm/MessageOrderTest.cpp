// The queue's order and its ends: posted before paint before timer, WM_QUIT
// with its code, GetMessage sleeping until the next deadline, WM_CHAR from keys.
#include "tests/support/PlatformFixture.h"

#include "platform/Gdi.h"

#include <string>

using namespace platformtest;

namespace {

// Feeds the platform's message queue with posts, timers, key presses and quit requests, then
// checks what comes out and in which order. A test makes a main window, queues its input, and
// drains the queue with Pump, with RunLoop or with single GetMessage and PeekMessage calls. What
// reached the window is read back from Record(), whose onMessage hook lets a test act from inside
// a message. Time is virtual: it moves when a test advances it or when GetMessage waits for a
// timer. Several tests pump and clear the record first, so that messages from creating the window
// do not mix with those under test.
class MessageOrderTest : public PlatformFixture {
protected:
    // Takes messages with GetMessage, as the program's loop does, until quit.
    int RunLoop()
    {
        MSG msg{};
        while (GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // GetMessage returns zero for WM_QUIT but still fills msg with it, so wParam holds the
        // code given to PostQuitMessage.
        return static_cast<int>(msg.wParam);
    }
};

TEST_F(MessageOrderTest, PostedComeFirstThenPaintThenTimer)
{
    HWND window = MakeMain();  // shown: its whole client is invalid
    ASSERT_TRUE(SetTimer(window, 1, 100, nullptr));
    // The timer is due at exactly 100, so its tick is already waiting when the two posts are made.
    // Both the paint and the tick are older than the posts, and the order checked below therefore
    // cannot come from arrival time.
    headless::AdvanceTime(100);
    PostMessage(window, WM_USER + 1, 0, 0);
    PostMessage(window, WM_USER + 2, 0, 0);
    Pump();
    EXPECT_EQ(Record().Kinds(WM_USER + 1, WM_USER + 2, WM_PAINT), (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_PAINT}));
    std::vector<UINT> all = Record().Kinds();
    // back() on an empty vector is undefined, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), WM_TIMER);
}

TEST_F(MessageOrderTest, PaintWaitsUntilNothingElseIsThere)
{
    HWND window = MakeMain();
    Pump();
    Record().messages.clear();
    Record().onMessage = [](HWND w, UINT m, WPARAM, LPARAM) {
        if (m == WM_USER) {
            // An invalid area is a state of the window and not an entry in the queue; WM_PAINT is
            // made from it once no posted message is left.
            InvalidateRect(w, nullptr, TRUE);
            PostMessage(w, WM_USER + 1, 0, 0);  // arrives after the invalidation, still comes first
        }
    };
    PostMessage(window, WM_USER, 0, 0);
    Pump();
    EXPECT_EQ(Record().Kinds(WM_USER, WM_USER + 1, WM_PAINT), (std::vector<UINT>{WM_USER, WM_USER + 1, WM_PAINT}));
}

TEST_F(MessageOrderTest, QuitEndsGetMessageWithItsCode)
{
    HWND window = MakeMain();
    PostMessage(window, WM_USER, 0, 0);
    PostQuitMessage(7);
    EXPECT_EQ(RunLoop(), 7);
    EXPECT_EQ(Record().Count(WM_USER), 1) << "what was posted before the quit is still delivered";
}

TEST_F(MessageOrderTest, DestroyPostingQuitEndsTheLoopWithZero)
{
    HWND window = MakeMain();
    Record().onMessage = [](HWND, UINT m, WPARAM, LPARAM) {
        // This is the one place in the test that posts a quit, so RunLoop ends only if the close
        // request really leads to WM_DESTROY.
        if (m == WM_DESTROY) PostQuitMessage(0);
    };
    headless::RequestClose();
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(MessageOrderTest, GetMessageSleepsUntilTheNextTimerWithoutSpinning)
{
    HWND window = MakeMain();
    Pump();
    ASSERT_TRUE(SetTimer(window, 1, 150, nullptr));
    MSG msg{};
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, 1u);
    // The deadline is the time of SetTimer plus 150. The value 150 therefore also relies on the
    // clock still standing at 0 after MakeMain and Pump.
    EXPECT_EQ(headless::Now(), 150u) << "the wait lasts exactly to the deadline";
    EXPECT_EQ(msg.time, 150u);
}

TEST_F(MessageOrderTest, PeekWithoutRemoveLeavesTheMessage)
{
    HWND window = MakeMain();
    Pump();
    PostMessage(window, WM_USER, 3, 4);
    MSG msg{};
    // The order of the three peeks matters: the first must leave the message for the second to
    // take, and the third shows that it was there once and not copied.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(msg.lParam, 4);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageOrderTest, PostToAMissingWindowFails)
{
    // 4242 stands for a handle that belongs to no window. Posting reports the failure, while
    // sending can only give back 0, which a real window procedure might return too.
    EXPECT_FALSE(PostMessage(reinterpret_cast<HWND>(4242), WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(reinterpret_cast<HWND>(4242), WM_USER, 0, 0), 0);
}

TEST_F(MessageOrderTest, KeyPressMakesCharBeforeTheKeyUp)
{
    HWND window = MakeMain();
    Pump();
    Record().messages.clear();
    headless::PressKey('A', 'a');
    headless::PressKey(VK_LEFT);  // no character
    Pump();
    // Both keys are pressed and released before Pump runs, so the key up is already queued when
    // WM_CHAR is made and the character has to go ahead of it. 'A' gives three messages, the arrow
    // key two.
    EXPECT_EQ(Record().Kinds(WM_KEYDOWN, WM_CHAR, WM_KEYUP), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_KEYUP}));
    for (const Received& r : Record().messages) {
        EXPECT_EQ(r.window, window);
        if (r.message == WM_CHAR) {
            EXPECT_EQ(r.wParam, static_cast<WPARAM>('a'));
        }
        if (r.message == WM_KEYDOWN && r.wParam == 'A') {
            // Bit 30 of lParam tells whether the key was already down before this message; it is
            // set for repeats.
            EXPECT_EQ(r.lParam & (1 << 30), 0) << "a first press";
        }
    }
}

TEST_F(MessageOrderTest, TheSameKeyTwiceKeepsTheCharacterOfEachPress)
{
    MakeMain();
    Pump();
    Record().messages.clear();
    headless::PressKey('B', 'B');
    headless::PressKey('O', 'o');
    // B is pressed twice with different characters, and all three presses are queued before the
    // first is translated. Looking up the character by key code alone would give the same letter
    // for both.
    headless::PressKey('B', 'b');
    Pump();
    std::string typed;
    for (const Received& r : Record().messages) {
        if (r.message == WM_CHAR) typed += static_cast<char>(r.wParam);
    }
    EXPECT_EQ(typed, "Bob");
}

TEST_F(MessageOrderTest, HeldKeyRepeatsCharactersAndReleasesOnce)
{
    MakeMain();
    Pump();
    Record().messages.clear();
    headless::KeyDown('J', 'j');
    headless::RunFor(1000);
    headless::KeyUp('J');
    Pump();
    // First press at 0, repeats from 500 ms every 33 ms: 500, 533, ..., 995.
    const int presses = 1 + 16;
    EXPECT_EQ(Record().Count(WM_KEYDOWN), presses);
    EXPECT_EQ(Record().Count(WM_CHAR), presses);
    EXPECT_EQ(Record().Count(WM_KEYUP), 1);
    std::vector<UINT> kinds = Record().Kinds(WM_KEYDOWN, WM_CHAR, WM_KEYUP);
    // 17 presses give 34 entries in pairs of key down and character, and the key up makes 35. The
    // loop ends after i = 32 and leaves the last entry to the check below. Writing i + 1 < size()
    // instead of i < size() - 1 also keeps an empty vector from wrapping around.
    for (std::size_t i = 0; i + 1 < kinds.size(); i += 2) {
        EXPECT_EQ(kinds[i], WM_KEYDOWN);
        EXPECT_EQ(kinds[i + 1], WM_CHAR);
    }
    EXPECT_EQ(kinds.back(), WM_KEYUP);
}

TEST_F(MessageOrderTest, AKeyPressIsTranslatedOnce)
{
    MakeMain();
    Pump();
    headless::KeyDown('A', 'a');
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    ASSERT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_TRUE(TranslateMessage(&msg));
    // The message still looks the same as on the first call, yet a second translation must be
    // refused, or the letter would be typed twice.
    EXPECT_FALSE(TranslateMessage(&msg));
    int chars = 0;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) chars += msg.message == WM_CHAR;
    EXPECT_EQ(chars, 1);
}

TEST_F(MessageOrderTest, TranslateMakesNothingForMessagesThePlatformDidNotHandOut)
{
    HWND window = MakeMain();
    Pump();
    MSG fake{};
    fake.hwnd = window;
    fake.message = WM_KEYDOWN;
    fake.wParam = 'Q';
    // The message names a real window and a letter key but was filled in by hand and not taken
    // from the queue. The empty queue below confirms that no WM_CHAR was posted for it.
    EXPECT_FALSE(TranslateMessage(&fake));
    MSG msg{};
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

}  // namespace
