// One card from its spawn at the top of a column to its rest on the stack.
#pragma once

#include "platform/Types.h"

constexpr int FALL_FREE = 1;
constexpr int FALL_OVERLAPPING = 2;
constexpr int FALL_LANDED = 3;

void OnTimerTick(HWND window);
void AdvanceGame(HWND window);
void SpawnCard(HWND window);
int CheckGameOver(HWND window);
int StepCard(HWND window);
int ClassifyFall();
void ScrollFree(HWND window);
void ScrollOverStack(HWND window);
void LandCard(HWND window);
void MoveCardLeft(HWND window);
void MoveCardRight(HWND window);
void DropCard(HWND window);
