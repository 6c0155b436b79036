// The paint cycle as the menus see it.
#pragma once

#include "platform/Types.h"

// Draws the menu bar of window again now (through PaintMenuBar); for DrawMenuBar
// and SetMenu.
void RedrawMenuBar(HWND window);
