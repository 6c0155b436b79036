// The modal message box: the ways to close it, its answer, its modality
// (timer ticks reach the owner, keys do not), its place and size, and a box
// whose owner is not shown yet.
#include "tests/platform/MenuTestSupport.h"

#include "platform/MessageBox.h"
#include "platform/wm/WindowTable.h"

using namespace uitest;

namespace {

// The topmost box on the screen.
RECT BoxRect()
{
    // Stays all zero when no popup is shown. A step has to call this while the box is open,
    // because MessageBox has closed it by the time it returns.
    RECT r{};
    auto popups = wm::ShownPopups();
    if (!popups.empty()) GetWindowRect(popups.back()->handle, &r);
    return r;
}

class MessageBoxTest : public UiFixture {};

// The name becomes the test's suffix, so it may hold only letters, digits and underscores.
struct CloseCase {
    const char* name;
    std::function<void()> answer;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's own.
class MessageBoxCloseTest : public MessageBoxTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MessageBoxCloseTest, ClosesAndAnswersOk)
{
    ASSERT_NE(MakeMain(), nullptr);
    // Queued before the call, because MessageBox returns only once the box is closed and the
    // closing input has to arrive meanwhile.
    Then(GetParam().answer);
    EXPECT_EQ(MessageBox(main, "File read failed.", "Fatal Error", MB_OK), IDOK);
    EXPECT_TRUE(ScriptDone());
    EXPECT_TRUE(wm::ShownPopups().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxCloseTest,
                         ::testing::Values(CloseCase{"Enter", [] { headless::PressKey(VK_RETURN, 0x0D); }},
                                           CloseCase{"Space", [] { headless::PressKey(VK_SPACE, ' '); }},
                                           CloseCase{"Escape", [] { headless::PressKey(VK_ESCAPE, 0x1B); }},
                                           CloseCase{"ClickOnOk",
                                                     [] {
                                                         RECT r = BoxRect();
                                                         // OK is centred at the bottom of the box.
                                                         headless::Click((r.left + r.right) / 2, r.bottom - 4 - 16 - 11);
                                                     }},
                                           CloseCase{"CloseRequest", [] { headless::RequestClose(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, AClickBesideOkDoesNothing)
{
    ASSERT_NE(MakeMain(), nullptr);
    // Eight pixels in from the lower left corner: inside the box, but well away from the centred
    // button.
    Then([] {
        RECT r = BoxRect();
        headless::Click(r.left + 8, r.bottom - 8);
    });
    Then([] { headless::Click(400, 380); });  // on the owner
    // Enter comes last. Had either click closed the box, this step would have had no box left to
    // answer.
    ThenKey(VK_RETURN, 0x0D);
    EXPECT_EQ(MessageBox(main, "No Timer is Available", "Error", MB_OK), IDOK);
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(Count(WM_LBUTTONDOWN), 0);
}

TEST_F(MessageBoxTest, TimerTicksReachTheOwnerButKeyPressesDoNot)
{
    ASSERT_NE(MakeMain(), nullptr);
    // Messages left over from making the window are delivered before the log is cleared, so the
    // counts below start from zero.
    headless::PumpMessages();
    Log().clear();
    ASSERT_NE(SetTimer(main, 1, 150, nullptr), 0u);
    // Each step moves time on by 160, past the timer's period of 150, so six steps make at least
    // six ticks due.
    for (int i = 0; i < 6; ++i) Then([] { headless::AdvanceTime(160); });
    Then([] { headless::PressKey('J', 'j'); });
    Then([] { headless::PressKey(VK_LEFT); });
    ThenKey(VK_RETURN, 0x0D);
    EXPECT_EQ(MessageBox(main, "No Timer is Available", "Error", MB_OK), IDOK);
    EXPECT_TRUE(ScriptDone());
    EXPECT_GE(Count(WM_TIMER), 6);
    // The sum also covers the Enter that closes the box, which must not reach the owner either.
    EXPECT_EQ(Count(WM_KEYDOWN) + Count(WM_KEYUP) + Count(WM_CHAR), 0);
    // Afterwards the keys reach the window again.
    headless::PressKey('J', 'j');
    // The log has not been cleared since the box closed, so a count of exactly one means this key
    // alone arrived.
    headless::PumpMessages();
    EXPECT_EQ(Count(WM_CHAR), 1);
}

TEST_F(MessageBoxTest, CentredOverTheOwnersClientAreaAndLongTextWraps)
{
    ASSERT_NE(MakeMain(), nullptr);
    RECT shortBox{}, longBox{};
    // Measured before the key press, since the box is gone afterwards. Capturing by reference
    // works because the step runs inside the MessageBox call, while the locals are alive.
    Then([&] {
        shortBox = BoxRect();
        headless::PressKey(VK_RETURN, 0x0D);
    });
    MessageBox(main, "File write failed.", "Fatal Error", MB_OK);
    std::string text;
    // Twelve sentences of 52 characters make 624, far more than one line holds.
    for (int i = 0; i < 12; ++i) text += "This sentence is long enough to need several lines. ";
    Then([&] {
        longBox = BoxRect();
        headless::PressKey(VK_RETURN, 0x0D);
    });
    MessageBox(main, text.c_str(), "Fatal Error", MB_OK);
    POINT client = ClientOriginOnScreen(main);
    for (const RECT& r : {shortBox, longBox}) {
        // The tolerance of one pixel absorbs the integer halving: 523 / 2 gives 261, and an odd
        // sum of edges loses a half too.
        EXPECT_NEAR((r.left + r.right) / 2, client.x + 523 / 2, 1);
        EXPECT_NEAR((r.top + r.bottom) / 2, client.y + 382 / 2, 1);
    }
    EXPECT_LE(longBox.right - longBox.left, 523);
    EXPECT_GT(longBox.bottom - longBox.top, shortBox.bottom - shortBox.top + 5 * 13);
}

TEST_F(MessageBoxTest, ABoxWhoseOwnerIsNotShownYetIsSeenAndAnswered)
{
    ASSERT_NE(MakeMain(false), nullptr);
    bool seen = false;
    Then([&] {
        RECT r = BoxRect();
        const Framebuffer& screen = headless::Screen();
        // The width is compared first, so the pixel is read only when the screen reaches past the
        // box's right edge.
        seen = screen.width > r.right && screen.At(r.left + 40, r.top + 8) == 0x000080u;  // its caption
        SaveShot("ui-messagebox-unshown-owner.png");
        headless::PressKey(VK_RETURN, 0x0D);
    });
    EXPECT_EQ(MessageBox(main, "Missing Resource.", "Fatal Error", MB_OK), IDOK);
    EXPECT_TRUE(seen);
}

TEST_F(MessageBoxTest, TheBoxLooksClassic)
{
    ASSERT_NE(MakeMain(), nullptr);
    // The checks in this step are EXPECTs: an ASSERT that failed would return before Enter is
    // pressed and leave MessageBox waiting.
    Then([] {
        RECT r = BoxRect();
        const Framebuffer& screen = headless::Screen();
        EXPECT_EQ(screen.At(r.left + 30, r.top + 6), 0x000080u);
        EXPECT_EQ(screen.At(r.left + 6, r.bottom - 6), 0xC0C0C0u);
        int text = 0;
        for (int y = r.top + 23; y < r.top + 23 + 16 + 13; ++y) {
            // Counts the pure black pixels over the box's full width in 29 rows, from 23 to 51
            // below its top.
            for (int x = r.left; x < r.right; ++x) text += screen.At(x, y) == 0;
        }
        EXPECT_GT(text, 30);
        SaveShot("ui-messagebox.png");
        headless::PressKey(VK_RETURN, 0x0D);
    });
    MessageBox(main, "File read failed.", "Fatal Error", MB_OK);
}

}  // namespace
