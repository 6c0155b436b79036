// Fonts and text: cell heights from a LOGFONT, the three alignments, clipping
// to the rectangle, the opaque cell background, Windows-1252 bytes.
#include "tests/platform/gdi/GdiTestCanvas.h"

#include "platform/Text.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/GdiState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

class Text : public ::testing::Test {
protected:
    void SetUp() override { ResetGdi(); }

    // The columns and rows holding ink of colour ink, as a rectangle (empty: none).
    static RECT InkBounds(const TestCanvas& canvas, std::uint32_t ink)
    {
        const Framebuffer& p = canvas.Pixels();
        RECT r{32767, 32767, -1, -1};
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                if (p.At(x, y) != ink) continue;
                r.left = std::min<short>(r.left, static_cast<short>(x));
                r.top = std::min<short>(r.top, static_cast<short>(y));
                r.right = std::max<short>(r.right, static_cast<short>(x + 1));
                r.bottom = std::max<short>(r.bottom, static_cast<short>(y + 1));
            }
        }
        if (r.right < 0) r = RECT{0, 0, 0, 0};
        return r;
    }
};

TEST_F(Text, ArialCellHeightIsTheLogFontHeight)
{
    struct Case {
        int lfHeight, weight, tmHeight, ppem;
    };
    for (Case c : {Case{16, 450, 16, 14}, Case{14, 400, 14, 13}}) {
        HFONT font = MakeTestFont(c.lfHeight, c.weight, "Arial");
        ASSERT_NE(font, nullptr);
        TestCanvas canvas(10, 10);
        SelectObject(canvas.dc, font);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(canvas.dc, &tm));
        EXPECT_EQ(tm.tmHeight, c.tmHeight);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        EXPECT_EQ(tm.tmInternalLeading, c.tmHeight - c.ppem);
        SIZE size{};
        GetTextExtentPoint(canvas.dc, "Score", 5, &size);
        EXPECT_EQ(size.cy, c.tmHeight);
        EXPECT_GT(size.cx, 20);
        auto* object = gdi::Find<gdi::FontObject>(font);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(gdi::FaceOf(*object).PixelsPerEm(), c.ppem);
    }
}

// Draws text into rect of a fresh 200 x 30 canvas with the caption font, black
// on yellow, and returns the canvas.
struct Drawn {
    std::unique_ptr<TestCanvas> canvas;
    int height = 0;
    int width = 0;  // the text's extent
};

Drawn DrawIn(const char* text, RECT rect, UINT format, int mode = OPAQUE)
{
    Drawn drawn;
    drawn.canvas = std::make_unique<TestCanvas>(200, 30);
    HDC dc = drawn.canvas->dc;
    HFONT font = MakeTestFont(16, 450, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkColor(dc, RGB(255, 255, 0));
    SetBkMode(dc, mode);
    SIZE size{};
    GetTextExtentPoint(dc, text, static_cast<int>(std::strlen(text)), &size);
    drawn.width = size.cx;
    drawn.height = DrawText(dc, text, -1, &rect, format);
    SelectObject(dc, old);
    DeleteObject(font);
    return drawn;
}

constexpr std::uint32_t YELLOW = 0xFFFF00;
constexpr std::uint32_t INK = 0x000000;

// The non-white area: the text's cells (background) and its ink.
RECT Painted(const TestCanvas& canvas)
{
    const Framebuffer& p = canvas.Pixels();
    RECT r{32767, 32767, -1, -1};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (p.At(x, y) == 0xFFFFFF) continue;
            r.left = std::min<short>(r.left, static_cast<short>(x));
            r.top = std::min<short>(r.top, static_cast<short>(y));
            r.right = std::max<short>(r.right, static_cast<short>(x + 1));
            r.bottom = std::max<short>(r.bottom, static_cast<short>(y + 1));
        }
    }
    return r;
}

