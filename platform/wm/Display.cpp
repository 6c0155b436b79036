// The display zoom, asked of the backend; the report of what the window shows.
#include "platform/Display.h"

#include "platform/Backend.h"
#include "platform/Rect.h"
#include "platform/wm/Present.h"
#include "platform/wm/WindowTable.h"

int GetDisplayZoom()
{
    return CurrentBackend().Zoom();
}

int SetDisplayZoom(int zoom)
{
    const int taken = CurrentBackend().SetZoom(zoom);
    // The screen is shown anew at its new size.
    wm::MarkScreenDirty();
    return taken;
}

bool ShownPixelsReported()
{
    return CurrentBackend().ReportsShown();
}

void ReportShownPixels(HWND window, const char* label, RECT area, RECT leftOut)
{
    Backend& backend = CurrentBackend();
    if (!backend.ReportsShown()) return;
    const wm::Window* w = wm::Find(window);
    const wm::Window* main = wm::MainWindow();
    if (w == nullptr || main == nullptr || w->topLevel != main->handle) return;
    // What a handler drew so far is what the report is about: shown now,
    // whatever the frame time.
    PresentIfChanged(true);
    // The main window's surface stands at the screen's origin.
    OffsetRect(&area, static_cast<int>(w->clientInSurface.x), static_cast<int>(w->clientInSurface.y));
    OffsetRect(&leftOut, static_cast<int>(w->clientInSurface.x), static_cast<int>(w->clientInSurface.y));
    backend.ReportShown(label, area, leftOut);
}
