// Windows-1252 bytes as Unicode characters, typed UTF-8 as bytes (what has no
// byte there is dropped) and titles as UTF-8; the undefined bytes have no character.
#include "platform/encoding/Cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr unsigned char UNDEFINED[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

TEST(Cp1252ToUnicodeTest, MapsTheHighTableAndLeavesTheRestAsLatin1)
{
    struct Mapping {
        unsigned char byte;
        char32_t unicode;
    };
    for (Mapping m : {Mapping{0x00, 0x00},
                      Mapping{0x41, 0x41},
                      Mapping{0x7F, 0x7F},
                      Mapping{0x80, 0x20AC},
                      Mapping{0x92, 0x2019},
                      Mapping{0x96, 0x2013},
                      Mapping{0x9F, 0x0178},
                      Mapping{0xA0, 0xA0},
                      Mapping{0xE9, 0xE9},
                      Mapping{0xFF, 0xFF}}) {
        EXPECT_EQ(Cp1252ToUnicode(m.byte), m.unicode) << int(m.byte);
    }
}

// One rule for the five undefined bytes wherever text crosses an encoding: no
// character for the font, nothing in a title, and typing their C1 code points
// does not make them.
TEST(Cp1252UndefinedBytesTest, HaveNoCharacterAnywhere)
{
    for (unsigned char byte : UNDEFINED) {
        EXPECT_EQ(Cp1252ToUnicode(byte), 0u) << int(byte);
        EXPECT_EQ(Cp1252ToUtf8(std::string("a") + static_cast<char>(byte) + "z"), "az") << int(byte);
        const std::string c1{static_cast<char>(0xC2), static_cast<char>(byte)};  // U+0081 and so on
        EXPECT_EQ(Utf8ToCp1252(c1), "") << int(byte);
    }
    for (int byte = 0x80; byte < 0xA0; ++byte) {
        bool undefined = std::find(std::begin(UNDEFINED), std::end(UNDEFINED), byte) != std::end(UNDEFINED);
        EXPECT_EQ(Cp1252ToUnicode(static_cast<unsigned char>(byte)) == 0, undefined) << byte;
    }
}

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
                         testing::Values(Case{"Ascii", "Ab1 ~", "Ab1 ~"},
                                         Case{"Latin1", "\xC3\xA9\xC3\xBF\xC2\xA0", "\xE9\xFF\xA0"},                         // é ÿ nbsp
                                         Case{"HighTable", "\xE2\x82\xAC\xC5\xA0\xE2\x84\xA2\xC5\xB8", "\x80\x8A\x99\x9F"},  // € Š ™ Ÿ
                                         Case{"OutsideDropped",
                                              "a\xE2\x98\x83"
                                              "b\xF0\x9F\x98\x80"
                                              "c",
                                              "abc"},                                        // ☃ and an emoji
                                         Case{"C1ControlsDropped", "\xC2\x81\xC2\x9D", ""},  // U+0081, U+009D have no byte
                                         Case{"MalformedDropped",
                                              "a\x80\xC3"
                                              "b\xE2\x82",
                                              "ab"},  // stray continuation, cut-short sequences
                                         Case{"OverlongDropped",
                                              "\xC0\xAF\xE0\x80\xAF"
                                              "x",
                                              "x"}),  // overlong '/'
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// As key events carry them: a typed character with no byte is not dropped
// but marked, so that an edit field can refuse it aloud; controls and
// malformed bytes are still no characters at all.
TEST(Utf8ToCharactersTest, MarksWhatHasNoByte)
{
    const std::vector<WORD> expected{'a', NO_CP1252_CHARACTER, 0x80, NO_CP1252_CHARACTER, 'b'};
    EXPECT_EQ(Utf8ToCharacters("a\xC5\x82\xE2\x82\xAC\xF0\x9F\x98\x80"
                               "b"),
              expected);  // a ł € emoji b
    EXPECT_EQ(Utf8ToCharacters("\xC2\x81\xC2\x9D"
                               "\x80\xC0\xAF"),
              std::vector<WORD>{});  // C1 controls, malformed, overlong
}

TEST(Cp1252ToUtf8Test, RoundTripsEveryAssignedByte)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte) {
        if (std::find(std::begin(UNDEFINED), std::end(UNDEFINED), byte) == std::end(UNDEFINED)) {
            all += static_cast<char>(byte);
        }
    }
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Cp1252ToUtf8("D\xE9j\xE0 \x80"), "D\xC3\xA9j\xC3\xA0 \xE2\x82\xAC");
    EXPECT_EQ(Cp1252ToUtf8("a\x81z"), "az");
}

}  // namespace
