// Game pads: the reader that makes pad events from what a backend sees, the
// one mapping to the keys a keyboard would send (in play and in a modal loop),
// the repeat of a held direction, and the notices of a pad or the focus going.
#include "platform/Gamepad.h"

#include "platform/wm/WindowModal.h"
#include "tests/support/PlatformFixture.h"

using namespace platformtest;

namespace {

InputEvent Pad(InputEvent::Kind kind, PadControl control = PadControl::Left)
{
    InputEvent event;
    event.kind = kind;
    event.padControl = static_cast<int>(control);
    return event;
}

std::string Describe(const std::vector<InputEvent>& events)
{
    std::string text;
    for (const InputEvent& e : events) {
        if (!text.empty()) text += " ";
        switch (e.kind) {
        case InputEvent::PadDown:
            text += "down" + std::to_string(e.padControl);
            break;
        case InputEvent::PadUp:
            text += "up" + std::to_string(e.padControl);
            break;
        case InputEvent::PadConnected:
            text += "connected";
            break;
        case InputEvent::PadDisconnected:
            text += "disconnected";
            break;
        default:
            text += "?";
            break;
        }
    }
    return text;
}

PadSnapshot Holding(std::initializer_list<PadControl> controls, float stickX = 0, float stickY = 0)
{
    PadSnapshot s;
    for (PadControl c : controls) s.held[static_cast<int>(c)] = true;
    s.stickX = stickX;
    s.stickY = stickY;
    return s;
}

TEST(PadReaderTest, MergesPadsFollowsTheStickWithHysteresisAndReleasesWhatAPadHeldWhenItGoes)
{
    PadReader reader;
    std::vector<InputEvent> events;
    // Left is 0, Right 1, Up 2, Down 3, South 4.
    struct Step {
        int pad;
        PadSnapshot state;
        bool remove;
        const char* expected;
    };
    const Step steps[] = {
        {1, Holding({PadControl::South}), false, "connected down4"},
        {2, Holding({PadControl::South}), false, "connected"},  // a second pad holding it too: no second press
        {1, Holding({}), false, ""},                            // pad 2 still holds it
        {2, Holding({}, -0.6f), false, "up4 down0"},            // stick past the press threshold
        {2, Holding({}, -0.4f), false, ""},                     // not yet back under the release threshold
        {2, Holding({}, 0.7f, 0.1f), false, "up0 down1"},       // swung to the right: left goes first
        {2, Holding({PadControl::Right}, 0.0f), false, ""},     // the D-pad takes over from the stick
        {2, Holding({PadControl::Right, PadControl::Start}), true, "up1 disconnected"},
        {2, Holding({}), true, ""},  // gone already
    };
    for (const Step& step : steps) {
        events.clear();
        if (step.remove)
            reader.Remove(step.pad, events);
        else
            reader.Update(step.pad, step.state, events);
        EXPECT_EQ(Describe(events), step.expected) << "pad " << step.pad;
    }
    EXPECT_TRUE(reader.Any());  // pad 1 is still there
}

class GamepadTest : public PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        MakeMain();
        Pump();
        Record().messages.clear();
    }
    // The key messages (and characters) as "KEYDOWN 25", "CHAR 70", "KEYUP 25".
    std::vector<std::string> Keys(HWND window) const
    {
        std::vector<std::string> keys;
        for (const Received& r : Record().messages) {
            if (r.window != window) continue;
            const char* name = r.message == WM_KEYDOWN ? "KEYDOWN"
                               : r.message == WM_KEYUP ? "KEYUP"
                               : r.message == WM_CHAR  ? "CHAR"
                                                       : nullptr;
            if (name == nullptr) continue;
            char text[32];
            std::snprintf(text, sizeof text, "%s %X", name, static_cast<unsigned>(r.wParam));
            keys.emplace_back(text);
        }
        return keys;
    }
};

TEST_F(GamepadTest, EachControlIsTheKeyOfTheTableInPlayAndInAModalLoop)
{
    struct Case {
        PadControl control;
        std::vector<std::string> inPlay;
        std::vector<std::string> inModal;
    };
    const Case cases[] = {
        {PadControl::Left, {"KEYDOWN 25", "KEYUP 25"}, {"KEYDOWN 25", "KEYUP 25"}},
        {PadControl::Up, {"KEYDOWN 26", "KEYUP 26"}, {"KEYDOWN 26", "KEYUP 26"}},
        {PadControl::South, {"KEYDOWN 28", "KEYUP 28"}, {"KEYDOWN D", "CHAR D", "KEYUP D"}},
        {PadControl::North, {"KEYDOWN 26", "KEYUP 26"}, {}},
        {PadControl::East, {}, {"KEYDOWN 1B", "CHAR 1B", "KEYUP 1B"}},
        {PadControl::West, {"KEYDOWN 70", "KEYUP 70"}, {}},
        {PadControl::Start, {"KEYDOWN 50", "CHAR 70", "KEYUP 50"}, {"KEYDOWN D", "CHAR D", "KEYUP D"}},
    };
    HWND box = MakePopup(main, 100, 100, 80, 40);
    for (const Case& c : cases) {
        SetFocus(main);
        Record().messages.clear();
        headless::Inject(Pad(InputEvent::PadDown, c.control));
        headless::Inject(Pad(InputEvent::PadUp, c.control));
        Pump();
        EXPECT_EQ(Keys(main), c.inPlay) << "in play, control " << static_cast<int>(c.control);

        SetFocus(box);
        Record().messages.clear();
        bool done = false;
        Then([&] {
            headless::Inject(Pad(InputEvent::PadDown, c.control));
            headless::Inject(Pad(InputEvent::PadUp, c.control));
        });
        Then([&] {
            done = true;
            PostMessage(box, WM_NULL, 0, 0);  // wakes the loop, which sees it is done
            headless::AdvanceTime(1);
        });
        RunModalLoop(box, &done);
        EXPECT_EQ(Keys(box), c.inModal) << "in a modal loop, control " << static_cast<int>(c.control);
    }
}

