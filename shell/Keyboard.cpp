// The player's keys: letters act on every WM_CHAR (so they repeat while held),
// arrows and F1 on the release.
#include "shell/Keyboard.h"

#include "engine/Dealing.h"
#include "engine/Falling.h"
#include "engine/GameState.h"
#include "platform/Messages.h"
#include "resources/ResourceIds.h"
#include "shell/Commands.h"
#include "speech/Speech.h"

void OnChar(HWND window, WORD character, bool repeated)
{
    // P is the menu's Pause, in every state the menu command works in; on
    // the press alone, so that a held key does not flicker the pause.
    if (character == 'P' || character == 'p') {
        if (!repeated) OnCommand(window, IDM_PAUSE);
        return;
    }
    // S says the state, in every state of the game, once per press.
    if (character == 'S' || character == 's') {
        if (!repeated) SayState();
        return;
    }
    const GameStateRecord& g = GameState;
    if (g.paused != 0 || g.menuActive != 0 || g.gameOver != 0) return;
    switch (character) {
    case ',':
    case 'M':
    case 'm':
        DropCard(window);
        break;
    case 'J':
    case 'j':
        MoveCardLeft(window);
        break;
    case 'K':
    case 'k':
        CycleCard(window);
        break;
    case 'L':
    case 'l':
        MoveCardRight(window);
        break;
    default:
        break;
    }
}

void OnKeyUp(HWND window, UINT virtualKey)
{
    GameStateRecord& g = GameState;
    if (g.paused == 0 && virtualKey == VK_F1 && g.gameOver != 0) {
        // F1's release is a key release like any other: it ends the menu's
        // freeze, so that the new game moves at once.
        g.menuActive = 0;
        StartGame(window);
        return;
    }
    if (g.paused != 0 || g.gameOver != 0) return;
    // The card operations count on a clear menuActive.
    g.menuActive = 0;
    switch (virtualKey) {
    case VK_LEFT:
        MoveCardLeft(window);
        break;
    case VK_UP:
        CycleCard(window);
        break;
    case VK_RIGHT:
        MoveCardRight(window);
        break;
    case VK_DOWN:
        DropCard(window);
        break;
    default:
        break;
    }
}
