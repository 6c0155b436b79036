// The integer zoom of the window: as large as the display comfortably holds.
#pragma once

// Zoom never exceeds this, however large the display.
constexpr int MAX_ZOOM = 4;

// The largest zoom 1..MAX_ZOOM at which a width x height screen fits in 85% of
// a usableWidth x usableHeight display area (1 when even 1x does not fit).
// A whole number 1..8 in overrideText (HANDSTACK_ZOOM) wins; other text is ignored.
int ChooseZoom(int width, int height, int usableWidth, int usableHeight, const char* overrideText);
