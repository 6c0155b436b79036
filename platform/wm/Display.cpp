// The display zoom, asked of the backend.
#include "platform/Display.h"

#include "platform/Backend.h"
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
