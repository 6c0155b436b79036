// A guard against the X protocol errors that only mean the window is gone (on
// X11 an error nobody handles ends the process with exit code 1), and the
// window's destruction from outside, which ends the program like a signal.
#pragma once

#include <SDL.h>

// Installs the guard where libX11 exists; harmless elsewhere. Call BEFORE
// SDL_Init, so that SDL keeps it as the handler it restores when it quits.
void GuardStaleWindowErrors();
// Watches window (when SDL runs on X11): errors naming it are dropped, and its
// destruction by another client arrives as an SDL_SYSWMEVENT.
void WatchX11Window(SDL_Window* window);
// Whether event says that another client destroyed the watched window.
bool IsWindowDestroyedFromOutside(const SDL_Event& event);
// Puts back the handler that was there before. Call after SDL_Quit.
void StopGuardingStaleWindowErrors();
