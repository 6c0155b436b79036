// The zoom rule, kept apart from SDL so that it reads (and tests) as arithmetic.
#include "platform/backends/sdl/SdlZoom.h"

#include <charconv>
#include <cstring>

namespace {

constexpr int LARGEST_OVERRIDE = 8;

int ParsedOverride(const char* text)
{
    if (text == nullptr || *text == '\0') {
        return 0;
    }
    int value = 0;
    const char* end = text + std::strlen(text);
    const auto [rest, error] = std::from_chars(text, end, value);
    if (error != std::errc() || rest != end || value < 1 || value > LARGEST_OVERRIDE) {
        return 0;
    }
    return value;
}

}  // namespace

int ChooseZoom(int width, int height, int usableWidth, int usableHeight, const char* overrideText)
{
    if (const int forced = ParsedOverride(overrideText)) {
        return forced;
    }
    int zoom = 1;
    // 85% leaves room for the frame, the panels and the desktop around the window.
    for (int candidate = 2; candidate <= MAX_ZOOM; ++candidate) {
        const long long w = static_cast<long long>(width) * candidate * 100;
        const long long h = static_cast<long long>(height) * candidate * 100;
        if (w <= static_cast<long long>(usableWidth) * 85 && h <= static_cast<long long>(usableHeight) * 85) {
            zoom = candidate;
        }
    }
    return zoom;
}
