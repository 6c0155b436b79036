// The window's zoom: the largest that fits 85% of the display, 1..4, unless
// HANDSTACK_ZOOM says otherwise.
#include "platform/backends/sdl/SdlZoom.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int usableWidth, usableHeight;
    const char* overrideText;
    int zoom;
};

class ChooseZoomTest : public testing::TestWithParam<Case> {};

TEST_P(ChooseZoomTest, PicksZoom)
{
    const Case& c = GetParam();
    EXPECT_EQ(ChooseZoom(523, 402, c.usableWidth, c.usableHeight, c.overrideText), c.zoom)
        << c.usableWidth << "x" << c.usableHeight << " override " << (c.overrideText ? c.overrideText : "(none)");
}

INSTANTIATE_TEST_SUITE_P(Displays, ChooseZoomTest,
    testing::Values(
        Case{640, 480, nullptr, 1},     // smaller than the window: still 1
        Case{1024, 768, nullptr, 1},
        Case{1366, 728, nullptr, 1},    // 804 rows would exceed 85% of 728
        Case{1920, 1040, nullptr, 2},   // a 1080p desktop minus its panel
        Case{2560, 1400, nullptr, 2},   // 1206 > 85% of 1400 = 1190
        Case{2560, 1600, nullptr, 3},
        Case{3840, 2120, nullptr, 4},
        Case{7680, 4320, nullptr, 4},   // never beyond 4
        Case{1024, 768, "3", 3},        // the override wins, even past the display
        Case{3840, 2120, "1", 1},
        Case{1920, 1040, "", 2},        // empty, junk, zero, too large: ignored
        Case{1920, 1040, "2x", 2},
        Case{1920, 1040, "abc", 2},
        Case{1920, 1040, "0", 2},
        Case{1920, 1040, "9", 2},
        Case{1920, 1040, "-1", 2}));

}  // namespace
