// The platform's text is Windows-1252 bytes: their Unicode characters for the
// font's glyphs, and the desktop's UTF-8 for typed text and window titles.
// The five bytes the code page leaves undefined (81 8D 8F 90 9D) have no
// character: no glyph of their own, left out of UTF-8, never typed.
#pragma once

#include "platform/Types.h"

#include <string>
#include <string_view>
#include <vector>

// A typed character that Windows-1252 has no code for (in key events): no text
// can keep it, and an edit field says so with a beep.
constexpr WORD NO_CP1252_CHARACTER = 0xFFFD;

// The Unicode character of a byte, 0 for the five undefined bytes.
char32_t Cp1252ToUnicode(unsigned char byte);
// The characters of utf8 as the platform's key events carry them: Windows-1252
// codes, and NO_CP1252_CHARACTER for each character that has none; C1
// controls and malformed sequences are left out.
std::vector<WORD> Utf8ToCharacters(std::string_view utf8);
// The Windows-1252 bytes of utf8; characters that have no Windows-1252 byte,
// C1 controls and malformed sequences are left out.
std::string Utf8ToCp1252(std::string_view utf8);
// The UTF-8 form of Windows-1252 text; the five unassigned bytes are left out.
std::string Cp1252ToUtf8(std::string_view cp1252);
