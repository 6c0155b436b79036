// X11's keys give the virtual keys SDL's give for the same keys (a player
// switching backends feels no difference); the text rules match SDL's too.
#include "platform/backends/x11/X11Keys.h"

#include "platform/Messages.h"
#include "platform/backends/sdl/SdlKeys.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace {

struct Case {
    unsigned long key;   // the symbol on the layout's first level
    unsigned keycode;    // X's keycode: evdev's code plus 8
    SDL_Keycode sdlKey;  // what SDL reports for the same key
    SDL_Scancode scancode;
};

class SameAsSdlTest : public testing::TestWithParam<Case> {};

TEST_P(SameAsSdlTest, Maps)
{
    const Case& c = GetParam();
    const UINT x11 = VirtualKeyFromX11(c.key, c.keycode);
    EXPECT_EQ(x11, VirtualKeyFromSdl(c.sdlKey, c.scancode)) << "X key symbol 0x" << std::hex << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SameAsSdlTest,
    testing::Values(Case{XK_a, 38, SDLK_a, SDL_SCANCODE_A}, Case{XK_z, 52, SDLK_z, SDL_SCANCODE_Z}, Case{XK_m, 58, SDLK_m, SDL_SCANCODE_M},
                    Case{XK_0, 19, SDLK_0, SDL_SCANCODE_0}, Case{XK_9, 18, SDLK_9, SDL_SCANCODE_9},
                    Case{XK_Left, 113, SDLK_LEFT, SDL_SCANCODE_LEFT}, Case{XK_Down, 116, SDLK_DOWN, SDL_SCANCODE_DOWN},
                    Case{XK_F1, 67, SDLK_F1, SDL_SCANCODE_F1}, Case{XK_F11, 95, SDLK_F11, SDL_SCANCODE_F11},
                    Case{XK_F12, 96, SDLK_F12, SDL_SCANCODE_F12}, Case{XK_Return, 36, SDLK_RETURN, SDL_SCANCODE_RETURN},
                    Case{XK_KP_Enter, 104, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER}, Case{XK_Escape, 9, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
                    Case{XK_Tab, 23, SDLK_TAB, SDL_SCANCODE_TAB}, Case{XK_BackSpace, 22, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE},
                    Case{XK_space, 65, SDLK_SPACE, SDL_SCANCODE_SPACE}, Case{XK_Shift_L, 50, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT},
                    Case{XK_Control_R, 105, SDLK_RCTRL, SDL_SCANCODE_RCTRL}, Case{XK_Alt_L, 64, SDLK_LALT, SDL_SCANCODE_LALT},
                    Case{XK_Pause, 127, SDLK_PAUSE, SDL_SCANCODE_PAUSE}, Case{XK_comma, 59, SDLK_COMMA, SDL_SCANCODE_COMMA},
                    Case{XK_apostrophe, 48, SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE},
                    // The keypad is its digits whatever Num Lock says.
                    Case{XK_KP_Home, 79, SDLK_KP_7, SDL_SCANCODE_KP_7}, Case{XK_KP_Insert, 90, SDLK_KP_0, SDL_SCANCODE_KP_0},
                    Case{XK_KP_Delete, 91, SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD},
                    // A Cyrillic layout's letter, a French layout's digit row and
                    // the ISO key left of Z keep their places.
                    Case{XK_Cyrillic_ef, 38, 0x0444, SDL_SCANCODE_A}, Case{XK_ampersand, 10, SDLK_AMPERSAND, SDL_SCANCODE_1},
                    Case{XK_less, 94, SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH},
                    Case{0x1008FF12, 121, SDLK_AUDIOMUTE, SDL_SCANCODE_AUDIOMUTE}));

TEST(X11ControlCharacterTest, SameAsSdl)
{
    for (UINT key : {UINT(VK_RETURN), UINT(VK_BACK), UINT(VK_TAB), UINT(VK_ESCAPE), UINT(VK_LEFT), UINT('A')}) {
        EXPECT_EQ(ControlCharacterOfKey(key), ControlCharacterOf(key)) << key;
    }
}

TEST(X11TypesTextTest, AltAndCtrlChordsAreCommandsButAltGrTypes)
{
    struct Chord {
        X11Modifiers held;
        bool types;
    };
    const Chord chords[] = {
        {{}, true},
        {{.leftAlt = true, .alt = true}, false},
        {{.control = true}, false},
        {{.altGr = true}, true},
        {{.alt = true, .altGr = true}, true},                   // right Alt as AltGr
        {{.alt = true, .control = true, .altGr = true}, true},  // AltGr reported as Ctrl+Alt
        {{.leftAlt = true, .alt = true, .altGr = true}, false},
    };
    for (const Chord& chord : chords) {
        EXPECT_EQ(X11TypesText(chord.held), chord.types) << chord.held.leftAlt << chord.held.alt << chord.held.control << chord.held.altGr;
    }
}

}  // namespace
