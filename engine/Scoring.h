// Hand removal, scoring and the level rise.
#pragma once

#include "platform/Types.h"

constexpr int LEVEL_UP_HANDS = 12;
constexpr int LEVEL_BONUS = 539;
constexpr int MAX_LEVEL = 10;  // the highest level, and the number of levels

void ScoreLanding(HWND window);
void RemoveHand(HWND window, int column);
void CheckLevelUp(HWND window);
void WaitSeconds(LONG seconds);