::testing::AssertionResult SameRect(RECT a, RECT b)
{
    if (a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.left << "," << a.top << "," << a.right << "," << a.bottom << ") != (" << b.left << ","
                                         << b.top << "," << b.right << "," << b.bottom << ")";
}

TEST_F(Text, OneLineAtTheTopAlignedLeftCentredOrRight)
{
    const RECT box{20, 5, 180, 28};
    struct Case {
        UINT format;
        int (*left)(int width);
    };
    const Case cases[] = {
        {DT_LEFT, [](int) { return 20; }},
        {DT_CENTER, [](int width) { return 20 + (160 - width) / 2; }},
        {DT_RIGHT, [](int width) { return 180 - width; }},
    };
    for (const Case& c : cases) {
        Drawn drawn = DrawIn("Level", box, c.format);
        EXPECT_EQ(drawn.height, 16);
        const int left = c.left(drawn.width);
        // The opaque background is exactly the cells of the line, at the top.
        EXPECT_TRUE(SameRect(Painted(*drawn.canvas), RECT{static_cast<short>(left), 5, static_cast<short>(left + drawn.width), 21}))
            << c.format;
        EXPECT_EQ(drawn.canvas->At(left, 5), YELLOW) << "the internal leading is background";
        RECT ink = InkBounds(*drawn.canvas, INK);
        EXPECT_GE(ink.left, left);
        EXPECT_LE(ink.right, left + drawn.width);
        EXPECT_EQ(ink.bottom, 5 + 13) << "no descenders: the ink ends on the baseline";
    }
}

// A text wider than its box is cut at the box's edges: the pixels inside the
// box are those the text has where it is drawn in full.
TEST_F(Text, WideTextIsCutAtTheBoxEdges)
{
    const char* text = "Elapsed";
    const int width = DrawIn(text, RECT{0, 0, 200, 30}, DT_LEFT).width;
    ASSERT_GT(width, 40);
    ASSERT_LT(width, 60);
    struct Case {
        UINT format;
        RECT full;  // a box the text fits in, placing it where the narrow box does
    };
    const RECT narrow{20, 5, 20 + 36, 28};
    const int centred = 20 + (36 - width) / 2;
    const Case cases[] = {
        {DT_LEFT, RECT{20, 5, 120, 28}},
        {DT_RIGHT, RECT{0, 5, 56, 28}},
        {DT_CENTER, RECT{static_cast<short>(centred), 5, static_cast<short>(centred + width), 28}},
    };
    for (const Case& c : cases) {
        Drawn cut = DrawIn(text, narrow, c.format);
        Drawn full = DrawIn(text, c.full, c.format);
        EXPECT_TRUE(SameRect(Painted(*cut.canvas), RECT{20, 5, 56, 21})) << c.format;
        EXPECT_EQ(cut.canvas->Picture(20, 5, 56, 21), full.canvas->Picture(20, 5, 56, 21)) << c.format;
    }
    // DT_RIGHT keeps the end of the text: its last ink column is the full text's.
    EXPECT_EQ(InkBounds(*DrawIn(text, narrow, DT_RIGHT).canvas, INK).right,
              InkBounds(*DrawIn(text, RECT{0, 5, 56, 28}, DT_RIGHT).canvas, INK).right);
}

TEST_F(Text, TransparentModeDrawsOnlyInkAndCalcRectDrawsNothing)
{
    Drawn transparent = DrawIn("Score", RECT{10, 2, 190, 28}, DT_LEFT, TRANSPARENT);
    RECT ink = InkBounds(*transparent.canvas, INK);
    EXPECT_TRUE(SameRect(Painted(*transparent.canvas), ink));

    TestCanvas canvas(100, 30);
    HFONT font = MakeTestFont(14, 400, "Arial");
    SelectObject(canvas.dc, font);
    RECT r{10, 4, 12, 6};
    EXPECT_EQ(DrawText(canvas.dc, "Score", -1, &r, DT_CALCRECT), 14);
    SIZE size{};
    GetTextExtentPoint(canvas.dc, "Score", 5, &size);
    EXPECT_TRUE(SameRect(r, RECT{10, 4, static_cast<short>(10 + size.cx), 18}));
    EXPECT_TRUE(SameRect(Painted(canvas), RECT{32767, 32767, -1, -1}));
    EXPECT_FALSE(DeleteObject(font)) << "still selected";
}

TEST_F(Text, TextOutPutsTheCellTopAtY)
{
    TestCanvas canvas(100, 40);
    HFONT font = MakeTestFont(16, 450, "Arial");
    SelectObject(canvas.dc, font);
    SetBkColor(canvas.dc, RGB(255, 255, 0));
    EXPECT_TRUE(TextOut(canvas.dc, 7, 9, "Hand", 4));
    SIZE size{};
    GetTextExtentPoint(canvas.dc, "Hand", 4, &size);
    EXPECT_TRUE(SameRect(Painted(canvas), RECT{7, 9, static_cast<short>(7 + size.cx), 25}));
    EXPECT_EQ(InkBounds(canvas, INK).bottom, 9 + 13);
}

TEST_F(Text, BytesAreWindows1252)
{
    // The euro sign draws the font's euro; an undefined byte has no glyph of its own.
    std::string euro = DrawIn("\x80", RECT{0, 0, 40, 30}, DT_LEFT, TRANSPARENT).canvas->Picture(0, 0, 40, 20);
    std::string missing = DrawIn("\x81", RECT{0, 0, 40, 30}, DT_LEFT, TRANSPARENT).canvas->Picture(0, 0, 40, 20);
    EXPECT_NE(euro.find('#'), std::string::npos);
    EXPECT_NE(euro, missing);
}

TEST_F(Text, WeightsFromSixHundredAreBold)
{
    auto widthOf = [](int weight) {
        TestCanvas canvas(10, 10);
        HFONT font = MakeTestFont(-11, weight, "MS Sans Serif");
        SelectObject(canvas.dc, font);
        SIZE size{};
        GetTextExtentPoint(canvas.dc, "Hall of Fame", 12, &size);
        return size.cx;
    };
    EXPECT_EQ(widthOf(450), widthOf(400));
    EXPECT_GT(widthOf(600), widthOf(400));
    EXPECT_EQ(widthOf(700), widthOf(600));
}

TEST_F(Text, UnknownFacesFallBackToASansFace)
{
    for (const char* face : {"No Such Face Anywhere", "MS Sans Serif", ""}) {
        TestCanvas canvas(100, 30);
        HFONT font = MakeTestFont(-11, 400, face);
        ASSERT_NE(font, nullptr) << face;
        SelectObject(canvas.dc, font);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(canvas.dc, &tm));
        EXPECT_GE(tm.tmHeight, 11) << face;
        EXPECT_LE(tm.tmHeight, 14) << face;
        EXPECT_GE(tm.tmAveCharWidth, 5) << face;
        EXPECT_LE(tm.tmAveCharWidth, 7) << face;
        SetBkMode(canvas.dc, TRANSPARENT);
        TextOut(canvas.dc, 2, 2, "OK", 2);
        EXPECT_GT(InkBounds(canvas, INK).right, 0) << face;
    }
}

