// Deal codes: the four characters that name each of the 65,536 deals, and the
// day's deal, which follows from the UTC date alone.
#pragma once

#include <cstdint>
#include <string>

constexpr int DEAL_CODE_LENGTH = 4;
// The code's sixteen characters: no two that look alike (0 O, 1 I L, 2 Z, 5 S,
// 8 B) and few letters whose names rhyme.
constexpr const char* DEAL_CODE_ALPHABET = "34679FHJKMQRTWXY";

// The code of the deal seed gives, e.g. "K7QF".
std::string DealCodeOf(std::uint16_t seed);
// Reads a code typed by a player: case and blanks or dashes around and between
// the characters do not matter. False, with reason set, for text that is no code.
bool ParseDealCode(const std::string& text, std::uint16_t& seed, std::string& reason);

// yyyymmdd of the UTC date holding calendar second seconds (from 1970-01-01).
std::uint32_t UtcDateOf(std::int64_t seconds);
// Whether yyyymmdd is a date of the Gregorian calendar from 1970 to 9999.
bool IsUtcDate(std::uint32_t yyyymmdd);
// The seed of the day's deal of date yyyymmdd (see docs/replay-format.md).
std::uint16_t DailySeed(std::uint32_t yyyymmdd);
