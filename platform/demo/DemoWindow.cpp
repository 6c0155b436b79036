// The demo window: a block falls down a shaft one timer tick at a time,
// scrolled with ScrollDC, and rests at the floor with the timer stopped (so
// that the program is idle); Space gives it a new colour and drops it again;
// a box shows the last character typed.
#include "platform/demo/DemoWindow.h"

#include "platform/Platform.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr UINT IDT_FALL = 1;
constexpr UINT FALL_MS = 55;
constexpr int FALL_STEP = 10;

// The shaft the block falls in, its outline one pixel outside.
constexpr RECT SHAFT = {40, 20, 90, 360};
constexpr int BLOCK_WIDTH = 50;
constexpr int BLOCK_HEIGHT = 70;
// A sample of the block's colour that does not move.
constexpr RECT SWATCH = {130, 70, 160, 100};
constexpr RECT TITLE_BOX = {130, 20, 500, 50};
constexpr RECT KEY_BOX = {170, 70, 500, 100};

constexpr COLORREF COLOURS[] = {RGB(224, 32, 32), RGB(32, 160, 32), RGB(32, 64, 224), RGB(240, 160, 0)};
constexpr int COLOUR_COUNT = sizeof(COLOURS) / sizeof(COLOURS[0]);

struct DemoState {
    int colour = 0;
    int blockTop = SHAFT.top;
    WORD lastCharacter = 0;
    HFONT font = nullptr;
    bool keepTicking = false;  // the timer runs on while the block rests
};
// The window's state; the demo has one window for its whole run.
DemoState demo;

RECT BlockRect()
{
    RECT block;
    SetRect(&block, SHAFT.left, demo.blockTop, SHAFT.left + BLOCK_WIDTH, demo.blockTop + BLOCK_HEIGHT);
    return block;
}

void Fill(HDC dc, const RECT& area, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

void DrawBox(HDC dc, const RECT& box, const char* text)
{
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, oldBrush);
    RECT inside = box;
    InflateRect(&inside, -4, -4);
    HGDIOBJ oldFont = demo.font ? SelectObject(dc, demo.font) : nullptr;
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawText(dc, text, -1, &inside, DT_CENTER);
    if (oldFont) {
        SelectObject(dc, oldFont);
    }
}

void DrawKeyBox(HDC dc)
{
    char text[48];
    if (demo.lastCharacter >= 0x20 && demo.lastCharacter != 0x7F) {
        std::snprintf(text, sizeof text, "Last character: %c (0x%02X)", static_cast<char>(demo.lastCharacter), demo.lastCharacter);
    } else if (demo.lastCharacter != 0) {
        std::snprintf(text, sizeof text, "Last character: 0x%02X", demo.lastCharacter);
    } else {
        std::snprintf(text, sizeof text, "Type something");
    }
    DrawBox(dc, KEY_BOX, text);
}

// The shaft, the block and the swatch as the state has them.
void DrawShaft(HDC dc)
{
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, SHAFT.left - 1, SHAFT.top - 1, SHAFT.right + 1, SHAFT.bottom + 1);
    SelectObject(dc, oldBrush);
    Fill(dc, BlockRect(), COLOURS[demo.colour]);
    Fill(dc, SWATCH, COLOURS[demo.colour]);
}

void Paint(HDC dc)
{
    DrawShaft(dc);
    DrawBox(dc, TITLE_BOX, "Space: new colour   Esc: quit");
    DrawKeyBox(dc);
}

// One tick: the block moves down by scrolling its pixels, and the strip it
// left is erased; at the floor it rests and the timer stops.
void Fall(HWND window)
{
    const int step = std::min(FALL_STEP, SHAFT.bottom - (demo.blockTop + BLOCK_HEIGHT));
    if (step <= 0) {
        if (!demo.keepTicking) {
            KillTimer(window, IDT_FALL);
        }
        return;
    }
    HDC dc = GetDC(window);
    RECT block = BlockRect();
    RECT uncovered;
    ScrollDC(dc, 0, step, &block, &SHAFT, nullptr, &uncovered);
    FillRect(dc, &uncovered, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(window, dc);
    demo.blockTop += step;
}

void NewColour(HWND window)
{
    demo.colour = (demo.colour + 1) % COLOUR_COUNT;
    demo.blockTop = SHAFT.top;
    HDC dc = GetDC(window);
    DrawShaft(dc);
    ReleaseDC(window, dc);
    SetTimer(window, IDT_FALL, FALL_MS, nullptr);
}

LRESULT DemoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        LOGFONT font{};
        font.lfHeight = 16;
        font.lfWeight = FW_NORMAL;
        std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "Arial");
        demo.font = CreateFontIndirect(&font);
        if (SetTimer(window, IDT_FALL, FALL_MS, nullptr) == 0) {
            return -1;
        }
        return 0;
    }
    case WM_TIMER:
        Fall(window);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            NewColour(window);
        } else if (wParam == VK_ESCAPE) {
            PostMessage(window, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_CHAR: {
        demo.lastCharacter = static_cast<WORD>(wParam);
        HDC dc = GetDC(window);
        DrawKeyBox(dc);
        ReleaseDC(window, dc);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        KillTimer(window, IDT_FALL);
        if (demo.font) {
            DeleteObject(demo.font);
            demo.font = nullptr;
        }
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

HWND CreateDemoWindow(HINSTANCE instance, bool keepTicking)
{
    demo.keepTicking = keepTicking;
    WNDCLASS windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = DemoWindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "HandstackDemo";
    if (!RegisterClass(&windowClass)) {
        return nullptr;
    }
    HWND window = CreateWindow(
        "HandstackDemo", DEMO_TITLE, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0, 525, 422, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return nullptr;
    }
    // Scripts that look at the window find the client area from this line.
    RECT client;
    GetClientRect(window, &client);
    std::printf("handstack_demo: client area %d x %d\n", client.right - client.left, client.bottom - client.top);
    std::fflush(stdout);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    return window;
}
