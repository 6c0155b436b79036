// X11's keys in the platform's terms: virtual-key codes from key symbols, and
// which modifier chords type text. The same rules as the SDL backend's keys.
#pragma once

#include "platform/Types.h"

// The virtual-key code of a key: its symbol on the layout's first level
// (levelOne), else its place on the keyboard (keycode, an evdev code plus 8)
// for letters, digits and the key left of Z; 0 for keys the platform has no
// code for.
// (A KeySym is an unsigned long; this header spares its includers X's macros.)
UINT VirtualKeyFromX11(unsigned long levelOne, unsigned keycode);
// The character a key makes by itself that the text leaves out (control
// characters): Enter, Backspace, Tab, Esc; 0 for none.
WORD ControlCharacterOfKey(UINT virtualKey);
// The modifiers a key event was typed with, as the text rules need them.
struct X11Modifiers {
    bool leftAlt = false;  // Alt_L held (a command chord)
    bool alt = false;      // either Alt held (Alt+Enter)
    bool control = false;
    bool altGr = false;  // Alt_R, ISO_Level3_Shift or Mode_switch held: still types
};
// Whether text typed with these modifiers is a character for the program:
// Alt and Ctrl chords are commands, AltGr (right Alt) still types.
bool X11TypesText(const X11Modifiers& modifiers);
