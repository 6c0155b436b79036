// Text: fonts from a LOGFONT, one line of text drawn or measured in the
// selected font, the cell metrics.
#include "platform/Text.h"

#include "platform/gdi/FontFace.h"
#include "platform/gdi/GdiState.h"

#include <algorithm>
#include <cstring>

using namespace gdi;

namespace {

// Falls back to the stock system font when the context's font handle finds no font object. Null
// comes back only if that lookup fails too, and each caller then gives up before measuring or
// drawing.
FontFace* FaceIn(DeviceContext& dc)
{
    FontObject* font = Find<FontObject>(dc.font);
    if (!font) font = Find<FontObject>(Stock(SYSTEM_FONT));
    return font ? &gdi::FaceOf(*font) : nullptr;
}

// A negative count means the text ends at its NUL. Null text has length 0 whatever the count, so
// DrawText never reads through it.
int Length(LPCSTR text, int count)
{
    if (!text) return 0;
    return count < 0 ? static_cast<int>(std::strlen(text)) : count;
}

// Sums advances, not ink widths, so the result is where the pen ends. The cast to unsigned char
// keeps bytes from 0x80 up from becoming negative glyph numbers where char is signed.
int Width(FontFace& face, LPCSTR text, int count)
{
    int width = 0;
    for (int i = 0; i < count; ++i) width += face.GlyphOf(static_cast<unsigned char>(text[i])).advance;
    return width;
}

// Draws a run with its cell's top-left corner at logical (x, y): the cells
// filled with the background colour first when opaque, then the ink.
void DrawRun(Canvas& canvas, const DeviceContext& dc, FontFace& face, int x, int y, LPCSTR text, int count)
{
    const FontMetrics& metrics = face.Metrics();
    // The whole run's background goes down before any ink. Filling cell by cell would erase ink
    // that a glyph hangs over into its neighbour's cell.
    if (dc.bkMode == OPAQUE) canvas.Fill(x, y, x + Width(face, text, count), y + metrics.height, ToPixel(dc.bkColor));
    const std::uint32_t ink = ToPixel(dc.textColor);
    // Glyph tops count upward from the baseline: with y = 10 and ascent 13 the baseline is 23, and
    // a glyph with top 9 starts at row 14.
    const int baseline = y + metrics.ascent;
    int penX = x;
    for (int i = 0; i < count; ++i) {
        const Glyph& glyph = face.GlyphOf(static_cast<unsigned char>(text[i]));
        int left = penX + glyph.left;
        int top = baseline - glyph.top;
        for (int row = 0; row < glyph.rows; ++row) {
            for (int column = 0; column < glyph.width; ++column) {
                if (glyph.Ink(column, row)) canvas.Plot(left + column, top + row, ink);
            }
        }
        penX += glyph.advance;
    }
}

}  // namespace

HFONT CreateFontIndirect(const LOGFONT* font)
{
    if (!font) return nullptr;
    return HandleOf<HFONT>(AddObject(MakeFontObject(*font)));
}

int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format)
{
    DeviceContext* context = FindDC(dc);
    if (!context || !rect) return 0;
    FontFace* face = FaceIn(*context);
    if (!face) return 0;
    count = Length(text, count);
    const FontMetrics& metrics = face->Metrics();
    const int width = Width(*face, text, count);
    // Measuring only: left and top stay, right and bottom are set from the text, and nothing is
    // drawn.
    if (format & DT_CALCRECT) {
        rect->right = static_cast<short>(rect->left + width);
        rect->bottom = static_cast<short>(rect->top + metrics.height);
        return metrics.height;
    }
    int x = rect->left;
    if (format & DT_CENTER) {
        // A rectangle from 10 to 110 with text 40 wide gives 10 + (100 - 40) / 2 = 40. Text wider
        // than the rectangle starts left of it.
        x = rect->left + (rect->right - rect->left - width) / 2;
    } else if (format & DT_RIGHT) {
        x = rect->right - width;
    }
    int y = rect->top;
    // Vertical centring needs DT_SINGLELINE as well; DT_VCENTER alone leaves the text at the top.
    if ((format & DT_VCENTER) && (format & DT_SINGLELINE)) y = rect->top + (rect->bottom - rect->top - metrics.height) / 2;

    Canvas canvas = CanvasOf(*context);
    if (!(format & DT_NOCLIP)) {
        // The rectangle cuts the text and its background at its edges.
        canvas.clip = canvas.ToSurface(rect->left, rect->top, rect->right, rect->bottom);
    }
    // The cell height is returned even when nothing is drawn.
    if (canvas.Valid() && count > 0) DrawRun(canvas, *context, *face, x, y, text, count);
    return metrics.height;
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count)
{
    DeviceContext* context = FindDC(dc);
    if (!context || !text || count < 0) return FALSE;
    FontFace* face = FaceIn(*context);
    if (!face) return FALSE;
    Canvas canvas = CanvasOf(*context);
    if (canvas.Valid() && count > 0) DrawRun(canvas, *context, *face, x, y, text, count);
    return TRUE;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics)
{
    DeviceContext* context = FindDC(dc);
    if (!context || !metrics) return FALSE;
    FontFace* face = FaceIn(*context);
    if (!face) return FALSE;
    const FontMetrics& m = face->Metrics();
    *metrics = TEXTMETRIC{m.height, m.ascent, m.descent, m.internalLeading, m.aveCharWidth, m.maxCharWidth};
    return TRUE;
}

BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int count, SIZE* size)
{
    DeviceContext* context = FindDC(dc);
    // Null text is accepted with a count of 0, giving width 0 and the full cell height.
    if (!context || !size || count < 0 || (!text && count > 0)) return FALSE;
    FontFace* face = FaceIn(*context);
    if (!face) return FALSE;
    size->cx = Width(*face, text, count);
    size->cy = face->Metrics().height;
    return TRUE;
}
