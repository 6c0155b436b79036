// Device contexts: the window contexts the window manager makes on a surface,
// and memory contexts that draw on a selected bitmap.
#include "platform/gdi/GdiContexts.h"

#include "platform/Gdi.h"
#include "platform/gdi/GdiState.h"

using namespace gdi;

namespace {

DeviceContext DefaultContext()
{
    DeviceContext dc;
    dc.pen = static_cast<HPEN>(Stock(BLACK_PEN));
    dc.brush = static_cast<HBRUSH>(Stock(WHITE_BRUSH));
    // The system font's face is only looked for when text is drawn.
    dc.font = static_cast<HFONT>(Stock(SYSTEM_FONT));
    return dc;
}

HDC AddContext(DeviceContext dc)
{
    std::uintptr_t id = NewId();
    Gdi().contexts.emplace(id, dc);
    return HandleOf<HDC>(id);
}

}  // namespace

HDC CreateSurfaceDC(Framebuffer* target, POINT origin, RECT clip, DrawnParts* drawn)
{
    if (!target) return nullptr;
    DeviceContext dc = DefaultContext();
    dc.target = target;
    dc.origin = origin;
    dc.clip = clip;
    dc.drawn = drawn;
    return AddContext(dc);
}

void DestroySurfaceDC(HDC dc)
{
    DeviceContext* context = FindDC(dc);
    if (context && !context->memory) Gdi().contexts.erase(IdOf(dc));
}

HDC CreateCompatibleDC(HDC dc)
{
    (void)dc;  // every surface is 24-bit, so any context (or none) will do
    DeviceContext memory = DefaultContext();
    memory.memory = true;
    memory.bitmap = DefaultBitmap();
    return AddContext(memory);
}

BOOL DeleteDC(HDC dc)
{
    // Window contexts belong to the window manager (ReleaseDC, EndPaint).
    DeviceContext* context = FindDC(dc);
    if (!context || !context->memory) return FALSE;
    Gdi().contexts.erase(IdOf(dc));
    return TRUE;
}
