// The page's test driver: with ?clock=manual in the page's address the clocks
// run only as far as the page's driver script lets them (the calendar from
// ?calendar=N, else 1000), as the headless backend's run for the tests; with
// ?turns=every the browser gets a turn at every chance, not once a frame.
#pragma once

#include "platform/Types.h"

#include <cstdint>

namespace web {

class DriverClock {
public:
    DriverClock();  // reads the page's address
    // Whether the driver runs the clocks; otherwise they are the real ones.
    bool Active() const { return active; }
    DWORD NowMs() const { return now; }
    std::int64_t CalendarSeconds() const { return calendar + now / 1000; }
    // One wait of the program: the driver injects input or lets time pass.
    void Step();
    // A sleep: the time passes at once.
    void Advance(DWORD ms) { now += ms; }
    // Every turn the program may give the browser is given (?turns=every):
    // each wait Asyncify must carry is taken, for the tests.
    bool EveryTurn() const { return everyTurn; }

private:
    bool active;
    bool everyTurn;
    DWORD now = 0;
    std::int64_t calendar;
};

}  // namespace web
