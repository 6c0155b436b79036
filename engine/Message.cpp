// The message box of the right panel: hand names, the level rise and the end
// of the game, each kept until the next one or the next reset.
#include "engine/Message.h"

#include "engine/GameState.h"
#include "platform/Text.h"
#include "screen/Layout.h"
#include "screen/Primitives.h"

namespace {

constexpr COLORREF MESSAGE_BACK = RGB(128, 128, 128);

}  // namespace

void DrawMessage(HDC dc, LPCSTR text, COLORREF textColor)
{
    GameState.messageText = text;
    GameState.messageColor = textColor;
    DrawTextBox(dc, text, &ScreenLayout.messageField, textColor, MESSAGE_BACK, DT_CENTER);
}

void RedrawMessage(HDC dc)
{
    if (GameState.messageText != nullptr)
        DrawTextBox(dc, GameState.messageText, &ScreenLayout.messageField, GameState.messageColor, MESSAGE_BACK, DT_CENTER);
}
