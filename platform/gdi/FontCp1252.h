// Text bytes are Windows-1252: the Unicode character of each byte, for glyph lookup.
#pragma once

char32_t Cp1252ToUnicode(unsigned char byte);