TEST_F(GamepadTest, BackOpensTheMenuBarAndClosesItAgain)
{
    DestroyWindow(main);
    MakeMenuMain();
    Pump();
    Record().messages.clear();
    bool menuOpen = false;
    Then([&] {
        // The menu is open (F10 opened it): Back is Esc there, and closes it.
        menuOpen = GetFocus() != main;
        headless::Inject(Pad(InputEvent::PadUp, PadControl::Back));
        headless::Inject(Pad(InputEvent::PadDown, PadControl::Back));
        headless::Inject(Pad(InputEvent::PadUp, PadControl::Back));
    });
    headless::Inject(Pad(InputEvent::PadDown, PadControl::Back));
    Pump();
    EXPECT_TRUE(ScriptDone());
    EXPECT_TRUE(menuOpen);
    EXPECT_EQ(GetFocus(), main);
    EXPECT_GE(Count(WM_MENUSELECT), 1);
    EXPECT_EQ(Count(WM_COMMAND), 0);
}

TEST_F(GamepadTest, AHeldDirectionRepeatsAndStopsAtItsRelease)
{
    headless::Inject(Pad(InputEvent::PadDown, PadControl::Right));
    headless::RunFor(PAD_REPEAT_DELAY_MS - 1);
    EXPECT_EQ(Count(WM_KEYDOWN), 1);
    headless::RunFor(1 + 3 * PAD_REPEAT_INTERVAL_MS, 1);
    const auto downs = Messages(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 5u);
    EXPECT_EQ(downs.back().wParam, VK_RIGHT);
    EXPECT_NE(static_cast<DWORD>(downs.back().lParam) & (1u << 30), 0u) << "a repeat carries the previous-state bit";
    headless::Inject(Pad(InputEvent::PadUp, PadControl::Right));
    headless::RunFor(5 * PAD_REPEAT_INTERVAL_MS);
    EXPECT_EQ(Count(WM_KEYDOWN), 5);
    EXPECT_EQ(Count(WM_KEYUP), 1);
    // A face button does not repeat.
    headless::Inject(Pad(InputEvent::PadDown, PadControl::South));
    headless::RunFor(2 * PAD_REPEAT_DELAY_MS);
    EXPECT_EQ(Count(WM_KEYDOWN), 6);
}

TEST_F(GamepadTest, AButtonPressedInPlayAndReleasedInADialogReleasesTheKeyItPressed)
{
    HWND box = MakePopup(main, 100, 100, 80, 40);
    headless::Inject(Pad(InputEvent::PadDown, PadControl::South));
    Pump();
    SetFocus(box);
    bool done = false;
    Then([&] { headless::Inject(Pad(InputEvent::PadUp, PadControl::South)); });
    Then([&] {
        done = true;
        PostMessage(box, WM_NULL, 0, 0);  // wakes the loop, which sees it is done
        headless::AdvanceTime(1);
    });
    RunModalLoop(box, &done);
    EXPECT_EQ(Keys(main), std::vector<std::string>{"KEYDOWN 28"});
    EXPECT_EQ(Keys(box), std::vector<std::string>{"KEYUP 28"});
}

TEST_F(GamepadTest, APadComingOrGoingAndTheFocusGoingOrComingAreTheMainWindowsMessages)
{
    HWND box = MakePopup(main, 100, 100, 80, 40);
    SetFocus(box);
    for (InputEvent::Kind kind : {InputEvent::PadConnected, InputEvent::PadDisconnected, InputEvent::FocusLost, InputEvent::FocusGained})
        headless::Inject(Pad(kind));
    Pump();
    const auto devices = Messages(WM_DEVICECHANGE);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].wParam, DBT_DEVICEARRIVAL);
    EXPECT_EQ(devices[1].wParam, DBT_DEVICEREMOVECOMPLETE);
    EXPECT_EQ(devices[1].window, main);
    const auto activations = Messages(WM_ACTIVATEAPP);
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(activations[1].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(activations[0].window, main);
}

}  // namespace
