// The integer zoom of the window: as large as the display comfortably holds,
// or the one HANDSTACK_ZOOM asks for where it fits.
#pragma once

#include <string>

// Zoom never exceeds this, however large the display, nor goes below 1.
constexpr int MIN_ZOOM = 1;
constexpr int MAX_ZOOM = 4;

struct ZoomChoice {
    int zoom = 1;
    std::string warning;  // one line for stderr (no newline), empty when none is due
};

// Without overrideText (HANDSTACK_ZOOM unset): the largest zoom MIN_ZOOM..MAX_ZOOM
// at which a width x height screen fits in 85% of the usableWidth x
// usableHeight display area (1 when even 1x does not fit). A whole number
// MIN_ZOOM..MAX_ZOOM in overrideText is taken as far as the whole usable area
// holds it, and lowered to the largest zoom that fits otherwise, with a
// warning; any other text (empty too) is refused with a warning and the
// automatic zoom is used.
ZoomChoice ChooseZoom(int width, int height, int usableWidth, int usableHeight, const char* overrideText);

// The zoom a window opens at: HANDSTACK_ZOOM as ChooseZoom takes it (its
// warning said on stderr), else the player's askedZoom (0 for none), else the
// largest that fits.
int OpeningZoom(int width, int height, int usableWidth, int usableHeight, int askedZoom);

// Where a width x height frame goes on a surface of real pixels (a window's,
// perhaps of a high-DPI or scaled screen, or the whole screen in fullscreen):
// at the largest whole zoom the surface holds (at least 1), centred, never
// scaled by a fraction.
struct SurfaceFit {
    int zoom = 1;
    int left = 0, top = 0;  // the frame's top-left pixel on the surface
};
SurfaceFit FitInSurface(int width, int height, int surfaceWidth, int surfaceHeight);
