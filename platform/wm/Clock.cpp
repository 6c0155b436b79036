// The program's clocks and waits, read through the current backend.
#include "platform/Clock.h"

#include "platform/Backend.h"
#include "platform/wm/Present.h"

DWORD GetTickCount()
{
    return CurrentBackend().NowMs();
}

std::int64_t GetCalendarSeconds()
{
    return CurrentBackend().CalendarSeconds();
}

void Sleep(DWORD ms)
{
    // What was drawn before the wait is seen during it.
    PresentIfChanged(true);
    CurrentBackend().Sleep(ms);
}
