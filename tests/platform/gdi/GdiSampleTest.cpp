// A picture in the game's manner (blue frame, bevelled boxes, captions, the
// two text fonts, a card) saved as a PNG for the eye, with a few
// checks of the frame that a look alone would miss.
#include "tests/platform/gdi/GdiTestCanvas.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Draws from the first point up to, but not including, the second. The old pen has to go back
// before the deletion, since DeleteObject refuses a pen that a context holds.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color, int width)
{
    HPEN pen = CreatePen(PS_SOLID, width, color);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveTo(dc, x1, y1);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// The sides run round the rectangle so that each starts where the last one ended. That start point
// fills the corner pixel the previous line leaves out, and the fourth line ends where the first
// began.
void Frame(HDC dc, RECT r, COLORREF color, int width)
{
    Line(dc, r.left, r.top, r.right, r.top, color, width);
    Line(dc, r.right, r.top, r.right, r.bottom, color, width);
    Line(dc, r.right, r.bottom, r.left, r.bottom, color, width);
    Line(dc, r.left, r.bottom, r.left, r.top, color, width);
}

// The outline is drawn with whatever pen the context holds, black by default. The inner lines lie
// w pixels inside and go round in one direction, so each corner takes the colour of the line that
// starts there: the top right and bottom right are light, the other two black.
void Bevel(HDC dc, RECT r, int w)
{
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(dc, grey);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    Line(dc, r.left + w, r.bottom - w, r.left + w, r.top + w, RGB(0, 0, 0), 1);
    Line(dc, r.left + w, r.top + w, r.right - w, r.top + w, RGB(0, 0, 0), 1);
    Line(dc, r.right - w, r.top + w, r.right - w, r.bottom - w, RGB(192, 192, 192), 1);
    Line(dc, r.right - w, r.bottom - w, r.left + w, r.bottom - w, RGB(192, 192, 192), 1);
    SelectObject(dc, old);
    DeleteObject(grey);
}

// The background colour is set to the colour of the fill, so opaque text leaves no visible cells
// behind the letters. Font and background colour are put back, but the text colour stays as ink,
// so each caller has to pass its own.
void TextBox(HDC dc, HFONT font, const char* text, RECT r, COLORREF ink, COLORREF background, UINT format)
{
    HBRUSH brush = CreateSolidBrush(background);
    HGDIOBJ old = SelectObject(dc, font);
    FillRect(dc, &r, brush);
    SetTextColor(dc, ink);
    COLORREF oldBk = SetBkColor(dc, background);
    DrawText(dc, text, -1, &r, format);
    SetBkColor(dc, oldBk);
    SelectObject(dc, old);
    DeleteObject(brush);
}

TEST(GdiSample, GameLikePictureIsDrawnAndSaved)
{
    // This test has no fixture, so it resets the state itself, before the canvas makes its
    // context.
    ResetGdi();
    TestCanvas canvas(523, 382);
    HDC dc = canvas.dc;
    HFONT caption = MakeTestFont(16, 450, "Arial");
    HFONT list = MakeTestFont(14, 400, "Arial");
    HFONT dialog = MakeTestFont(-11, 400, "MS Sans Serif");

    RECT client{0, 0, 523, 382};
    RECT inner = client;
    // A width-2 line also covers the pixels above and to the left of it. With an inset of 2, the
    // left side covers columns 1 and 2 and the right side, at x = 521, covers 520 and 521, which
    // leaves columns 0 and 522 white.
    inner.left += 2, inner.top += 2, inner.right -= 2, inner.bottom -= 2;
    Frame(dc, inner, RGB(0, 0, 255), 2);
    // The frame lies symmetrically: one white pixel outside it on every side.
    const std::map<std::uint32_t, char> blue{{0x0000FF, 'B'}};
    EXPECT_EQ(canvas.Picture(0, 0, 4, 4, blue), Rows({"....", ".BBB", ".BBB", ".BB."}));
    EXPECT_EQ(canvas.Picture(519, 378, 523, 382, blue), Rows({".BB.", "BBB.", "BBB.", "...."}));

    Bevel(dc, RECT{80, 8, 100, 374}, 6);
    Bevel(dc, RECT{300, 8, 320, 374}, 6);
    for (int i = 0; i < 3; ++i) Bevel(dc, RECT{10, static_cast<short>(20 + 90 * i), 70, static_cast<short>(100 + 90 * i)}, 5);
    Bevel(dc, RECT{330, 20, 510, 60}, 3);
    const char* captions[] = {"Score", "Level", "Elapsed Time"};
    for (int i = 0; i < 3; ++i) {
        // The groups start at 70, 120 and 170. Each has a caption of 18 rows and a box of 26, then
        // a gap of 6 rows.
        short top = static_cast<short>(70 + 50 * i);
        TextBox(dc, caption, captions[i], RECT{330, top, 510, static_cast<short>(top + 18)}, RGB(0, 128, 0), RGB(255, 255, 255), DT_CENTER);
        Bevel(dc, RECT{330, static_cast<short>(top + 18), 510, static_cast<short>(top + 44)}, 3);
        // The text rectangle must stay clear of the bevel, because TextBox fills it first. The
        // inner lines lie at top + 21 and top + 41, and the fill covers top + 23 to top + 38.
        TextBox(dc,
                caption,
                i == 0   ? "1234"
                : i == 1 ? "10"
                         : "1:23:45",
                RECT{336, static_cast<short>(top + 23), 504, static_cast<short>(top + 39)},
                RGB(255, 255, 0),
                RGB(128, 128, 128),
                DT_RIGHT);
    }
    TextBox(dc, caption, "Royal Flush", RECT{336, 26, 504, 54}, RGB(255, 0, 0), RGB(128, 128, 128), DT_CENTER);
    Bevel(dc, RECT{330, 220, 510, 374}, 3);
    // The space after \x80 ends the escape. Without it the digits 4 and 2 would be read as part of
    // the same hexadecimal number.
    const char* rows[] = {"1. Alexander  12345", "2. Zo\xeb  9870", "3. Hall of Fame  \x80 42", "4. gjpqy QWERTY  7"};
    for (int i = 0; i < 4; ++i) {
        short top = static_cast<short>(228 + 16 * i);
        TextBox(dc, list, rows[i], RECT{338, top, 502, static_cast<short>(top + 14)}, RGB(0, 0, 0), RGB(128, 128, 128), DT_LEFT);
    }
    TextBox(
        dc, dialog, "To play, put card in hands like Poker Game.", RECT{104, 300, 296, 314}, RGB(0, 0, 255), RGB(255, 255, 255), DT_LEFT);
    TextBox(dc, caption, "Cut at both edges of its box", RECT{120, 330, 280, 348}, RGB(0, 0, 0), RGB(255, 255, 192), DT_CENTER);

    // A "card": a bitmap of a red border, 50 x 70, into a 50 x 72 block.
    HBITMAP card = CreateCompatibleBitmap(dc, 50, 70);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, card);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(memory, red);
    Rectangle(memory, 0, 0, 50, 70);
    SelectObject(memory, oldPen);
    DeleteObject(red);
    // The block is two rows taller than the card, so only rows 25 to 94 are copied and rows 95 and
    // 96 keep the box behind it.
    BitBlt(dc, 15, 25, 50, 72, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(card);

    // TextBox has put the previous font back each time, so the canvas, which is still alive, holds
    // none of these three.
    DeleteObject(caption);
    DeleteObject(list);
    DeleteObject(dialog);
    // Saved outside the source tree: GDI_SAMPLE_PNG names the file, else the test's temporary folder.
    const char* wanted = std::getenv("GDI_SAMPLE_PNG");
    // An unset variable and an empty one both lead to the temporary folder. The null check has to
    // come before the pointer is read.
    std::string path = wanted && *wanted ? wanted : ::testing::TempDir() + "gdi-sample.png";
    EXPECT_TRUE(SavePng(canvas.Pixels(), path.c_str())) << path;
}

}  // namespace
