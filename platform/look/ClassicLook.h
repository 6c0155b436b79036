// The classic look shared by menus, dialogs and message boxes: colours, the
// 8-point sans-serif they write in, and small drawing helpers on a DC.
#pragma once

#include "platform/Gdi.h"
#include "platform/Text.h"

namespace look {

constexpr COLORREF FACE = RGB(192, 192, 192);
constexpr COLORREF TEXT = RGB(0, 0, 0);
constexpr COLORREF FRAME = RGB(0, 0, 0);
constexpr COLORREF HIGHLIGHT = RGB(0, 0, 128);
constexpr COLORREF HIGHLIGHT_TEXT = RGB(255, 255, 255);
constexpr COLORREF GRAYED = RGB(128, 128, 128);
constexpr COLORREF SHADOW = RGB(128, 128, 128);
constexpr COLORREF LIGHT = RGB(255, 255, 255);
constexpr COLORREF WINDOW = RGB(255, 255, 255);

// The face the dialogs of the program name, and its 8-point size: 11-pixel
// characters (in a 13-pixel cell on the original screen).
inline constexpr const char* UI_FACE = "MS Sans Serif";
constexpr int UI_FONT_HEIGHT = -11;

// Selects a freshly made 8-point UI font into dc for the scope's life.
class FontScope {
public:
    FontScope(HDC dc, int weight = FW_NORMAL);
    ~FontScope();
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    HDC dc;
    HFONT font;
    HGDIOBJ previous;
};

void FillColor(HDC dc, const RECT& rect, COLORREF color);
// A one-pixel line from (x1, y1) up to but not including (x2, y2).
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color);
// A frame one pixel wide just inside rect.
void FrameColor(HDC dc, const RECT& rect, COLORREF color);
// A raised (or sunken) bevel one pixel wide just inside rect.
void Bevel(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
// Pixels of rows of '#' and '.' with the top-left at (x, y).
void Pattern(HDC dc, int x, int y, const char* const* rows, int rowCount, COLORREF color);
// Every other pixel of rect's outline, as a focus mark.
void DottedFrame(HDC dc, const RECT& rect);

int TextWidth(HDC dc, const char* text, int count = -1);
int TextHeight(HDC dc);
// One line at (x, y), transparent, clipped to the right and bottom of clip.
void Text(HDC dc, int x, int y, const char* text, int count, COLORREF color, const RECT& clip);

void CheckMark(HDC dc, int x, int y, COLORREF color);
void SubmenuArrow(HDC dc, int x, int y, COLORREF color);

}  // namespace look
