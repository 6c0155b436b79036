// The demo's window: its class, its procedure and what it shows.
#pragma once

#include "platform/Types.h"

constexpr const char DEMO_TITLE[] = "Handstack Demo";

// Registers the class and creates and shows the window; null on failure.
// keepTicking: the timer goes on ticking while the block rests (as a game's
// timer does), instead of stopping.
HWND CreateDemoWindow(HINSTANCE instance, bool keepTicking);