// With no font file at all, text draws nothing but still measures sensibly,
// so that layouts built on the metrics keep their shape.
TEST_F(Text, WithoutAnyFontNothingIsDrawnAndMetricsStaySane)
{
    struct Case {
        int lfHeight, minHeight, maxHeight;
    };
    for (Case c : {Case{16, 16, 16}, Case{14, 14, 14}, Case{-11, 11, 14}, Case{0, 12, 20}}) {
        LOGFONT lf = TestFont(c.lfHeight, 400, "Arial");
        HFONT font = gdi::HandleOf<HFONT>(gdi::AddObject(gdi::FontObject{lf, gdi::FontFace::Unavailable(lf)}));
        TestCanvas canvas(60, 30);
        SelectObject(canvas.dc, font);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(canvas.dc, &tm));
        EXPECT_GE(tm.tmHeight, c.minHeight) << c.lfHeight;
        EXPECT_LE(tm.tmHeight, c.maxHeight) << c.lfHeight;
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        EXPECT_GT(tm.tmAveCharWidth, 0);
        SIZE size{};
        GetTextExtentPoint(canvas.dc, "Score", 5, &size);
        EXPECT_EQ(size.cx, 5 * tm.tmAveCharWidth);
        SetBkMode(canvas.dc, TRANSPARENT);
        RECT r{0, 0, 60, 30};
        EXPECT_EQ(DrawText(canvas.dc, "Score", -1, &r, DT_LEFT), tm.tmHeight);
        EXPECT_TRUE(SameRect(Painted(canvas), RECT{32767, 32767, -1, -1})) << c.lfHeight;
    }
}

