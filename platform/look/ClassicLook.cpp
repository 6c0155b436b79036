// Drawing helpers of the classic look (see ClassicLook.h).
#include "platform/look/ClassicLook.h"

#include <cstring>

namespace look {

// Draws the basic shapes and text of the classic look on a device context. Frames are a Bevel in
// one colour, a Bevel is four Line calls, and the small marks are character grids that Pattern
// sets pixel by pixel. TextWidth, TextHeight and Text use whatever font the context holds, so a
// FontScope must be alive around them for the UI font to apply.
FontScope::FontScope(HDC dc, int weight) : dc(dc)
{
    LOGFONT logFont{};
    logFont.lfHeight = UI_FONT_HEIGHT;
    logFont.lfWeight = static_cast<short>(weight);
    std::strncpy(logFont.lfFaceName, UI_FACE, LF_FACESIZE - 1);
    font = CreateFontIndirect(&logFont);
    previous = font ? SelectObject(dc, font) : nullptr;
}

// The old font goes back first, so the made font is no longer selected when it is deleted.
FontScope::~FontScope()
{
    if (previous) SelectObject(dc, previous);
    if (font) DeleteObject(font);
}

void FillColor(HDC dc, const RECT& rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color)
{
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveTo(dc, x1, y1);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void FrameColor(HDC dc, const RECT& r, COLORREF color)
{
    Bevel(dc, r, color, color);
}

// Since a line leaves out its end point, the corners are shared out: for a 4 by 3 rect at (0, 0)
// the top covers x 0 to 2 and the left y 0 to 1, then the right covers y 0 to 2 and the bottom x 0
// to 2. Only the upper left corner takes topLeft. An empty rect draws nothing.
void Bevel(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
    Line(dc, r.left, r.top, r.right - 1, r.top, topLeft);
    Line(dc, r.left, r.top, r.left, r.bottom - 1, topLeft);
    Line(dc, r.right - 1, r.top, r.right - 1, r.bottom, bottomRight);
    Line(dc, r.left, r.bottom - 1, r.right - 1, r.bottom - 1, bottomRight);
}

void Pattern(HDC dc, int x, int y, const char* const* rows, int rowCount, COLORREF color)
{
    for (int row = 0; row < rowCount; ++row) {
        for (int col = 0; rows[row][col]; ++col) {
            if (rows[row][col] == '#') SetPixel(dc, x + col, y + row, color);
        }
    }
}

void DottedFrame(HDC dc, const RECT& r)
{
    // phase runs on round the corners. A 4 by 3 rect has 3 + 2 + 3 + 2 = 10 outline pixels, each
    // visited once, so 5 are set and the pattern closes evenly.
    int phase = 0;
    auto dot = [&](int x, int y) {
        if ((phase++ & 1) == 0) SetPixel(dc, x, y, TEXT);
    };
    for (int x = r.left; x < r.right - 1; ++x) dot(x, r.top);
    for (int y = r.top; y < r.bottom - 1; ++y) dot(r.right - 1, y);
    for (int x = r.right - 1; x > r.left; --x) dot(x, r.bottom - 1);
    for (int y = r.bottom - 1; y > r.top; --y) dot(r.left, y);
}

int TextWidth(HDC dc, const char* text, int count)
{
    if (count < 0) count = static_cast<int>(std::strlen(text));
    if (count == 0) return 0;
    SIZE size{};
    // If measuring fails, six pixels a character stand in, so a layout still gets a usable width.
    return GetTextExtentPoint(dc, text, count, &size) ? size.cx : count * 6;
}

int TextHeight(HDC dc)
{
    TEXTMETRIC metrics{};
    return GetTextMetrics(dc, &metrics) && metrics.tmHeight > 0 ? metrics.tmHeight : 13;
}

void Text(HDC dc, int x, int y, const char* text, int count, COLORREF color, const RECT& clip)
{
    if (count < 0) count = static_cast<int>(std::strlen(text));
    if (count == 0) return;
    RECT r{static_cast<short>(x), static_cast<short>(y), clip.right, clip.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    DrawText(dc, text, count, &r, DT_LEFT | DT_SINGLELINE);
}

void CheckMark(HDC dc, int x, int y, COLORREF color)
{
    static const char* const rows[] = {
        "......#",
        ".....##",
        "#...###",
        "##.###.",
        "#####..",
        ".###...",
        "..#....",
    };
    Pattern(dc, x, y, rows, 7, color);
}

void SubmenuArrow(HDC dc, int x, int y, COLORREF color)
{
    static const char* const rows[] = {
        "#...",
        "##..",
        "###.",
        "####",
        "###.",
        "##..",
        "#...",
    };
    Pattern(dc, x, y, rows, 7, color);
}

}  // namespace look
