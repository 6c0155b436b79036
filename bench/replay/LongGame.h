// A long game at level 10 played in the headless backend by a careful
// automatic player and recorded: the replay the verification is measured on.
#pragma once

#include "replay/Replay.h"

#include <cstdint>

// Plays games at level 10 from calendar seconds from, from on, until one
// lasts at least minTicks live ticks (the player then fills a column to end
// it); false when none of tries games does. The replay is the recording's.
bool RecordLongGame(std::uint32_t minTicks, std::int64_t from, int tries, Replay& replay);