// The program draws only the faces and sizes of its glyph table; any other
// request draws with the nearest of them: the same family first, then the
// nearest cell height, then the weight.
TEST_F(Text, RequestsOutsideTheTableTakeTheNearestFaceHeld)
{
    struct Case {
        int lfHeight, weight;
        const char* face;
        int heldHeight, heldWeight;
        const char* heldFace;
    };
    const Case cases[] = {
        {16, 400, "Arial", 16, 450, "Arial"},                   // weights below 600 draw alike
        {-32768, 400, "Arial", 16, 450, "Arial"},               // the largest held
        {0, 400, "Arial", 16, 450, "Arial"},                    // 0 is the usual 16-pixel cell
        {15, 400, "Arial", 16, 450, "Arial"},                   // a tie goes to the first held
        {1, 400, "Arial", -11, 400, "MS Sans Serif"},           // the smallest held
        {16, 700, "Arial", 16, 450, "Arial"},                   // the size before the weight
        {-12, 700, "Arial", -11, 700, "MS Sans Serif"},         // near in size, then bold
        {-11, 400, "MS Shell Dlg", -11, 400, "MS Sans Serif"},  // one family, another name
        {14, 400, "No Such Face Anywhere", 14, 400, "Arial"},   // no family held: by size
        {16, 700, "sans-serif", 16, 450, "Arial"},
    };
    for (const Case& c : cases) {
        const int index = gdi::NearestTableFace(TestFont(c.lfHeight, c.weight, c.face));
        ASSERT_GE(index, 0);
        const gdi::GlyphFace& held = gdi::GLYPH_FACES[index];
        EXPECT_EQ(held.lfHeight, c.heldHeight) << c.face << " " << c.lfHeight << "/" << c.weight;
        EXPECT_EQ(held.lfWeight, c.heldWeight) << c.face << " " << c.lfHeight << "/" << c.weight;
        EXPECT_STREQ(held.faceName, c.heldFace) << c.face << " " << c.lfHeight << "/" << c.weight;
    }
    // Drawn with a size outside the table, text measures as the face held.
    TestCanvas canvas(40, 40);
    HFONT font = MakeTestFont(-32768, 400, "Arial");
    SelectObject(canvas.dc, font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(canvas.dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    RECT r{0, 0, 40, 40};
    EXPECT_EQ(DrawText(canvas.dc, "W", 1, &r, DT_LEFT), 16);
    EXPECT_GT(InkBounds(canvas, INK).right, 0);
}

TEST_F(Text, ContextWithoutAFontUsesTheSystemFont)
{
    TestCanvas canvas(100, 30);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(canvas.dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    HGDIOBJ system = GetStockObject(SYSTEM_FONT);
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(DeleteObject(system));
    // The system font is what a new context holds, so that a font selected
    // in and then out again can be deleted.
    HFONT font = MakeTestFont(14, 400, "Arial");
    EXPECT_EQ(SelectObject(canvas.dc, font), system);
    EXPECT_EQ(SelectObject(canvas.dc, system), font);
    EXPECT_TRUE(DeleteObject(font));
}

}  // namespace
