// A memory DC on a white bitmap for the drawing tests, and a picture of a
// block of its pixels as text ('.' white, '#' black, other colours by letter);
// fonts as the game asks for them.
#pragma once

#include "platform/Gdi.h"
#include "platform/Text.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiState.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>

// A LOGFONT of the given height, weight and face, as the game fills one in.
inline LOGFONT TestFont(int height, int weight, const char* face)
{
    LOGFONT lf{};
    lf.lfHeight = static_cast<short>(height);
    lf.lfWeight = static_cast<short>(weight);
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

inline HFONT MakeTestFont(int height, int weight, const char* face)
{
    LOGFONT lf = TestFont(height, weight, face);
    return CreateFontIndirect(&lf);
}

class TestCanvas {
public:
    TestCanvas(int width, int height)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, width, height);
        previous = SelectObject(dc, bitmap);
    }
    ~TestCanvas()
    {
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    TestCanvas(const TestCanvas&) = delete;
    TestCanvas& operator=(const TestCanvas&) = delete;

    std::uint32_t At(int x, int y) const { return BitmapPixels(bitmap)->At(x, y); }
    const Framebuffer& Pixels() const { return *BitmapPixels(bitmap); }
    void Fill(COLORREF color)
    {
        HBRUSH brush = CreateSolidBrush(color);
        RECT all{0, 0, static_cast<short>(Pixels().width), static_cast<short>(Pixels().height)};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    // Rows of the block (left, top) to (right, bottom), right and bottom exclusive.
    std::string Picture(int left, int top, int right, int bottom, const std::map<std::uint32_t, char>& names = {}) const
    {
        std::string text;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) text += Name(At(x, y), names);
            text += '\n';
        }
        return text;
    }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;

private:
    static char Name(std::uint32_t pixel, const std::map<std::uint32_t, char>& names)
    {
        auto found = names.find(pixel);
        if (found != names.end()) return found->second;
        if (pixel == 0x00FFFFFF) return '.';
        if (pixel == 0x00000000) return '#';
        return '?';
    }
    HGDIOBJ previous = nullptr;
};

// Joins picture rows written one per string literal.
inline std::string Rows(std::initializer_list<const char*> rows)
{
    std::string text;
    for (const char* row : rows) {
        text += row;
        text += '\n';
    }
    return text;
}
