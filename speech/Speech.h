// What the game says to the player who cannot see the board: the falling card
// and its moves, hands, levels, the end of a game and the state on demand.
// Each operation reads GameState and announces one text of SpeechTexts.
#pragma once

#include "engine/GameState.h"

#include <string>

// "Queen of hearts": a card's name; empty for a number that is no card.
std::string CardName(CardNumber card);

// A new card: its name and column (urgent: it makes the last card's name stale).
void SaySpawn();
// The falling card's column, after a move (or a move refused at an edge or a stack).
void SayColumn();
// The falling card's name, after a change to another card of the deal.
void SayFallingCard();
// After a landing that made no hand: whether one more card on column would make one.
void SayNearHand(int column);
void SayHand(LPCSTR name, short points);
void SayLevelRise();
// The score, and whether it enters the Hall of Fame (before its dialog opens).
void SayGameOver();
// After the name dialog: the name and its place in the table.
void SayNameEntered();
// Score, level, time, the falling card, the top card of every column.
void SayState();
void SayGameStarted();
void SayGameAborted();
void SayPaused();
// An option switched on the menu (its command), with its new state.
void SayOption(UINT commandId, bool on);
