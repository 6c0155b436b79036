// Name checks on the code page's own table (platform/encoding).
#include "server/PlayerName.h"

#include "platform/encoding/Cp1252.h"

namespace server {

// Tests the length first, then each byte, and returns the first problem found as a sentence.
// NameToUtf8 only converts and repeats none of these checks.
std::optional<std::string> NameProblem(std::string_view cp1252)
{
    if (cp1252.empty()) return "the name is empty";
    if (cp1252.size() > 9) return "the name is longer than 9 characters";
    bool onlyBlanks = true;
    for (char c : cp1252) {
        // Where char is signed, 0xe9 would be negative and pass for a control character.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return "the name holds a control character";
        if (Cp1252ToUnicode(byte) == 0) return "the name holds a byte that is no Windows-1252 character";
        // 0xa0 is the no-break space.
        if (byte != ' ' && byte != 0xa0) onlyBlanks = false;
    }
    if (onlyBlanks) return "the name is only blanks";
    return std::nullopt;
}

std::string NameToUtf8(std::string_view cp1252)
{
    return Cp1252ToUtf8(cp1252);
}

}  // namespace server
