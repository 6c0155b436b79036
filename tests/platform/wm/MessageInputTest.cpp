// Where input goes: the window under the mouse or the capture, the focus or the
// active window for keys, nothing for disabled windows; Alt makes system keys.
#include "tests/platform/WindowTestSupport.h"

#include "platform/Dialog.h"
#include "platform/wm/WindowModal.h"

using namespace wmtest;

namespace {

class MessageInputTest : public WindowFixture {
protected:
    std::vector<Received> Only(std::initializer_list<UINT> kinds) const
    {
        std::vector<Received> found;
        for (const Received& r : Record().messages) {
            for (UINT k : kinds) {
                if (r.message == k) found.push_back(r);
            }
        }
        return found;
    }
};

TEST_F(MessageInputTest, ClicksReachTheWindowUnderTheMouseInClientCoordinates)
{
    HWND main = MakeMain(true, TEST_MENU_CLASS);
    HWND popup = MakePopup(main, 200, 100, 50, 50);
    Pump();
    Record().messages.clear();
    headless::Click(10, 25);    // main client (5 rows under the bar)
    headless::Click(210, 130);  // the popup
    headless::Click(60, 5);     // the menu bar's rows: not the window's
    headless::MouseMove(300, 300);
    Pump();
    std::vector<Received> got;
    for (const Received& r : Record().messages) {
        if (r.message == WM_LBUTTONDOWN || r.message == WM_LBUTTONUP || r.message == WM_MOUSEMOVE) got.push_back(r);
    }
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].window, main);
    EXPECT_EQ(got[0].lParam, MAKELONG(10, 5));
    EXPECT_EQ(got[0].wParam, MK_LBUTTON);
    EXPECT_EQ(got[1].message, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(got[2].window, popup);
    EXPECT_EQ(got[2].lParam, MAKELONG(10, 30));
    EXPECT_EQ(got[4].message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(got[4].lParam, MAKELONG(300, 280));
}

TEST_F(MessageInputTest, CaptureTakesTheMouseWherever)
{
    HWND main = MakeMain();
    HWND popup = MakePopup(main, 200, 100, 50, 50);
    Pump();
    Record().messages.clear();
    SetCapture(popup);
    headless::MouseMove(10, 10);
    Pump();
    ReleaseCapture();
    headless::MouseMove(10, 10);
    Pump();
    ASSERT_EQ(Record().Count(WM_MOUSEMOVE), 2);
    EXPECT_EQ(Record().messages[0].window, popup);
    EXPECT_EQ(Record().messages[0].lParam, MAKELONG(static_cast<WORD>(-190), static_cast<WORD>(-90)));
    EXPECT_EQ(Record().messages[1].window, main);
}

TEST_F(MessageInputTest, KeysGoToTheFocusAndNeverToDisabledWindows)
{
    HWND main = MakeMain();
    HWND popup = MakePopup(main, 0, 0, 10, 10);
    Pump();
    Record().messages.clear();
    SetFocus(main);
    headless::PressKey('X', 'x');
    Pump();
    EnableWindow(main, FALSE);
    headless::PressKey('Y', 'y');
    headless::Click(100, 100);
    Pump();
    std::vector<Received> keys;
    for (const Received& r : Record().messages) {
        if (r.message == WM_KEYDOWN || r.message == WM_LBUTTONDOWN) keys.push_back(r);
    }
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].window, main);
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>('X'));
    EXPECT_EQ(keys[1].window, popup) << "with the focus disabled, the active window gets the key";
    EXPECT_EQ(keys[1].wParam, static_cast<WPARAM>('Y'));
}

TEST_F(MessageInputTest, KeysWhileAltIsHeldAreSystemKeysWithoutCharacters)
{
    MakeMain();  // no menu: Alt alone has no bar to open
    Pump();
    Record().messages.clear();
    headless::KeyDown(VK_MENU);
    headless::PressKey('X', 'x');
    headless::KeyUp(VK_MENU);
    headless::PressKey('Y', 'y');
    Pump();
    EXPECT_EQ(Record().Kinds(WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR),
              (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYUP, WM_CHAR}));
    EXPECT_EQ(Record().Count(WM_KEYDOWN), 1);
    EXPECT_EQ(Record().Count(WM_KEYUP), 1);
}

TEST_F(MessageInputTest, MovesThatPiledUpArriveAsTheLastOne)
{
    MakeMain();
    Pump();
    Record().messages.clear();
    headless::MouseMove(1, 30);
    headless::MouseMove(2, 30);
    headless::MouseMove(3, 30);
    headless::Click(4, 30);
    headless::MouseMove(5, 30);
    Pump();
    std::vector<Received> got = Only({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].lParam, MAKELONG(3, 30));
    EXPECT_EQ(got[1].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(got[3].lParam, MAKELONG(5, 30));
}

TEST_F(MessageInputTest, CloseRequestDuringAModalLoopClosesTheModalWindow)
{
    HWND main = MakeMain();
    HWND box = MakePopup(main, 50, 50, 100, 60);
    bool done = false;
    Record().onMessage = [&](HWND w, UINT m, WPARAM, LPARAM) {
        if (m == WM_DESTROY && w == box) done = true;
    };
    headless::RequestClose();
    EXPECT_TRUE(RunModalLoop(box, &done));
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(IsWindow(main)) << "the disabled owner is not closed behind the box";
    EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(MessageInputTest, InputWaitingForAWindowThatWentAwayIsDropped)
{
    HWND main = MakeMain();
    HWND popup = MakePopup(main, 200, 100, 50, 50);
    Pump();
    Record().messages.clear();
    headless::Click(210, 110);
    DestroyWindow(popup);  // before the click is taken: it goes to what is there now
    Pump();
    std::vector<Received> got = Only({WM_LBUTTONDOWN});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].window, main);
    EXPECT_EQ(got[0].lParam, MAKELONG(210, 110));
}

}  // namespace
