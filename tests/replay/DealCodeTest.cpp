// Deal codes: every deal has one, read back whatever the case and spacing;
// what is not a code says so; the day's deal follows from the UTC date.
#include "replay/DealCode.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Runs through all 65536 seeds. The counter is an int because a 16-bit one would wrap and never
// reach the limit; the cast of seed + 1 wraps on purpose, so the last seed is compared with seed
// 0. Neighbouring codes must differ in at least two of their four places.
TEST(DealCode, EveryDealHasItsOwnCodeAndReadsBack)
{
    std::set<std::string> codes;
    for (int seed = 0; seed < 65536; ++seed) {
        const std::string code = DealCodeOf(static_cast<std::uint16_t>(seed));
        ASSERT_EQ(code.size(), 4u);
        std::uint16_t back = 0;
        std::string reason;
        ASSERT_TRUE(ParseDealCode(code, back, reason)) << code << ": " << reason;
        ASSERT_EQ(back, seed) << code;
        codes.insert(code);
        // The clock's neighbouring seconds give codes unlike each other.
        const std::string next = DealCodeOf(static_cast<std::uint16_t>(seed + 1));
        int same = 0;
        for (int i = 0; i < 4; ++i) same += code[i] == next[i];
        ASSERT_LE(same, 2) << code << " " << next;
    }
    EXPECT_EQ(codes.size(), 65536u);
}

TEST(DealCode, TypedFormsReadAsTheCode)
{
    const std::string code = DealCodeOf(4321);
    std::uint16_t seed = 0;
    std::string reason;
    std::string lower = code;
    // tolower needs a value in the range of unsigned char; a negative char would be undefined
    // behaviour.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& typed :
         {lower, " " + code + " ", code.substr(0, 2) + "-" + code.substr(2), code.substr(0, 2) + " " + code.substr(2)}) {
        // Reset, so that a success in the previous round cannot stand in for this one.
        seed = 0;
        EXPECT_TRUE(ParseDealCode(typed, seed, reason)) << typed;
        EXPECT_EQ(seed, 4321) << typed;
    }
}

// Covers wrong lengths, the characters 0, O and 1, punctuation and bytes outside ASCII. A refusal
// must leave the caller's seed alone.
TEST(DealCode, TextThatIsNoCodeSaysSo)
{
    for (const char* text : {"", "K7Q", "K7QFX", "K0QF", "KOQF", "K1QF", "K7QF!", "\xe9\xe9\xe9\xe9"}) {
        std::uint16_t seed = 7;
        std::string reason;
        EXPECT_FALSE(ParseDealCode(text, seed, reason)) << text;
        EXPECT_NE(reason.find("not a deal code"), std::string::npos) << reason;
        EXPECT_EQ(seed, 7) << "untouched";
    }
}

struct DateCase {
    std::int64_t seconds;
    std::uint32_t date;
};

// Checks both sides of midnight and the leap rules: 2000 has a 29 February because 400 divides it,
// 2100 has none.
TEST(DailyDeal, TheUtcDateOfASecond)
{
    for (const DateCase& c : {DateCase{0, 19700101},
                              DateCase{86399, 19700101},
                              DateCase{86400, 19700102},
                              DateCase{951868800, 20000301},
                              DateCase{951868799, 20000229},
                              DateCase{1709164800, 20240229},
                              DateCase{1798761599, 20261231},
                              DateCase{1798761600, 20270101},
                              DateCase{4102444800, 21000101}}) {
        EXPECT_EQ(UtcDateOf(c.seconds), c.date) << c.seconds;
    }
    EXPECT_TRUE(IsUtcDate(20240229));
    for (std::uint32_t no : {20230229u, 21000229u, 20231301u, 20230100u, 20230431u, 19691231u, 0u}) EXPECT_FALSE(IsUtcDate(no)) << no;
}

TEST(DailyDeal, EachDayHasADealOfItsOwnThatChangesAtMidnightUtc)
{
    // The written rule: seed = (days since 1970-01-01 x 40503 + 12345) mod 65536.
    EXPECT_EQ(DailySeed(19700101), 12345);
    // 20812 days x 40503 + 12345 is 842960781, which leaves 36749 modulo 65536.
    EXPECT_EQ(DailySeed(20261225), static_cast<std::uint16_t>(20812 * 40503u + 12345u));
    std::set<std::uint16_t> seeds;
    std::int64_t day = 1798156800;  // 2026-12-25 00:00 UTC
    for (int i = 0; i < 3650; ++i, day += 86400) {
        seeds.insert(DailySeed(UtcDateOf(day)));
        EXPECT_EQ(DailySeed(UtcDateOf(day + 86399)), DailySeed(UtcDateOf(day))) << "the same all day";
    }
    // 40503 is odd and so shares no factor with 65536: seeds could repeat only after 65536 days.
    EXPECT_EQ(seeds.size(), 3650u) << "no two days of ten years share a deal";
}

}  // namespace
