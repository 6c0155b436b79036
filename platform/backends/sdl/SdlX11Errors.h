// A guard against one X protocol error that SDL can cause while a window is
// destroyed: on X11, an error nobody handles ends the process with exit code 1.
#pragma once

// Installs the guard when SDL runs on X11; harmless elsewhere. Call after SDL_Init.
void GuardStaleWindowErrors();
// Puts back the handler that was there before. Call after SDL_Quit.
void StopGuardingStaleWindowErrors();
