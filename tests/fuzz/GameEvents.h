// Bytes read as a sequence of events for the whole program in the headless
// backend: keys, menu commands, ticks, clock jumps, paints, the real menu and
// the modal boxes. The rules of the game state are checked after every event.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Plays data into a fresh run of the game (its Hall of Fame file in memory).
// Empty when every check held, else what broke, after which event, and the
// events that led there.
std::string PlayGameEvents(const std::uint8_t* data, std::size_t size);
