// Composing the screen and presenting it, as the drawing and the message loop ask for it.
#pragma once

// Composes and presents the screen when something changed since the last
// present and at least a frame's time has passed (force: regardless of time).
void PresentIfChanged(bool force);
// A visible flash: called after an inversion on a window so that a player can
// see a flicker even though the thread is held.
void ShowFlash();
