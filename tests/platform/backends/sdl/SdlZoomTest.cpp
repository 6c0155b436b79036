// The window's zoom: the largest that fits 85% of the display, 1..4, unless
// HANDSTACK_ZOOM asks for one; an asked zoom is lowered to what the usable
// area holds, and a value that is no zoom is refused, each with one warning.
#include "platform/backends/sdl/SdlZoom.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int usableWidth, usableHeight;
    const char* overrideText;
    int zoom;
    const char* warning;  // a part of the warning, or nullptr for none
};

class ChooseZoomTest : public testing::TestWithParam<Case> {};

TEST_P(ChooseZoomTest, PicksZoomAndWarnsWhenDue)
{
    const Case& c = GetParam();
    const ZoomChoice choice = ChooseZoom(523, 402, c.usableWidth, c.usableHeight, c.overrideText);
    const std::string what = std::to_string(c.usableWidth) + "x" + std::to_string(c.usableHeight) + " override " +
                             (c.overrideText ? std::string("\"") + c.overrideText + "\"" : "(none)");
    EXPECT_EQ(choice.zoom, c.zoom) << what;
    if (c.warning == nullptr) {
        EXPECT_EQ(choice.warning, "") << what;
    } else {
        EXPECT_NE(choice.warning.find(c.warning), std::string::npos) << what << ": " << choice.warning;
        EXPECT_EQ(choice.warning.find('\n'), std::string::npos) << "one line: " << choice.warning;
        EXPECT_EQ(choice.warning.rfind("handstack: ", 0), 0u) << choice.warning;
    }
}

// Kept as written: a case a row, with its comment.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Displays, ChooseZoomTest,
    testing::Values(
        Case{640, 480, nullptr, 1, nullptr},     // smaller than the window: still 1
        Case{1024, 768, nullptr, 1, nullptr},
        Case{1366, 728, nullptr, 1, nullptr},    // 804 rows would exceed 85% of 728
        Case{1920, 1040, nullptr, 2, nullptr},   // a 1080p desktop minus its panel
        Case{2560, 1400, nullptr, 2, nullptr},   // 1206 > 85% of 1400 = 1190
        Case{2560, 1600, nullptr, 3, nullptr},
        Case{3840, 2120, nullptr, 4, nullptr},
        Case{7680, 4320, nullptr, 4, nullptr},   // never beyond 4
        // Asked for: taken where the whole usable area holds it (more than the
        // automatic choice's 85%)...
        Case{1366, 728, "1", 1, nullptr},
        Case{1100, 820, "2", 2, nullptr},        // 1046 x 804 fits, though 85% would not
        Case{3840, 2120, "4", 4, nullptr},
        Case{3840, 2120, "1", 1, nullptr},
        // ...and lowered to the largest that fits otherwise.
        Case{1280, 1024, "3", 2, "HANDSTACK_ZOOM=3 does not fit the screen's usable area (1280 x 1024); using zoom 2"},
        Case{1024, 768, "3", 1, "using zoom 1"},
        Case{640, 480, "2", 1, "using zoom 1"},  // not even 1 fits: 1 all the same
        Case{1920, 1040, "4", 2, "using zoom 2"},
        // No zoom at all: refused, the automatic zoom is used.
        Case{1920, 1040, "", 2, "HANDSTACK_ZOOM=\"\" is not a whole number from 1 to 4; using zoom 2"},
        Case{1920, 1040, "0", 2, "\"0\" is not a whole number from 1 to 4"},
        Case{1920, 1040, "-1", 2, "\"-1\""},
        Case{1920, 1040, "abc", 2, "\"abc\""},
        Case{1920, 1040, "2.5", 2, "\"2.5\""},
        Case{1920, 1040, "2x", 2, "\"2x\""},
        Case{1920, 1040, " 2", 2, "\" 2\""},
        Case{1920, 1040, "5", 2, "\"5\""},       // past the range, even where it would fit
        Case{7680, 4320, "5", 4, "\"5\""},
        Case{1920, 1040, "9", 2, "\"9\""},
        Case{1920, 1040, "99999999999", 2, "\"99999999999\""}));
// clang-format on

}  // namespace

// The frame on a surface of real pixels: the largest whole zoom, centred.
TEST(FitInSurface, TheLargestWholeZoomCentredNeverAFraction)
{
    struct Case {
        const char* what;
        int surfaceWidth, surfaceHeight;
        int zoom, left, top;
    };
    const Case cases[] = {
        {"a window of the frame's size", 525, 402, 1, 0, 0},
        {"a window at zoom 2", 1050, 804, 2, 0, 0},
        {"a window at zoom 2 on a screen scaled by 2", 2100, 1608, 4, 0, 0},
        {"a window at zoom 1 on a screen scaled by 1.5", 787, 603, 1, 131, 100},
        {"fullscreen 1920 x 1080", 1920, 1080, 2, 435, 138},
        {"fullscreen 1024 x 768", 1024, 768, 1, 249, 183},
        {"fullscreen 3840 x 2160", 3840, 2160, 5, 607, 75},
        {"a surface smaller than the frame", 400, 300, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const SurfaceFit fit = FitInSurface(525, 402, c.surfaceWidth, c.surfaceHeight);
        EXPECT_EQ(fit.zoom, c.zoom) << c.what;
        EXPECT_EQ(fit.left, c.left) << c.what;
        EXPECT_EQ(fit.top, c.top) << c.what;
    }
}
