// The X11 backend: one window on an X display showing the composed screen,
// with Xlib alone (no SDL at start).
#pragma once

#include "platform/Backend.h"

#include <memory>
#include <string>

// Opens the display DISPLAY names. Null, with problem set, when it cannot be
// opened. windowClass: the X11 class of the window.
std::unique_ptr<Backend> CreateX11Backend(const char* windowClass, std::string& problem);
