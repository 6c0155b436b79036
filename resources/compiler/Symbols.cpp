// The platform's names are taken from its own headers, so the script and the
// program can never disagree about a style bit.
#include "resources/compiler/Symbols.h"

#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/Window.h"

#include <cctype>
#include <fstream>

// Holds one table from name to number and answers lookups in it. The constructor seeds it with the
// platform's constants, and IncludeHeader adds to the same table, so a header has to be read
// before its names can be found. Each header line is trimmed and split at '=' and ';', then stored
// only if IsName accepts the name and ParseNumber the value; other lines are passed over silently.
Symbols::Symbols()
{
    values = {
        {"WS_OVERLAPPED", WS_OVERLAPPED},
        {"WS_POPUP", WS_POPUP},
        {"WS_CHILD", WS_CHILD},
        {"WS_VISIBLE", WS_VISIBLE},
        {"WS_DISABLED", WS_DISABLED},
        {"WS_CAPTION", WS_CAPTION},
        {"WS_BORDER", WS_BORDER},
        {"WS_SYSMENU", WS_SYSMENU},
        {"WS_GROUP", WS_GROUP},
        {"WS_TABSTOP", WS_TABSTOP},
        {"DS_SETFONT", DS_SETFONT},
        {"DS_MODALFRAME", DS_MODALFRAME},
        {"BS_PUSHBUTTON", BS_PUSHBUTTON},
        {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
        {"ES_LEFT", ES_LEFT},
        {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
        {"SS_LEFT", SS_LEFT},
        {"SS_CENTER", SS_CENTER},
        {"IDOK", IDOK},
        {"IDCANCEL", IDCANCEL},
    };
}

std::optional<long long> Symbols::Find(const std::string& name) const
{
    auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    // A name whose value is 0 still comes back as a filled optional, distinct from an unknown
    // name.
    return found->second;
}

namespace {

std::string Trim(const std::string& text)
{
    std::size_t first = text.find_first_not_of(" \t\r");
    std::size_t last = text.find_last_not_of(" \t\r");
    // Blank text has no first character to keep, so npos must be tested before substr would throw
    // on it.
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

bool IsName(const std::string& text)
{
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// The value of "[-]digits[u]" or "[-]0xhex[u]", if that is what text is.
std::optional<long long> ParseNumber(std::string text)
{
    bool negative = !text.empty() && text[0] == '-';
    // Trimming again lets "- 5" read as -5.
    if (negative) text = Trim(text.substr(1));
    if (!text.empty() && (text.back() == 'u' || text.back() == 'U')) text.pop_back();
    // A bare "0x" is too short for hex, stays decimal and fails on its 'x'.
    int base = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') ? 16 : 10;
    std::string digits = base == 16 ? text.substr(2) : text;
    // Ten digits at most, even in hex, fit a long long, so stoll below cannot overflow and throw.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    for (char c : digits)
        if (!(base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c)))) return std::nullopt;
    long long value = std::stoll(digits, nullptr, base);
    return negative ? -value : value;
}

}  // namespace

bool Symbols::IncludeHeader(const std::string& path)
{
    std::ifstream in(path);
    if (!in) return false;
    // Lines of the form "constexpr TYPE NAME = NUMBER;", a comment allowed after.
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        std::size_t equals = line.find('='), semicolon = line.find(';');
        if (line.rfind("constexpr ", 0) != 0 || equals == std::string::npos || semicolon == std::string::npos || semicolon < equals)
            continue;
        std::string left = Trim(line.substr(0, equals));
        // The name is the last word before '=': "constexpr int ID = 0x10;" gives "ID" and 16.
        std::size_t space = left.find_last_of(" \t");
        std::string name = left.substr(space + 1);
        std::optional<long long> value = ParseNumber(Trim(line.substr(equals + 1, semicolon - equals - 1)));
        // Assignment replaces an existing entry, so a later header wins, even over a platform
        // name.
        if (IsName(name) && value) values[name] = *value;
    }
    return true;
}
