// The score server's JSON read strictly: every kind of value and escape, the
// texts that are not JSON (each refused whole), and nesting kept shallow.
#include "sharing/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Kind = JsonValue::Kind;

TEST(JsonTest, ReadsEveryKindOfValue)
{
    JsonValue value;
    ASSERT_TRUE(ParseJson(" {\"a\" : [1, 2.5, -0, 1e3, true, false, null, \"x\", {}, []],\n\"b\":-7}\t", value));
    ASSERT_EQ(value.kind, Kind::Object);
    const JsonValue* a = JsonMember(value, "a");
    ASSERT_NE(a, nullptr);
    const Kind kinds[] = {Kind::Integer,
                          Kind::Real,
                          Kind::Integer,
                          Kind::Real,
                          Kind::Boolean,
                          Kind::Boolean,
                          Kind::Null,
                          Kind::String,
                          Kind::Object,
                          Kind::Array};
    ASSERT_EQ(a->items.size(), std::size(kinds));
    for (std::size_t k = 0; k < std::size(kinds); ++k) EXPECT_EQ(a->items[k].kind, kinds[k]) << "item " << k;
    EXPECT_EQ(a->items[0].integer, 1);
    EXPECT_TRUE(a->items[4].boolean);
    EXPECT_FALSE(a->items[5].boolean);
    EXPECT_EQ(a->items[7].text, "x");
    ASSERT_NE(JsonInteger(value, "b"), nullptr);
    EXPECT_EQ(*JsonInteger(value, "b"), -7);
    // The helpers answer only for a member of their kind.
    EXPECT_EQ(JsonString(value, "b"), nullptr);
    EXPECT_EQ(JsonInteger(value, "missing"), nullptr);
    EXPECT_EQ(JsonMember(*a, "a"), nullptr);  // an array has no members

    // A key named twice: the last counts. An integer too large is a number all the same.
    ASSERT_TRUE(
        ParseJson("{\"k\":1,\"k\":2,\"most\":9223372036854775807,\"big\":9223372036854775808,"
                  "\"least\":-9223372036854775808,\"small\":-9223372036854775809,\"huge\":123456789012345678901234}",
                  value));
    EXPECT_EQ(*JsonInteger(value, "k"), 2);
    EXPECT_EQ(*JsonInteger(value, "most"), INT64_MAX);
    EXPECT_EQ(*JsonInteger(value, "least"), INT64_MIN);
    for (const char* key : {"big", "small", "huge"}) {
        EXPECT_EQ(JsonInteger(value, key), nullptr) << key;
        EXPECT_EQ(JsonMember(value, key)->kind, Kind::Real) << key;
    }
}

TEST(JsonTest, DecodesEscapesAndKeepsUtf8)
{
    const struct {
        const char* json;
        std::string text;
    } cases[] = {
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("\u0041\u00e9\u20ac")", "A\xC3\xA9\xE2\x82\xAC"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},  // a pair of surrogates: one character
        {"\"Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x98\x80\"", "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {R"("")", ""},
    };
    for (const auto& c : cases) {
        JsonValue value;
        ASSERT_TRUE(ParseJson(c.json, value)) << c.json;
        EXPECT_EQ(value.kind, Kind::String) << c.json;
        EXPECT_EQ(value.text, c.text) << c.json;
    }
}

TEST(JsonTest, RefusesWhatIsNotJson)
{
    const std::string cases[] = {
        "",
        " ",
        "[1,]",
        "{\"a\":1,}",
        "[1 2]",
        "{\"a\" 1}",
        "{1:2}",
        "{\"a\":}",
        "[",
        "]",
        "[1] x",
        "1 2",
        std::string("1\0", 2),  // a byte after the value
        "01",
        "1.",
        ".5",
        "-",
        "1e",
        "1e+",
        "+1",
        "0x10",
        "NaN",
        "Infinity",
        "tru",
        "nul",
        "True",
        "'a'",
        "\"abc",  // never closed
        "\"a\x01z\"",
        "\"tab\there\"",  // a control character unescaped
        R"("\x")",
        R"("\u12")",
        R"("\u12G4")",
        R"("\ud800")",
        R"("\udc00")",
        R"("\ud800\u0041")",
        R"("\ud800x")",  // a surrogate alone
        "\"\xC3\"",
        "\"\xC3(\"",
        "\"\x80\"",  // a sequence cut short, a continuation alone
        "\"\xC0\xAF\"",
        "\"\xE0\x80\xAF\"",  // overlong forms
        "\"\xED\xA0\x80\"",  // a surrogate in UTF-8
        "\"\xF4\x90\x80\x80\"",
        "\"\xFF\"",  // past U+10FFFF
    };
    for (const std::string& text : cases) {
        JsonValue value;
        EXPECT_FALSE(ParseJson(text, value)) << testing::PrintToString(text);
    }
}

TEST(JsonTest, NestingDeeperThanSixtyFourLevelsIsRefused)
{
    JsonValue value;
    EXPECT_TRUE(ParseJson(std::string(64, '[') + std::string(64, ']'), value));
    EXPECT_FALSE(ParseJson(std::string(65, '[') + std::string(65, ']'), value));
    // A hostile answer a million levels deep is refused, not a stack overflow.
    EXPECT_FALSE(ParseJson(std::string(1'000'000, '['), value));
}

}  // namespace
