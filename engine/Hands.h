// Poker hands among the top five cards of a column.
#pragma once

#include "engine/GameState.h"

constexpr int HAND_SLOT_COUNT = 6;  // slot 0 is never used: slot k is element k

// The five values under test, shared by the tests of one column.
extern short handSlots[HAND_SLOT_COUNT];

// Points of the hand found and removed (185, 110, 35, 20), or 0.
short EvaluateColumns(HWND window);
void LoadTopFive(int column);
// The best hand that one more card landing on column would make, or null.
// Changes nothing (the slots included).
LPCSTR NearHand(int column);
// Sorts elements 1..n of the 1-based array a.
void SortAscending(short* a, int n);
int SuitOf(CardNumber card);
int IsRoyalFlush(int column);
int IsStraightFlush(int column);
int IsStraight(int column);
int IsFullHouse(int column);
