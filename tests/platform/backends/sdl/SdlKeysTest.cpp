// SDL keys map to the platform's virtual-key codes; Alt and Ctrl chords type nothing.
#include "platform/backends/sdl/SdlKeys.h"

#include "platform/Messages.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    SDL_Keycode key;
    SDL_Scancode scancode;
    UINT virtualKey;
};

class VirtualKeyTest : public testing::TestWithParam<Case> {};

TEST_P(VirtualKeyTest, Maps)
{
    EXPECT_EQ(VirtualKeyFromSdl(GetParam().key, GetParam().scancode), GetParam().virtualKey)
        << "SDL key " << SDL_GetKeyName(GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Keys, VirtualKeyTest,
                         testing::Values(Case{SDLK_a, SDL_SCANCODE_A, 'A'}, Case{SDLK_z, SDL_SCANCODE_Z, 'Z'},
                                         Case{SDLK_0, SDL_SCANCODE_0, '0'}, Case{SDLK_9, SDL_SCANCODE_9, '9'},
                                         Case{SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT}, Case{SDLK_UP, SDL_SCANCODE_UP, VK_UP},
                                         Case{SDLK_RIGHT, SDL_SCANCODE_RIGHT, VK_RIGHT}, Case{SDLK_DOWN, SDL_SCANCODE_DOWN, VK_DOWN},
                                         Case{SDLK_F1, SDL_SCANCODE_F1, VK_F1}, Case{SDLK_F10, SDL_SCANCODE_F10, VK_F10},
                                         Case{SDLK_F12, SDL_SCANCODE_F12, VK_F12}, Case{SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
                                         Case{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
                                         Case{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE}, Case{SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB},
                                         Case{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK},
                                         Case{SDLK_DELETE, SDL_SCANCODE_DELETE, VK_DELETE}, Case{SDLK_HOME, SDL_SCANCODE_HOME, VK_HOME},
                                         Case{SDLK_END, SDL_SCANCODE_END, VK_END}, Case{SDLK_SPACE, SDL_SCANCODE_SPACE, VK_SPACE},
                                         Case{SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT}, Case{SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, VK_SHIFT},
                                         Case{SDLK_LCTRL, SDL_SCANCODE_LCTRL, VK_CONTROL}, Case{SDLK_RALT, SDL_SCANCODE_RALT, VK_MENU},
                                         Case{SDLK_LALT, SDL_SCANCODE_LALT, VK_MENU}, Case{SDLK_COMMA, SDL_SCANCODE_COMMA, 0xBC},
                                         Case{SDLK_PERIOD, SDL_SCANCODE_PERIOD, 0xBE}, Case{SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
                                         Case{SDLK_SLASH, SDL_SCANCODE_SLASH, 0xBF}, Case{SDLK_KP_0, SDL_SCANCODE_KP_0, 0x60},
                                         Case{SDLK_KP_9, SDL_SCANCODE_KP_9, 0x69},
                                         // A Cyrillic layout's letter and a French layout's digit row keep their places.
                                         Case{0x0444, SDL_SCANCODE_A, 'A'}, Case{SDLK_AMPERSAND, SDL_SCANCODE_1, '1'},
                                         Case{SDLK_AUDIOMUTE, SDL_SCANCODE_AUDIOMUTE, 0}));

TEST(ControlCharacterTest, KeysWithoutTextMakeTheirControlCharacter)
{
    EXPECT_EQ(ControlCharacterOf(VK_RETURN), 0x0D);
    EXPECT_EQ(ControlCharacterOf(VK_BACK), 0x08);
    EXPECT_EQ(ControlCharacterOf(VK_TAB), 0x09);
    EXPECT_EQ(ControlCharacterOf(VK_ESCAPE), 0x1B);
    EXPECT_EQ(ControlCharacterOf(VK_LEFT), 0);
    EXPECT_EQ(ControlCharacterOf('A'), 0);
}

TEST(TypesTextTest, AltAndCtrlChordsAreCommandsButAltGrTypes)
{
    EXPECT_TRUE(TypesText(KMOD_NONE));
    EXPECT_TRUE(TypesText(KMOD_LSHIFT | KMOD_CAPS));
    EXPECT_FALSE(TypesText(KMOD_LALT));
    EXPECT_FALSE(TypesText(KMOD_LCTRL));
    EXPECT_TRUE(TypesText(KMOD_RALT));
    EXPECT_TRUE(TypesText(KMOD_LCTRL | KMOD_RALT));  // AltGr as some desktops report it
    EXPECT_TRUE(TypesText(KMOD_MODE));
}

}  // namespace
