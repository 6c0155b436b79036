// The player's keys: letters act on every WM_CHAR and arrows on every
// WM_KEYDOWN (so both repeat while held), F1 on the release.
#include "shell/Keyboard.h"

#include "engine/GameInput.h"
#include "engine/GameState.h"
#include "platform/Messages.h"
#include "replay/Watch.h"
#include "resources/ResourceIds.h"
#include "shell/Commands.h"
#include "speech/Speech.h"

void OnChar(HWND window, WORD character, bool repeated)
{
    // A replay is steered by its own keys; P pauses it too.
    if (ReplayWatch.playing) {
        if (!repeated) OnWatchChar(window, character == 'P' || character == 'p' ? WORD{' '} : character);
        return;
    }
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
        ApplyGameInput(window, GameInput::Drop);
        break;
    case 'J':
    case 'j':
        ApplyGameInput(window, GameInput::Left);
        break;
    case 'K':
    case 'k':
        ApplyGameInput(window, GameInput::Cycle);
        break;
    case 'L':
    case 'l':
        ApplyGameInput(window, GameInput::Right);
        break;
    default:
        break;
    }
}

void OnKeyDown(HWND window, UINT virtualKey)
{
    GameStateRecord& g = GameState;
    if (ReplayWatch.playing) {
        // A replay is not steered; a key still ends the menu's freeze.
        g.menuActive = 0;
        return;
    }
    if (virtualKey != VK_LEFT && virtualKey != VK_UP && virtualKey != VK_RIGHT && virtualKey != VK_DOWN) return;
    if (g.paused != 0 || g.gameOver != 0) return;
    // An arrow is the player back at the game after the menu: it clears the
    // menu's freeze and acts at once, as its release used to. The card
    // operations count on a clear menuActive.
    g.menuActive = 0;
    switch (virtualKey) {
    case VK_LEFT:
        ApplyGameInput(window, GameInput::Left);
        break;
    case VK_UP:
        ApplyGameInput(window, GameInput::Cycle);
        break;
    case VK_RIGHT:
        ApplyGameInput(window, GameInput::Right);
        break;
    default:
        ApplyGameInput(window, GameInput::Drop);
        break;
    }
}

void OnKeyUp(HWND window, UINT virtualKey)
{
    GameStateRecord& g = GameState;
    if (ReplayWatch.playing) {
        g.menuActive = 0;
        return;
    }
    if (g.paused == 0 && virtualKey == VK_F1 && g.gameOver != 0) {
        StartGame(window);
        return;
    }
    // Any release ends the menu's freeze while a game runs unpaused.
    if (g.paused != 0 || g.gameOver != 0) return;
    g.menuActive = 0;
}
