// The player's keys: letters act on every WM_CHAR and arrows on every
// WM_KEYDOWN (so both repeat while held), F1 on the release.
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

void OnKeyDown(HWND window, UINT virtualKey)
{
    GameStateRecord& g = GameState;
    if (virtualKey != VK_LEFT && virtualKey != VK_UP && virtualKey != VK_RIGHT && virtualKey != VK_DOWN) return;
    if (g.paused != 0 || g.gameOver != 0) return;
    // An arrow is the player back at the game after the menu: it clears the
    // menu's freeze and acts at once, as its release used to. The card
    // operations count on a clear menuActive.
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
    default:
        DropCard(window);
        break;
    }
}

void OnKeyUp(HWND window, UINT virtualKey)
{
    GameStateRecord& g = GameState;
    if (g.paused == 0 && virtualKey == VK_F1 && g.gameOver != 0) {
        StartGame(window);
        return;
    }
    // Any release ends the menu's freeze while a game runs unpaused.
    if (g.paused != 0 || g.gameOver != 0) return;
    g.menuActive = 0;
}
