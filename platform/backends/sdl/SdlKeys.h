// SDL's keys in the platform's terms: virtual-key codes and the characters
// that keys without text (Enter, Backspace, Tab, Esc) make.
#pragma once

#include "platform/Types.h"

#include <SDL.h>

// The virtual-key code of a key, 0 for keys the platform has no code for.
// Letters and digits fall back to the key's place on the keyboard when the
// layout gives them a code outside ASCII.
UINT VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode);
// The character a key makes by itself that SDL sends no text for, 0 for none.
WORD ControlCharacterOf(UINT virtualKey);
// Whether text typed with these modifiers is a character for the program:
// Alt and Ctrl chords are commands, AltGr (right Alt) still types.
bool TypesText(Uint16 modifiers);
