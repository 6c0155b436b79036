// Any bytes as a Hall of Fame file: they load, the table saves (or, when a
// planned file fault strikes, the old file stays as it was) and loads back
// unchanged. Shared by the fuzz target and the regression test.
#pragma once

#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The input: byte 0 plans a file fault for the save, bytes 1..4 a score that
// enters the table after the load (least significant first), the rest is the
// file. Shorter inputs are a file alone. When drawWindow is given, the loaded
// table is also drawn in its Top 10 panel. Empty when all held, else the fault.
std::string CheckHallOfFameInput(const std::uint8_t* data, std::size_t size, HWND drawWindow = nullptr);
