// The drawing operations everything on the screen is made of.
#pragma once

#include "platform/Types.h"

// The two fonts, made once at window creation.
extern HFONT captionFont;
extern HFONT listFont;

void DrawLine(HDC dc, int x1, int y1, int x2, int y2, int red, int green, int blue, int width);
void DrawFrame(HDC dc, const RECT* rect, int red, int green, int blue, int width);
void DrawBevelBox(HDC dc, const RECT* rect, int inset);
void FillWhite(HDC dc, const RECT* rect);
void DrawTextBox(HDC dc, LPCSTR text, const RECT* rect, COLORREF textColor, COLORREF backColor, UINT format);
void DrawListText(HDC dc, LPCSTR text, const RECT* rect, COLORREF textColor, COLORREF backColor, UINT format);
HFONT MakeCaptionFont(int escapement, LPCSTR face);
HFONT MakeListFont(int escapement, LPCSTR face);
// Copies a 50 x 72 block of the bitmap (the pixels it has) to rect's top-left corner.
void BlitCard(HWND window, HBITMAP bitmap, const RECT* rect);
// Copies a block of rect's size.
void BlitBitmap(HWND window, HBITMAP bitmap, const RECT* rect);
