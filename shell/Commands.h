// The menu commands and options, and the operations the menu shares with the
// keys and the engine.
#pragma once

#include "engine/Scoring.h"
#include "platform/Types.h"

struct LevelSpeedRow {
    UINT interval;   // timer interval in ms
    short fallStep;  // pixels per tick
};

// Row n - 1 is level n.
extern const LevelSpeedRow LevelSpeed[MAX_LEVEL];
// The interval the game timer was last asked for; 0 before the window exists.
// Global like the rest of the program's state, so that a fresh run clears it.
extern UINT tickInterval;

void OnCommand(HWND window, UINT commandId);
void StartGame(HWND window);
// The zoom items: 1 to MAX_ZOOM_CHOICE times the screen's pixels.
constexpr int MAX_ZOOM_CHOICE = 4;
// Shows the window at zoom (as much of it as the screen holds) and keeps the
// choice; marks the item of the zoom taken.
void ChooseZoom(HWND window, int zoom);
// Puts the mark on the item of the zoom now, or grays the items where the
// zoom is not the program's to choose (the page).
void ShowZoomMarks(HWND window);
// A running game pauses as with P when the player is away: the window lost
// the focus (only with Pause When Inactive on) or, with always, the game pad
// was pulled out. Only the player goes on again.
void PauseWhenAway(HWND window, bool always);
void SetTickRate(HWND window, UINT interval);
// Starts (or restarts) the game timer with interval and remembers it; the
// result is SetTimer's, 0 on failure.
UINT StartGameTimer(HWND window, UINT interval);
// The interval last asked of the game timer (150 ms from window creation on).
UINT CurrentTickInterval();
UINT LevelCommandId(LONG level);
void SetMenuCheck(HWND window, UINT commandId, UINT check);
void DisableLevelMenu(HWND window);
void EnableLevelMenu(HWND window);
// The options Speak and Four-Colour Suits set to on, flag, mark and effect
// together, saying nothing (for the start and for the settings kept).
void SetSpeak(HWND window, bool on);
void SetFourColour(HWND window, bool on);
BOOL HelpDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
