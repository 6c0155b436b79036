// The message box of the right panel: hand names, the level rise and the end
// of the game, each kept until the next one or the next reset.
#include "engine/Message.h"

#include "engine/GameState.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "screen/Colours.h"
#include "screen/Layout.h"
#include "screen/Primitives.h"

namespace {

constexpr COLORREF MESSAGE_BACK = GREY;
constexpr COLORREF PAUSE_COLOR = BLUE;

}  // namespace

void DrawMessage(HDC dc, LPCSTR text, COLORREF textColor)
{
    GameState.messageText = text;
    GameState.messageColor = textColor;
    DrawTextBox(dc, text, &ScreenLayout.messageField, textColor, MESSAGE_BACK, DT_CENTER);
}

void RedrawMessage(HDC dc)
{
    if (GameState.paused != 0) {
        DrawTextBox(dc, PAUSE_TEXT, &ScreenLayout.messageField, PAUSE_COLOR, MESSAGE_BACK, DT_CENTER);
        return;
    }
    if (GameState.messageText != nullptr)
        DrawTextBox(dc, GameState.messageText, &ScreenLayout.messageField, GameState.messageColor, MESSAGE_BACK, DT_CENTER);
}

void DrawPauseMark(HWND window)
{
    HDC dc = GetDC(window);
    DrawTextBox(dc, PAUSE_TEXT, &ScreenLayout.messageField, PAUSE_COLOR, MESSAGE_BACK, DT_CENTER);
    ReleaseDC(window, dc);
}

void ErasePauseMark(HWND window)
{
    HDC dc = GetDC(window);
    // The kept text is what the box showed before the pause; with none, the
    // box goes back to empty grey.
    DrawTextBox(dc,
                GameState.messageText != nullptr ? GameState.messageText : "",
                &ScreenLayout.messageField,
                GameState.messageColor,
                MESSAGE_BACK,
                DT_CENTER);
    ReleaseDC(window, dc);
}
