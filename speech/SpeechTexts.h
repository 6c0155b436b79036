// The one table of the game's spoken texts, in short plain English. The
// operations of Speech.h fill in their numbers and names (printf formats).
#pragma once

#include "resources/ResourceIds.h"

namespace texts {

constexpr const char* RANK_NAMES[13] = {
    "Ace", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Jack", "Queen", "King"};
// In the order of the card numbers' suit groups.
constexpr const char* SUIT_NAMES[4] = {"spades", "clubs", "diamonds", "hearts"};

constexpr const char* CARD = "%s of %s";                            // rank, suit
constexpr const char* SPAWN = "%s, column %d";                      // card, column 1 to 4
constexpr const char* MOVE = "column %d";                           // column
constexpr const char* NEAR_HAND = "Column %d, one card from a %s";  // column, hand
constexpr const char* HAND = "%s, %d points";                       // hand, points
constexpr const char* LEVEL_RISE = "Level %d, %d bonus points";     // new level, bonus
constexpr const char* GAME_OVER = "Game over, score %ld";
constexpr const char* ENTERS_FAME = "It enters the Hall of Fame at place %d. Type your name and press Enter.";
constexpr const char* MISSES_FAME = "Not in the Hall of Fame";
constexpr const char* NAME_ENTERED = "%s, place %d in the Hall of Fame";  // name, place
constexpr const char* NO_NAME = "No name";
constexpr const char* STATE = "Score %ld, level %ld, time %ld minutes %ld seconds";
constexpr const char* STATE_FALLING = "Falling: %s, column %d";
constexpr const char* STATE_COLUMN = "Column %d: %s, %d cards";  // column, top card, count
constexpr const char* STATE_COLUMN_ONE = "Column %d: %s, 1 card";
constexpr const char* STATE_EMPTY = "Column %d: empty";
constexpr const char* NO_GAME = "No game running. F1 starts a game";
constexpr const char* PAUSED = "Paused";
constexpr const char* RESUMED = "Going on";
constexpr const char* STARTED = "Game started at level %ld";
constexpr const char* ABORTED = "Game aborted";
constexpr const char* OPTION_ON = "%s on";    // option
constexpr const char* OPTION_OFF = "%s off";  // option

// The options as the menu names them, by command.
struct OptionName {
    unsigned commandId;
    const char* name;
};
constexpr OptionName OPTION_NAMES[] = {
    {IDM_SOUND, "Sound"},
    {IDM_PREVIEW, "Card Preview"},
    {IDM_TOP10, "Show Top 10"},
    {IDM_PAUSE_INACTIVE, "Pause When Inactive"},
    {IDM_SPEAK, "Speak"},
    {IDM_FOUR_COLOUR, "Four-Colour Suits"},
};

}  // namespace texts
