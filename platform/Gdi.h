// Device contexts, pens, brushes, bitmaps and the drawing operations, on a
// 24-bit framebuffer, exact to the pixel.
#pragma once

#include "platform/Types.h"

// Stock objects
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;

// Pen styles
constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;

// Raster operations
constexpr DWORD SRCCOPY = 0x00CC0020;

// Background modes
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

struct BITMAP {
    int bmType;
    int bmWidth;
    int bmHeight;
    int bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
};

// A context for the whole client area. Drawing shows at once in the window.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// Erases the invalid area with the class background brush and returns a
// context clipped to it; EndPaint validates the window.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// Returns the object that was selected before, or null on failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Stock objects and objects still selected into a context are not deleted.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int object);
// Fills in a BITMAP for a bitmap handle; returns the bytes written, 0 on failure.
int GetObject(HGDIOBJ object, int size, void* buffer);

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

// MoveTo returns the previous position as MAKELONG(x, y). LineTo draws from the
// current position to (x, y): the start point is drawn, the end point is not.
DWORD MoveTo(HDC dc, int x, int y);
BOOL LineTo(HDC dc, int x, int y);
// Outline with the pen on columns left and right-1 and rows top and bottom-1;
// the inside filled with the brush.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC dc, const RECT* rect);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// Returns 0xFFFFFFFF for a point outside the surface or the clip.
COLORREF GetPixel(HDC dc, int x, int y);
// Copies only the pixels that exist in the source.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
// Moves the pixels of scroll by (dx, dy), writing only inside clip (null: the
// whole surface); updateRect receives the part of clip that the move left
// uncovered. Nothing is painted there. update must be null.
BOOL ScrollDC(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect);

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
