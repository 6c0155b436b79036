// Time as the program sees it: a millisecond tick count and the calendar clock
// in whole seconds, both read through the current backend.
#pragma once

#include "platform/Types.h"

#include <cstdint>

DWORD GetTickCount();
// Whole seconds from a fixed epoch (the system clock; the test's clock when
// headless), 64 bits wide so that it goes on past 2038.
std::int64_t GetCalendarSeconds();
// Holds the thread for about ms milliseconds without spending processor time;
// the screen is still brought up to date while it waits.
void Sleep(DWORD ms);
