// The drawing operations everything on the screen is made of. Each makes the
// pens and brushes it needs and deletes them again; only the fonts persist.
#include "screen/Primitives.h"

#include "platform/Gdi.h"
#include "platform/Text.h"
#include "screen/Colours.h"

#include <cstring>

HFONT captionFont;
HFONT listFont;

namespace {

constexpr COLORREF BOX_GREY = GREY;
constexpr COLORREF BEVEL_DARK = BLACK;
constexpr COLORREF BEVEL_LIGHT = LIGHT_GREY;
constexpr COLORREF FILL_WHITE = WHITE;
constexpr int BLOCK_WIDTH = 50;   // a card image's width
constexpr int BLOCK_HEIGHT = 72;  // a landed card's rectangle; the images are 70 high

void LineOfColor(HDC dc, int x1, int y1, int x2, int y2, COLORREF color)
{
    DrawLine(dc, x1, y1, x2, y2, GetRValue(color), GetGValue(color), GetBValue(color), 1);
}

void TextInBox(HDC dc, HFONT font, LPCSTR text, const RECT* rect, COLORREF textColor, COLORREF backColor, UINT format)
{
    HBRUSH brush = CreateSolidBrush(backColor);
    HGDIOBJ previousFont = SelectObject(dc, font);
    FillRect(dc, rect, brush);
    SetTextColor(dc, textColor);
    COLORREF previousBack = SetBkColor(dc, backColor);
    RECT box = *rect;
    DrawText(dc, text, -1, &box, format);
    SetBkColor(dc, previousBack);
    SelectObject(dc, previousFont);
    DeleteObject(brush);
}

// Copies width x height of the bitmap (the pixels it has) to (x, y) of the
// window. A missing image leaves the screen as it was.
void CopyBitmap(HWND window, HBITMAP bitmap, int x, int y, int width, int height)
{
    if (bitmap == nullptr) return;
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(dc, x, y, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(window, dc);
}

HFONT MakeFont(int height, int weight, int escapement, LPCSTR face)
{
    LOGFONT font;
    std::memset(&font, 0, sizeof font);
    font.lfHeight = static_cast<short>(height);
    font.lfWeight = static_cast<short>(weight);
    font.lfEscapement = static_cast<short>(escapement);
    font.lfOutPrecision = OUT_STROKE_PRECIS;
    font.lfClipPrecision = CLIP_STROKE_PRECIS;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&font);
}

}  // namespace

void DrawLine(HDC dc, int x1, int y1, int x2, int y2, int red, int green, int blue, int width)
{
    HPEN pen = CreatePen(PS_SOLID, width, RGB(red, green, blue));
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveTo(dc, x1, y1);
    LineTo(dc, x2, y2);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void DrawFrame(HDC dc, const RECT* rect, int red, int green, int blue, int width)
{
    const RECT& r = *rect;
    DrawLine(dc, r.left, r.top, r.right, r.top, red, green, blue, width);
    DrawLine(dc, r.right, r.top, r.right, r.bottom, red, green, blue, width);
    DrawLine(dc, r.right, r.bottom, r.left, r.bottom, red, green, blue, width);
    DrawLine(dc, r.left, r.bottom, r.left, r.top, red, green, blue, width);
}

void DrawBevelBox(HDC dc, const RECT* rect, int inset)
{
    const RECT& r = *rect;
    const int w = inset;
    HBRUSH grey = CreateSolidBrush(BOX_GREY);
    HGDIOBJ previous = SelectObject(dc, grey);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    // A sunken rectangle inside: dark on the left and top, light on the right
    // and bottom; each corner goes to the line that starts there.
    LineOfColor(dc, r.left + w, r.bottom - w, r.left + w, r.top + w, BEVEL_DARK);
    LineOfColor(dc, r.left + w, r.top + w, r.right - w, r.top + w, BEVEL_DARK);
    LineOfColor(dc, r.right - w, r.top + w, r.right - w, r.bottom - w, BEVEL_LIGHT);
    LineOfColor(dc, r.right - w, r.bottom - w, r.left + w, r.bottom - w, BEVEL_LIGHT);
    SelectObject(dc, previous);
    DeleteObject(grey);
}

void FillWhite(HDC dc, const RECT* rect)
{
    HBRUSH white = CreateSolidBrush(FILL_WHITE);
    FillRect(dc, rect, white);
    DeleteObject(white);
}

void DrawTextBox(HDC dc, LPCSTR text, const RECT* rect, COLORREF textColor, COLORREF backColor, UINT format)
{
    TextInBox(dc, captionFont, text, rect, textColor, backColor, format);
}

void DrawListText(HDC dc, LPCSTR text, const RECT* rect, COLORREF textColor, COLORREF backColor, UINT format)
{
    TextInBox(dc, listFont, text, rect, textColor, backColor, format);
}

HFONT MakeCaptionFont(int escapement, LPCSTR face)
{
    captionFont = MakeFont(16, 450, escapement, face);
    return captionFont;
}

HFONT MakeListFont(int escapement, LPCSTR face)
{
    listFont = MakeFont(14, 400, escapement, face);
    return listFont;
}

void BlitCard(HWND window, HBITMAP bitmap, const RECT* rect)
{
    CopyBitmap(window, bitmap, rect->left, rect->top, BLOCK_WIDTH, BLOCK_HEIGHT);
}

void BlitBitmap(HWND window, HBITMAP bitmap, const RECT* rect)
{
    CopyBitmap(window, bitmap, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
}
