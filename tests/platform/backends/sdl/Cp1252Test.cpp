// Typed UTF-8 becomes Windows-1252 bytes; what has no byte there is dropped
// from text and marked in key events.
#include "platform/backends/sdl/Cp1252.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    const char* name;
    std::string utf8;
    std::string cp1252;
};

class Utf8ToCp1252Test : public testing::TestWithParam<Case> {};

TEST_P(Utf8ToCp1252Test, Converts)
{
    EXPECT_EQ(Utf8ToCp1252(GetParam().utf8), GetParam().cp1252);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8ToCp1252Test,
    testing::Values(
        Case{"Ascii", "Ab1 ~", "Ab1 ~"},
        Case{"Latin1", "\xC3\xA9\xC3\xBF\xC2\xA0", "\xE9\xFF\xA0"},                      // é ÿ nbsp
        Case{"HighTable", "\xE2\x82\xAC\xC5\xA0\xE2\x84\xA2\xC5\xB8", "\x80\x8A\x99\x9F"},  // € Š ™ Ÿ
        Case{"OutsideDropped", "a\xE2\x98\x83" "b\xF0\x9F\x98\x80" "c", "abc"},              // ☃ and an emoji
        Case{"C1ControlsDropped", "\xC2\x81\xC2\x9D", ""},      // U+0081, U+009D have no byte
        Case{"MalformedDropped", "a\x80\xC3" "b\xE2\x82", "ab"},  // stray continuation, cut-short sequences
        Case{"OverlongDropped", "\xC0\xAF\xE0\x80\xAF" "x", "x"}),  // overlong '/'
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// As key events carry them: a typed character with no byte is not dropped
// but marked, so that an edit field can refuse it aloud; controls and
// malformed bytes are still no characters at all.
TEST(Utf8ToCharactersTest, MarksWhatHasNoByte)
{
    const std::vector<WORD> expected{'a', NO_CP1252_CHARACTER, 0x80, NO_CP1252_CHARACTER, 'b'};
    EXPECT_EQ(Utf8ToCharacters("a\xC5\x82\xE2\x82\xAC\xF0\x9F\x98\x80" "b"), expected);  // a ł € emoji b
    EXPECT_EQ(Utf8ToCharacters("\xC2\x81\xC2\x9D" "\x80\xC0\xAF"), std::vector<WORD>{});  // C1 controls, malformed, overlong
}

TEST(Cp1252ToUtf8Test, RoundTripsEveryAssignedByte)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D) {
            all += static_cast<char>(byte);
        }
    }
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Cp1252ToUtf8("D\xE9j\xE0 \x80"), "D\xC3\xA9j\xC3\xA0 \xE2\x82\xAC");
    EXPECT_EQ(Cp1252ToUtf8("a\x81z"), "az");
}

}  // namespace
