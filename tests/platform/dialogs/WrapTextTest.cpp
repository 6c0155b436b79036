// Word-wrapping of static texts: blanks kept inside lines, dropped at breaks,
// long words broken, explicit line ends.
#include "platform/dialogs/WrapText.h"

#include <gtest/gtest.h>

namespace {

// The expected lines are compared exactly, so blanks kept at the end of a line have to be written
// out.
struct WrapCase {
    const char* name;
    const char* text;
    int width;  // in characters: every character is one unit wide here
    std::vector<std::string> lines;
};

class WrapTextTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextTest, WrapsAtBlanks)
{
    const WrapCase& c = GetParam();
    auto measure = [](const std::string& s) { return static_cast<int>(s.size()); };
    EXPECT_EQ(dialogs::WrapText(c.text, c.width, measure), c.lines);
}

// A run of blanks at a break stays if it still fits on the line and goes otherwise. In "ab  cdef"
// at width 5 the two blanks bring the line to 4, so they stay and only the word moves on; in "abc
// def" the six would bring it to 9, so they go. A word wider than the field starts on a new line
// and is cut there: "cdefgh" at width 4 gives "cdef" and "gh". Two line ends in a row give an
// empty line, but an empty text gives no lines.
INSTANTIATE_TEST_SUITE_P(Cases, WrapTextTest,
                         ::testing::Values(WrapCase{"Words", "aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
                                           WrapCase{"BlankRunsStayInsideALine", "a   b", 10, {"a   b"}},
                                           WrapCase{"LeadingBlanksStay", "   abc def", 6, {"   abc", "def"}},
                                           WrapCase{"TheRunAtABreakGoes", "abc      def", 5, {"abc", "def"}},
                                           WrapCase{"BlanksBeforeAWordThatMovesOn", "ab  cdef", 5, {"ab  ", "cdef"}},
                                           WrapCase{"TrailingBlanksThatFit", "abc  ", 10, {"abc  "}},
                                           WrapCase{"LongWordIsBroken", "abcdefgh", 3, {"abc", "def", "gh"}},
                                           WrapCase{"LongWordAfterAShortOne", "ab cdefgh", 4, {"ab ", "cdef", "gh"}},
                                           WrapCase{"LineEnds", "ab\ncd\r\nef", 10, {"ab", "cd", "ef"}},
                                           WrapCase{"EmptyLine", "ab\n\ncd", 10, {"ab", "", "cd"}}, WrapCase{"Empty", "", 10, {}},
                                           WrapCase{"ExactFit", "abc def", 7, {"abc def"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
