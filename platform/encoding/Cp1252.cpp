// Windows-1252 to Unicode and UTF-8 and back. Bytes 0x00-0x7F and 0xA0-0xFF
// are the same code points in both; only 0x80-0x9F needs the table.
#include "platform/encoding/Cp1252.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

// Code points of bytes 0x80-0x9F; 0 where Windows-1252 assigns none.
// Kept as written: eight bytes a row.
// clang-format off
constexpr std::array<char32_t, 32> HIGH_CONTROLS = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
// clang-format on

// The Windows-1252 byte of a code point, or -1.
int ByteOf(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<int>(codePoint);
    }
    for (std::size_t i = 0; i < HIGH_CONTROLS.size(); ++i) {
        if (HIGH_CONTROLS[i] != 0 && HIGH_CONTROLS[i] == codePoint) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) return HIGH_CONTROLS[byte - 0x80];
    return byte;
}

std::vector<WORD> Utf8ToCharacters(std::string_view utf8)
{
    std::vector<WORD> out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        int length = 0;
        char32_t codePoint = 0;
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            ++i;  // a stray continuation byte or an invalid lead
            continue;
        }
        int taken = 1;
        while (taken < length && i + taken < utf8.size() && (static_cast<std::uint8_t>(utf8[i + taken]) & 0xC0) == 0x80) {
            codePoint = (codePoint << 6) | (static_cast<std::uint8_t>(utf8[i + taken]) & 0x3F);
            ++taken;
        }
        i += taken;
        if (taken < length) {
            continue;  // cut short
        }
        // Overlong forms would let a disguised control through.
        static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < SMALLEST[length]) {
            continue;
        }
        const int byte = ByteOf(codePoint);
        if (byte >= 0) {
            out.push_back(static_cast<WORD>(byte));
        } else if (codePoint >= 0xA0) {
            out.push_back(NO_CP1252_CHARACTER);  // typed, but no byte can keep it
        }
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    for (const WORD character : Utf8ToCharacters(utf8)) {
        if (character != NO_CP1252_CHARACTER) {
            out += static_cast<char>(character);
        }
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view cp1252)
{
    std::string out;
    for (char ch : cp1252) {
        const auto byte = static_cast<std::uint8_t>(ch);
        if (const char32_t c = Cp1252ToUnicode(byte); c != 0 || byte == 0) {
            AppendUtf8(out, c);
        }
    }
    return out;
}
