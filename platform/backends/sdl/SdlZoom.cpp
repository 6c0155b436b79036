// The zoom rule, kept apart from SDL so that it reads (and tests) as arithmetic.
#include "platform/backends/sdl/SdlZoom.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// 0 for text that is not a whole number MIN_ZOOM..MAX_ZOOM.
int ParsedOverride(const char* text)
{
    int value = 0;
    const char* end = text + std::strlen(text);
    const auto [rest, error] = std::from_chars(text, end, value);
    if (text == end || error != std::errc() || rest != end || value < MIN_ZOOM || value > MAX_ZOOM) {
        return 0;
    }
    return value;
}

// The largest zoom up to most at which the screen fits in percent% of the area.
int LargestFitting(int width, int height, int usableWidth, int usableHeight, int percent, int most)
{
    int zoom = MIN_ZOOM;
    for (int candidate = MIN_ZOOM + 1; candidate <= most; ++candidate) {
        const long long w = static_cast<long long>(width) * candidate * 100;
        const long long h = static_cast<long long>(height) * candidate * 100;
        if (w <= static_cast<long long>(usableWidth) * percent && h <= static_cast<long long>(usableHeight) * percent) {
            zoom = candidate;
        }
    }
    return zoom;
}

}  // namespace

ZoomChoice ChooseZoom(int width, int height, int usableWidth, int usableHeight, const char* overrideText)
{
    ZoomChoice choice;
    // 85% leaves room for the frame, the panels and the desktop around the window.
    const int automatic = LargestFitting(width, height, usableWidth, usableHeight, 85, MAX_ZOOM);
    if (overrideText == nullptr) {
        choice.zoom = automatic;
        return choice;
    }
    const int asked = ParsedOverride(overrideText);
    const std::string range = std::to_string(MIN_ZOOM) + " to " + std::to_string(MAX_ZOOM);
    if (asked == 0) {
        choice.zoom = automatic;
        choice.warning = "handstack: HANDSTACK_ZOOM=\"" + std::string(overrideText) + "\" is not a whole number from " + range +
                         "; using zoom " + std::to_string(automatic) + ", which suits the screen";
        return choice;
    }
    // Asked for: as large as the usable area holds, whole, so that the window
    // and its menu bar stay on the screen.
    const int fitting = LargestFitting(width, height, usableWidth, usableHeight, 100, asked);
    choice.zoom = fitting;
    if (fitting < asked) {
        choice.warning = "handstack: HANDSTACK_ZOOM=" + std::to_string(asked) + " does not fit the screen's usable area (" +
                         std::to_string(usableWidth) + " x " + std::to_string(usableHeight) + "); using zoom " + std::to_string(fitting);
    }
    return choice;
}

SurfaceFit FitInSurface(int width, int height, int surfaceWidth, int surfaceHeight)
{
    SurfaceFit fit;
    if (width <= 0 || height <= 0) return fit;
    fit.zoom = std::max(1, std::min(surfaceWidth / width, surfaceHeight / height));
    fit.left = std::max(0, (surfaceWidth - width * fit.zoom) / 2);
    fit.top = std::max(0, (surfaceHeight - height * fit.zoom) / 2);
    return fit;
}

int OpeningZoom(int width, int height, int usableWidth, int usableHeight, int askedZoom)
{
    const char* overrideZoom = std::getenv("HANDSTACK_ZOOM");
    const std::string asked = askedZoom > 0 ? std::to_string(askedZoom) : "";
    const char* text = overrideZoom != nullptr ? overrideZoom : asked.empty() ? nullptr : asked.c_str();
    const ZoomChoice choice = ChooseZoom(width, height, usableWidth, usableHeight, text);
    // The player's own choice is lowered to what fits without a word.
    if (!choice.warning.empty() && overrideZoom != nullptr) std::fprintf(stderr, "%s\n", choice.warning.c_str());
    return choice.zoom;
}
