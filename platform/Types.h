// Basic types, handles and constants of the platform layer, spelled as the
// 16-bit desktop platform spells them. All text is Windows-1252 bytes.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using LONG = std::int32_t;
using WPARAM = std::uint32_t;
using LPARAM = std::int32_t;
using LRESULT = std::int32_t;
using LPSTR = char*;
using LPCSTR = const char*;
using COLORREF = DWORD;  // 0x00bbggrr

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Opaque handles. Their values are ids in the platform's own tables, never
// pointers to anything; 0 is the null handle.
struct HWND__;
struct HDC__;
struct HPEN__;
struct HBRUSH__;
struct HFONT__;
struct HBITMAP__;
struct HMENU__;
struct HINSTANCE__;
struct HICON__;
struct HCURSOR__;
struct HRGN__;
using HWND = HWND__*;
using HDC = HDC__*;
using HPEN = HPEN__*;
using HBRUSH = HBRUSH__*;
using HFONT = HFONT__*;
using HBITMAP = HBITMAP__*;
using HMENU = HMENU__*;
using HINSTANCE = HINSTANCE__*;
using HICON = HICON__*;
using HCURSOR = HCURSOR__*;
using HRGN = HRGN__*;
using HGDIOBJ = void*;  // any pen, brush, font or bitmap

struct RECT {
    short left;
    short top;
    short right;
    short bottom;
};

struct POINT {
    short x;
    short y;
};

constexpr COLORREF RGB(int red, int green, int blue)
{
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

constexpr WORD LOWORD(DWORD v)
{
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(DWORD v)
{
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr LONG MAKELONG(WORD low, WORD high)
{
    return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}

// A resource named by number, as the platform's MAKEINTRESOURCE makes it.
inline LPCSTR MAKEINTRESOURCE(int id)
{
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
inline bool IS_INTRESOURCE(LPCSTR name)
{
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}
inline int RESOURCE_ID(LPCSTR name)
{
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(name) & 0xFFFF);
}
