// The input method's own compose table: every accented letter of Latin-1 can
// be typed, by dead key where keyboards have one, and each line is one a
// Compose file parser takes.
#include "platform/backends/sdl/SdlCompose.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// The Latin-1 byte of a one-character UTF-8 string; -1 otherwise.
int Latin1Of(const std::string& utf8)
{
    if (utf8.size() == 1 && static_cast<unsigned char>(utf8[0]) < 0x80) return static_cast<unsigned char>(utf8[0]);
    if (utf8.size() == 2 && (static_cast<unsigned char>(utf8[0]) & 0xE0) == 0xC0) {
        return ((static_cast<unsigned char>(utf8[0]) & 0x1F) << 6) | (static_cast<unsigned char>(utf8[1]) & 0x3F);
    }
    return -1;
}

TEST(SdlCompose, EveryAccentedLetterCanBeTyped)
{
    const std::regex line(R"re(^((?:<[A-Za-z_]+> )+): "((?:\\.|[^"\\])+)"$)re");
    std::map<std::string, int> results;  // key sequence -> Latin-1 byte
    std::set<int> reachable;
    std::istringstream table(LatinComposeTable());
    std::string text;
    while (std::getline(table, text)) {
        if (text.empty() || text[0] == '#') continue;
        std::smatch match;
        ASSERT_TRUE(std::regex_match(text, match, line)) << text;
        std::string result = match[2];
        if (result.size() == 2 && result[0] == '\\') result.erase(0, 1);
        const int byte = Latin1Of(result);
        ASSERT_GE(byte, 0x20) << text;
        EXPECT_TRUE(results.emplace(match[1], byte).second) << "twice: " << text;
        reachable.insert(byte);
    }
    for (int byte = 0xC0; byte <= 0xFF; ++byte) EXPECT_EQ(reachable.count(byte), 1u) << std::hex << byte;
    struct Case {
        const char* keys;
        int byte;
    };
    for (Case c : {Case{"<dead_acute> <e> ", 0xE9},
                   Case{"<dead_diaeresis> <u> ", 0xFC},
                   Case{"<dead_grave> <A> ", 0xC0},
                   Case{"<dead_tilde> <n> ", 0xF1},
                   Case{"<dead_cedilla> <c> ", 0xE7},
                   Case{"<dead_circumflex> <space> ", '^'},
                   Case{"<Multi_key> <apostrophe> <e> ", 0xE9},
                   Case{"<Multi_key> <s> <s> ", 0xDF}}) {
        auto found = results.find(c.keys);
        ASSERT_NE(found, results.end()) << c.keys;
        EXPECT_EQ(found->second, c.byte) << c.keys;
    }
}

}  // namespace
