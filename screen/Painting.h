// The window drawn as a whole, and the pieces other parts redraw by themselves.
#pragma once

#include "platform/Types.h"

void PaintWindow(HWND window);
void RepaintAll(HWND window);
void DrawPreview(HWND window);
void DrawPreviewFrames(HWND window);
void DrawTitlePicture(HWND window);
void RedrawBoard(HWND window);
void RedrawColumn(HWND window, int column);
