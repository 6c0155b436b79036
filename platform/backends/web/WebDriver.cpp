// The page's test driver, the C++ half (WebDriver.js is the page's).
#include "platform/backends/web/WebDriver.h"

#include <algorithm>

extern "C" {
int web_DriverStep();
int web_ManualClock();
int web_EveryTurn();
int web_CalendarStart();
}

namespace web {

namespace {

constexpr std::int64_t DEFAULT_CALENDAR = 1000;

}  // namespace

DriverClock::DriverClock() : active(web_ManualClock() == 1), everyTurn(web_EveryTurn() == 1)
{
    const int start = web_CalendarStart();
    calendar = start >= 0 ? start : DEFAULT_CALENDAR;
}

void DriverClock::Step()
{
    now += static_cast<DWORD>(std::max(0, web_DriverStep()));
}

}  // namespace web
