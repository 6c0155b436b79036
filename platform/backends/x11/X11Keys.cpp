// Translation of X11 key symbols to the platform's virtual-key codes.
#include "platform/backends/x11/X11Keys.h"

#include "platform/Messages.h"

#include <X11/X.h>
#include <X11/keysym.h>

namespace {

struct KeyPair {
    KeySym key;
    UINT virtualKey;
};

constexpr KeyPair NAMED_KEYS[] = {
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_ISO_Level3_Shift, VK_MENU},
    {XK_Pause, VK_PAUSE},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_End, VK_END},
    {XK_Home, VK_HOME},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Insert, VK_INSERT},
    {XK_Delete, VK_DELETE},
    // The keypad's keys are its digits whatever Num Lock says, as SDL has them.
    {XK_KP_Insert, VK_NUMPAD0},
    {XK_KP_End, VK_NUMPAD0 + 1},
    {XK_KP_Down, VK_NUMPAD0 + 2},
    {XK_KP_Next, VK_NUMPAD0 + 3},
    {XK_KP_Left, VK_NUMPAD0 + 4},
    {XK_KP_Begin, VK_NUMPAD0 + 5},
    {XK_KP_Right, VK_NUMPAD0 + 6},
    {XK_KP_Home, VK_NUMPAD0 + 7},
    {XK_KP_Up, VK_NUMPAD0 + 8},
    {XK_KP_Prior, VK_NUMPAD0 + 9},
    {XK_KP_Delete, VK_DECIMAL},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_Scroll_Lock, VK_SCROLL},
    {XK_semicolon, VK_OEM_1},
    {XK_equal, VK_OEM_PLUS},
    {XK_plus, VK_OEM_PLUS},
    {XK_comma, VK_OEM_COMMA},
    {XK_minus, VK_OEM_MINUS},
    {XK_period, VK_OEM_PERIOD},
    {XK_slash, VK_OEM_2},
    {XK_grave, VK_OEM_3},
    {XK_bracketleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5},
    {XK_bracketright, VK_OEM_6},
    {XK_apostrophe, VK_OEM_7},
};

// evdev's codes of the letter keys, in the order of the alphabet.
constexpr unsigned LETTER_CODES[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                       49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr unsigned EVDEV_OFFSET = 8;  // X's keycode of an evdev code
constexpr unsigned CODE_1 = 2, CODE_0 = 11, CODE_102ND = 86;

}  // namespace

UINT VirtualKeyFromX11(unsigned long key, unsigned keycode)
{
    if (key >= XK_a && key <= XK_z) {
        return static_cast<UINT>('A' + (key - XK_a));
    }
    if (key >= XK_A && key <= XK_Z) {
        return static_cast<UINT>(key);
    }
    if (key >= XK_0 && key <= XK_9) {
        return static_cast<UINT>(key);
    }
    if (key >= XK_F1 && key <= XK_F12) {
        return VK_F1 + static_cast<UINT>(key - XK_F1);
    }
    if (key >= XK_KP_0 && key <= XK_KP_9) {
        return VK_NUMPAD0 + static_cast<UINT>(key - XK_KP_0);
    }
    for (const KeyPair& pair : NAMED_KEYS) {
        if (pair.key == key) {
            return pair.virtualKey;
        }
    }
    // Layouts whose letters are not Latin (or give accented letters their own
    // keys) still have the keys where A..Z and 0..9 sit.
    if (keycode >= EVDEV_OFFSET) {
        const unsigned code = keycode - EVDEV_OFFSET;
        for (unsigned i = 0; i < 26; ++i) {
            if (LETTER_CODES[i] == code) return 'A' + i;
        }
        if (code >= CODE_1 && code < CODE_0) return '1' + (code - CODE_1);
        if (code == CODE_0) return '0';
        if (code == CODE_102ND) return VK_OEM_102;
    }
    return 0;
}

WORD ControlCharacterOfKey(UINT virtualKey)
{
    switch (virtualKey) {
    case VK_RETURN:
        return 0x0D;
    case VK_BACK:
        return 0x08;
    case VK_TAB:
        return 0x09;
    case VK_ESCAPE:
        return 0x1B;
    default:
        return 0;
    }
}

bool X11TypesText(const X11Modifiers& modifiers)
{
    if (modifiers.leftAlt) {
        return false;
    }
    // Some desktops report AltGr as Ctrl+Alt; that still types.
    if (modifiers.control && !modifiers.altGr) {
        return false;
    }
    return true;
}
