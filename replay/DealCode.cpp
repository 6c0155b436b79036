// Deal codes and the day's deal.
#include "replay/DealCode.h"

#include <cctype>
#include <cstring>

namespace {

// Neighbouring seeds (the clock's seconds) get codes far apart: a fixed
// bijection of the 16 bits, an odd multiplier and a rotation.
constexpr std::uint16_t SCRAMBLE_MULTIPLIER = 0x9E3B;    // odd, so invertible mod 2^16
constexpr std::uint16_t UNSCRAMBLE_MULTIPLIER = 0x8AF3;  // its inverse mod 2^16

// Needs n from 1 to 15. Turns of 7 and 9 add up to 16 bits, so the second undoes the first.
std::uint16_t Rotate(std::uint16_t v, int n)
{
    return static_cast<std::uint16_t>((v << n) | (v >> (16 - n)));
}

std::uint16_t Scramble(std::uint16_t seed)
{
    // The product is taken in 32 unsigned bits, since two 16-bit operands would be promoted to int
    // and could overflow it. Seed 1 gives 0x9E3B, which rotates to 0x1DCF.
    return Rotate(static_cast<std::uint16_t>(std::uint32_t{seed} * SCRAMBLE_MULTIPLIER), 7);
}

std::uint16_t Unscramble(std::uint16_t value)
{
    return static_cast<std::uint16_t>(std::uint32_t{Rotate(value, 9)} * UNSCRAMBLE_MULTIPLIER);
}

// Days from 1970-01-01 to y-m-d (proleptic Gregorian), after H. Hinnant's days_from_civil.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01. For 2000-03-01, era is 5 and
    // doe 0, so the result is 730485 - 719468 = 11017.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

static_assert(static_cast<std::uint16_t>(SCRAMBLE_MULTIPLIER * UNSCRAMBLE_MULTIPLIER) == 1, "the inverse multiplier");

std::string DealCodeOf(std::uint16_t seed)
{
    const std::uint16_t value = Scramble(seed);
    std::string code;
    // The highest four bits come first, as ParseDealCode shifts them back in: 0x1DCF reads "4WTY".
    for (int shift = 12; shift >= 0; shift -= 4) code += DEAL_CODE_ALPHABET[(value >> shift) & 0xF];
    return code;
}

bool ParseDealCode(const std::string& text, std::uint16_t& seed, std::string& reason)
{
    std::uint16_t value = 0;
    int count = 0;
    for (const char c : text) {
        if (c == ' ' || c == '-' || c == '\t') continue;
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // strchr would also match the alphabet's terminator, so a NUL inside text is ruled out
        // first; otherwise it would count as digit 16.
        const char* found = upper == '\0' ? nullptr : std::strchr(DEAL_CODE_ALPHABET, upper);
        if (found == nullptr) {
            reason = "\"" + text + "\" is not a deal code: a code has four of the characters " + DEAL_CODE_ALPHABET;
            return false;
        }
        // A fifth character leaves count at 5, so the length check below rejects the text; seed is
        // written only on success.
        if (++count > DEAL_CODE_LENGTH) break;
        value = static_cast<std::uint16_t>((value << 4) | static_cast<std::uint16_t>(found - DEAL_CODE_ALPHABET));
    }
    if (count != DEAL_CODE_LENGTH) {
        reason = "\"" + text + "\" is not a deal code: a code has four of the characters " + DEAL_CODE_ALPHABET;
        return false;
    }
    seed = Unscramble(value);
    return true;
}

std::uint32_t UtcDateOf(std::int64_t seconds)
{
    // H. Hinnant's civil_from_days.
    std::int64_t z = (seconds >= 0 ? seconds : seconds - 86399) / 86400 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last term keeps day 146096, the era's
    // final one, in year 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = y + (m <= 2);
    // Only years of up to four digits fit yyyymmdd; the 0 returned otherwise is a value IsUtcDate
    // refuses.
    if (year < 0 || year > 9999) return 0;
    return static_cast<std::uint32_t>(year * 10000 + m * 100 + d);
}

bool IsUtcDate(std::uint32_t yyyymmdd)
{
    const std::uint32_t y = yyyymmdd / 10000, m = yyyymmdd / 100 % 100, d = yyyymmdd % 100;
    if (y < 1970 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    static constexpr unsigned DAYS[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d > DAYS[m - 1]) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The table allows 29 days in February, so common years are sorted out here: 21000229 fails
    // because 2100 divides by 100 but not by 400.
    return !(m == 2 && d == 29 && !leap);
}

std::uint16_t DailySeed(std::uint32_t yyyymmdd)
{
    // The day's number from 1970-01-01, through a bijection of 16 bits, so
    // that no two days within 179 years share a deal.
    const std::int64_t days = DaysFromCivil(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
    // The odd multiplier keeps the mapping one-to-one mod 2^16: day 0 gives 12345, day 1 gives
    // 52848, day 2 wraps to 27815.
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>(days) * 40503u + 12345u);
}
