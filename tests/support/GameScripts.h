// What the game's tests need to know about a game beforehand: which calendar
// start gives which first column, and the pictures the cards are drawn from.
#pragma once

#include "engine/GameState.h"
#include "platform/Resources.h"

#include <string>

// The first calendar second from `from` on whose game (seeded with its low 16
// bits) spawns its first card into column.
LONG CalendarStartWithFirstColumn(short column, LONG from = 1000);
// A bitmap of the program's resources (card n is 201 + n).
const BitmapResource& ResourceBitmap(int id);
const BitmapResource& CardBitmap(CardNumber card);

class GameHarness;
// Empty when column shows its cards as the landings and a paint leave them:
// the oldest whole, every newer one a strip at its top down to the next older
// card's picture, and white board above the newest; otherwise what differs.
std::string ColumnPictureFault(const GameHarness& game, int column);
