// Shortcuts for the fuzzer to states that take long play to reach, each one
// that play can reach.
#pragma once

// Lays four cards on the falling card's column that make a hand with it (kind
// % 4: 0 Full House, 1 Straight, 2 Straight Flush, 3 Royal Flush when the card
// allows, else a Straight Flush), with the column's geometry as landings leave
// it. False, changing nothing, when no card falls or there is no room above it.
bool StackHandUnderFallingCard(int kind);
