// The pixels an X11 window shows, read back from the X server (for the window
// tests' report of what is on show, not from the program's own frame).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

// Replaces pixels with the window's pixels of the width x height rectangle at
// x, y (window pixels) as the server has them now, row by row, each 0x00RRGGBB;
// false with reason when the window is not a shown X11 window, or the server
// gives no image in a true-colour form.
bool ReadX11WindowPixels(SDL_Window* window, int x, int y, int width, int height, std::vector<std::uint32_t>& pixels, std::string& reason);
