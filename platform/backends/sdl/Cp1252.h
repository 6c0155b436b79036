// Between the desktop's UTF-8 and the platform's Windows-1252: typed text comes
// in as UTF-8, window titles go out as UTF-8.
#pragma once

#include <string>
#include <string_view>

// The Windows-1252 bytes of utf8; characters that have no Windows-1252 byte,
// C1 controls and malformed sequences are left out.
std::string Utf8ToCp1252(std::string_view utf8);
// The UTF-8 form of Windows-1252 text; the five unassigned bytes are left out.
std::string Cp1252ToUtf8(std::string_view cp1252);
