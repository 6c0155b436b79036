// The random generator, the card and column draws, the deals and the cycling
// of the falling card among the cards of its deal.
#pragma once

#include "engine/GameState.h"

void SeedRandom(std::uint16_t seed);
// The generator's whole state, taken and put back by a verification that runs
// a replayed game inside a running program; it draws nothing.
std::uint32_t RandomGeneratorState();
void RestoreRandomGeneratorState(std::uint32_t state);
// 0 to 32767.
int NextRandom();
CardNumber RandomCard();
short RandomColumn();
// The card and the column that one draw r (0 to 32767) gives.
CardNumber CardOfDraw(int r);
short ColumnOfDraw(int r);
void DealNextThree();
// Puts three drawn cards into nextCards, with at most one correction of a pair.
void DealDrawn(CardNumber first, CardNumber second, CardNumber third);
void PromoteNextThree();
void CycleCard(HWND window);
