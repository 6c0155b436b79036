// Fonts and text. Glyphs come from a table made when the program is built,
// drawn crisp (monochrome), as on the original screen.
#pragma once

#include "platform/Types.h"

constexpr int LF_FACESIZE = 32;

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE OUT_STROKE_PRECIS = 3;
constexpr BYTE CLIP_STROKE_PRECIS = 2;

struct LOGFONT {
    short lfHeight;  // >0: character cell height in pixels, internal leading included; <0: character height
    short lfWidth;
    short lfEscapement;
    short lfOrientation;
    short lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};

struct TEXTMETRIC {
    int tmHeight;
    int tmAscent;
    int tmDescent;
    int tmInternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
};

struct SIZE {
    int cx;
    int cy;
};

// DrawText formats
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;

HFONT CreateFontIndirect(const LOGFONT* font);
// Draws one line at the top of rect (count -1: up to the zero), clipped to
// rect, in the selected font, text colour and (when opaque) background colour.
// Returns the height of the text drawn.
int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format);
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int count, SIZE* size);
