// Any bytes as a replay file: the reader refuses them in one line or reads a
// replay that writes back to bytes it reads again the same; a readable short
// game verifies without fault and leaves the running program's state alone.
// Shared by the fuzz target and the regression test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The input as it is and again with its checksum made right. Empty when all
// held, else the fault.
std::string CheckReplayInput(const std::uint8_t* data, std::size_t size);
