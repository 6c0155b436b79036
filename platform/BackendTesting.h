// What a backend made for tests may ask of the window manager beyond the
// backend seam: the screen composed now, a window's client pixels as they are
// on its surface, and a limit on timers. The game never includes it.
#pragma once

#include "platform/Framebuffer.h"
#include "platform/Types.h"

#include <cstddef>
#include <cstdint>

// Composes and presents the screen now if anything changed, regardless of the frame time.
void PresentNow();
// Client-area pixel of a window (0x00RRGGBB); 0xFFFFFFFF outside it or for no window.
std::uint32_t ClientAreaPixel(HWND window, int x, int y);
// A copy of a window's client area; empty for no window.
Framebuffer ClientAreaImage(HWND window);
// The same into image, reusing its storage.
void CopyClientAreaImage(HWND window, Framebuffer& image);
// Milliseconds until the dialog takes typing (SetDialogTypingDelay); 0 when
// it does now, or for a window that is no open dialog.
DWORD DialogTypingWaitMs(HWND dialog);
// How many timers SetTimer grants before it fails.
void SetTimerLimit(std::size_t count);
