// The platform's start: installing a backend resets every floor and gives
// each lower floor the hook through which it reaches up.
#include "platform/Backend.h"

#include "platform/gdi/GdiShapes.h"
#include "platform/gdi/GdiState.h"
#include "platform/menus/MenuLoop.h"
#include "platform/menus/MenuPaint.h"
#include "platform/menus/MenuTable.h"
#include "platform/speech/Announcements.h"
#include "platform/wm/Present.h"
#include "platform/wm/WindowPaint.h"
#include "platform/wm/WindowTable.h"

void UseBackend(Backend* backend)
{
    // Contexts and menus first: they may point at window surfaces that go next.
    ResetGdi();
    ResetMenus();
    speech::ResetAnnouncements();
    wm::ResetState(backend);
    // The window manager knows no menu, drawing no window.
    SetMenuBarHook({.input = HandleMenuBarInput, .paint = PaintMenuBar});
    SetInversionShown(ShowFlash);
}
