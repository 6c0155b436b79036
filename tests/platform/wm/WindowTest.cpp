// Windows: classes, creation with WM_CREATE inside, frame metrics, destruction,
// the default procedure, enabling and the window text.
#include "tests/support/PlatformFixture.h"

#include "platform/Dialog.h"
#include "platform/Rect.h"
#include "platform/wm/WindowFrame.h"
#include "platform/wm/WindowTable.h"

#include <cstring>
#include <string>

using namespace platformtest;

namespace {

class WindowTest : public PlatformFixture {};

// Refusals come back as a false or null result: for a taken name, a class without a procedure, a
// null pointer, and a window of a class nobody registered.
TEST_F(WindowTest, RegisterClassRefusesTakenNamesAndIncompleteClasses)
{
    WNDCLASS again{};
    again.lpfnWndProc = RecordingProc;
    again.lpszClassName = "wmtest";  // names do not depend on case
    EXPECT_FALSE(RegisterClass(&again));
    WNDCLASS noProc{};
    noProc.lpszClassName = "Other";
    EXPECT_FALSE(RegisterClass(&noProc));
    EXPECT_FALSE(RegisterClass(nullptr));
    EXPECT_EQ(CreateWindow("Unknown", "x", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
}

// WM_CREATE is sent from inside CreateWindow, and the handler already gets the handle that the
// call will return. A window created hidden receives nothing else, neither a paint nor the focus.
TEST_F(WindowTest, CreateDeliversCreateBeforeReturningAndTheWindowAlreadyExists)
{
    HWND seenInCreate = nullptr;
    bool existed = false;
    Record().onMessage = [&](HWND w, UINT m, WPARAM, LPARAM) {
        if (m == WM_CREATE) {
            seenInCreate = w;
            existed = IsWindow(w);
        }
    };
    HWND window = MakeMain(false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Record().Kinds(), std::vector<UINT>{WM_CREATE});
    EXPECT_EQ(seenInCreate, window);
    EXPECT_TRUE(existed);
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(WindowTest, MinusOneFromCreateFailsCreationAndDestroysTheWindow)
{
    Record().createResult = -1;
    // CreateWindow returns null here, so the handler is the only place to learn the handle that
    // must be dead afterwards.
    HWND seen = nullptr;
    Record().onMessage = [&](HWND w, UINT m, WPARAM, LPARAM) {
        if (m == WM_CREATE) seen = w;
    };
    EXPECT_EQ(MakeMain(), nullptr);
    EXPECT_EQ(Record().Kinds(), (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(seen));
}

// One row: the outer size asked for and the client size that must remain.
struct FrameCase {
    const char* className;
    DWORD style;
    int width, height;
    int clientWidth, clientHeight;
};

class WindowFrameTest : public PlatformFixture, public ::testing::WithParamInterface<FrameCase> {};

// The client rectangle starts at 0,0 in its own coordinates, while the window rectangle is on the
// screen and keeps the position and full outer size passed to CreateWindow.
TEST_P(WindowFrameTest, ClientAreaIsWhatTheFrameLeaves)
{
    const FrameCase& c = GetParam();
    HWND window = CreateWindow(c.className, "t", c.style, 30, 40, c.width, c.height, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.right, c.clientWidth);
    EXPECT_EQ(client.bottom, c.clientHeight);
    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 30);
    EXPECT_EQ(outer.top, 40);
    EXPECT_EQ(outer.right, 30 + c.width);
    EXPECT_EQ(outer.bottom, 40 + c.height);
}

// The frame takes 2 from the width and 20 from the height, so 525 by 422 leaves 523 by 402; a menu
// bar takes 20 more and leaves 382. A 1 by 1 window would come out negative and is held at 0 by 0.
INSTANTIATE_TEST_SUITE_P(Frames, WindowFrameTest,
                         ::testing::Values(FrameCase{TEST_MENU_CLASS, 1, 525, 422, 523, 382},  // the game's window
                                           FrameCase{TEST_CLASS, WS_OVERLAPPED, 525, 422, 523, 402},
                                           FrameCase{TEST_MENU_CLASS, WS_POPUP, 200, 100, 200, 100},  // popups have no frame or bar
                                           FrameCase{TEST_CLASS, WS_OVERLAPPED, 1, 1, 0, 0}));

// Destroying the owner destroys its popup too, hence two WM_DESTROY. The timer goes with the
// window: KillTimer no longer finds it, and 500 ms, five of its periods, bring no WM_TIMER. A dead
// handle is refused.
TEST_F(WindowTest, DestroySendsDestroyAndTakesTimersAndOwnedPopupsAlong)
{
    HWND window = MakeMain();
    HWND popup = MakePopup(window, 10, 10, 50, 50);
    ASSERT_TRUE(SetTimer(window, 1, 100, nullptr));
    Record().messages.clear();
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(Record().Count(WM_DESTROY), 2);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_FALSE(KillTimer(window, 1));
    EXPECT_FALSE(DestroyWindow(window));
    headless::RunFor(500);
    EXPECT_EQ(Record().Count(WM_TIMER), 0);
}

// Messages reach the default procedure through the recording one. WM_CLOSE destroys the window;
// SC_CLOSE must first become a WM_CLOSE, so that a window can answer both ways of closing in one
// place. Other commands and messages leave the window alive.
TEST_F(WindowTest, DefaultCloseDestroysAndSystemCloseBecomesClose)
{
    struct Case {
        UINT message;
        WPARAM wParam;
        bool destroys;
    };
    for (Case c :
         {Case{WM_CLOSE, 0, true}, Case{WM_SYSCOMMAND, SC_CLOSE, true}, Case{WM_SYSCOMMAND, 0xF020, false}, Case{WM_USER, 0, false}}) {
        HWND window = MakeMain();
        Record().messages.clear();
        EXPECT_EQ(SendMessage(window, c.message, c.wParam, 0), 0);
        EXPECT_EQ(!IsWindow(window), c.destroys) << std::hex << c.message << " " << c.wParam;
        if (c.message == WM_SYSCOMMAND && c.destroys) {
            EXPECT_EQ(Record().Kinds(WM_CLOSE, WM_DESTROY), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
        }
        // The cases that do not destroy their window leave it to be removed here, before the next
        // one makes its own.
        if (IsWindow(window)) DestroyWindow(window);
    }
}

// The result tells whether the window was disabled before the call, not whether the call
// succeeded. WM_ENABLE marks a change of state: three calls send two, because disabling a disabled
// window sends none.
TEST_F(WindowTest, EnableWindowReportsThePreviousStateAndSendsEnable)
{
    HWND window = MakeMain();
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_FALSE(EnableWindow(window, FALSE));  // was enabled
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_TRUE(EnableWindow(window, FALSE));  // was disabled
    EXPECT_TRUE(EnableWindow(window, TRUE));
    EXPECT_EQ(Record().Count(WM_ENABLE), 2);
}

TEST_F(WindowTest, WindowTextIsCopiedWithinTheBuffer)
{
    HWND window = MakeMain();
    SetWindowText(window, "Handstack 1.0");
    char buffer[6];
    // Filled with a visible character, so that a missing terminator would show in the comparison.
    std::memset(buffer, 'x', sizeof buffer);
    // Six bytes hold five characters and the terminator; the result counts the characters alone.
    EXPECT_EQ(GetWindowText(window, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Hands");
    char whole[32];
    EXPECT_EQ(GetWindowText(window, whole, sizeof whole), 13);
    EXPECT_STREQ(whole, "Handstack 1.0");
    // The buffer still holds the earlier text, so this also proves that a failed call empties it.
    EXPECT_EQ(GetWindowText(nullptr, whole, sizeof whole), 0);
    EXPECT_STREQ(whole, "");
}

TEST_F(WindowTest, ShowWindowReportsPreviousVisibility)
{
    HWND window = MakeMain(false);
    EXPECT_FALSE(ShowWindow(window, SW_SHOWNORMAL));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(ShowWindow(window, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(window));
}

// Showing a top-level window gives it the focus only when no window has it. A popup gets it only
// through SetFocus, and then a second main window does not take it away. When the focused popup is
// destroyed the focus becomes null; it does not pass to the owner.
TEST_F(WindowTest, AShownTopLevelWindowTakesTheFocusButPopupsDoNot)
{
    HWND main = MakeMain(false);
    EXPECT_EQ(GetFocus(), nullptr);
    HWND popup = MakePopup(main, 0, 0, 10, 10);
    EXPECT_EQ(GetFocus(), nullptr);
    ShowWindow(main, SW_SHOWNORMAL);
    EXPECT_EQ(GetFocus(), main);
    EXPECT_EQ(Record().Count(WM_SETFOCUS), 1);
    SetFocus(popup);
    HWND second = MakeMain();
    EXPECT_EQ(GetFocus(), popup) << "a window that takes input keeps the focus";
    DestroyWindow(popup);
    EXPECT_EQ(GetFocus(), nullptr);
    (void)second;
}

// A child's position counts from its parent's client origin: the popup at 100,50 and the child at
// 10,20 give 110,70 on the screen. The popup itself is placed in screen coordinates, although main
// owns it.
TEST_F(WindowTest, ChildWindowsLiveInTheirParentsClientArea)
{
    HWND main = MakeMain(true, TEST_MENU_CLASS);
    HWND popup = MakePopup(main, 100, 50, 200, 100);
    HWND child = CreateWindow(TEST_CLASS, "c", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, popup, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(CreateWindow(TEST_CLASS, "c", WS_CHILD, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr), nullptr) << "a child needs a parent";
    RECT client{};
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 30);
    EXPECT_EQ(client.bottom, 40);
    POINT origin = ClientOriginOnScreen(child);
    EXPECT_EQ(origin.x, 110);
    EXPECT_EQ(origin.y, 70);
    POINT mainOrigin = ClientOriginOnScreen(main);
    EXPECT_EQ(mainOrigin.x, 0);
    EXPECT_EQ(mainOrigin.y, MENU_BAR_HEIGHT);
    // Empties the queue and the record, so that messages[0] below is the click and nothing left
    // from creation.
    headless::PumpMessages();
    Record().messages.clear();
    // The point 115,75 less the child's origin 110,70 gives 5,5. The child receives the click, not
    // the popup beneath it.
    headless::Click(115, 75);
    headless::PumpMessages();
    ASSERT_EQ(Record().Count(WM_LBUTTONDOWN), 1);
    EXPECT_EQ(Record().messages[0].window, child);
    EXPECT_EQ(Record().messages[0].lParam, MAKELONG(5, 5));
    ShowWindow(popup, SW_HIDE);
    // The child was never hidden itself; visibility depends on the parent as well.
    EXPECT_FALSE(IsWindowVisible(child)) << "hidden with its parent";
    DestroyWindow(popup);
    EXPECT_FALSE(IsWindow(child));
}

}  // namespace

namespace {

// The desktop shows the main window's class icon; a class without one, or a
// popup of its own, gives the backend none.
TEST_F(WindowTest, TheMainWindowsClassIconReachesTheDesktopOnce)
{
    // Static, so that the address given to CreateModuleInstance stays valid after the test body
    // ends.
    static const ResourceTable table = [] {
        ResourceTable t;
        BitmapResource icon{4, 4, std::vector<std::uint32_t>(16, 0x00FF0000)};
        // One pixel differs from the rest, so a flipped or shifted copy would not compare equal.
        icon.pixels[5] = 0x000000FF;
        t.icons[7] = icon;
        return t;
    }();
    HINSTANCE instance = CreateModuleInstance(&table);
    WNDCLASS withIcon{};
    withIcon.lpfnWndProc = RecordingProc;
    withIcon.lpszClassName = "WmTestIcon";
    withIcon.hIcon = LoadIcon(instance, MAKEINTRESOURCE(7));
    ASSERT_NE(withIcon.hIcon, nullptr);
    ASSERT_TRUE(RegisterClass(&withIcon));

    HWND plain = MakeMain();
    MakePopup(plain, 10, 10, 50, 30);
    headless::Screen();
    EXPECT_EQ(headless::WindowIcon().width, 0) << "no class icon, no icon";
    // The popup goes with its owner, so the window made next is the only main window left.
    DestroyWindow(plain);

    HWND main = MakeMain(true, "WmTestIcon");
    ASSERT_NE(main, nullptr);
    headless::Screen();
    const Framebuffer& shown = headless::WindowIcon();
    ASSERT_EQ(shown.width, 4);
    ASSERT_EQ(shown.height, 4);
    EXPECT_EQ(shown.pixels, table.icons.at(7).pixels);
}

}  // namespace
