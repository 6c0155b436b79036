// The program's entry, its main window and what lives as long as the window.
#pragma once

#include "platform/Types.h"

constexpr UINT IDT_GAME = 1;
constexpr int CARD_COUNT = 52;

struct CardImageSet {
    HBITMAP cards[CARD_COUNT];  // card n, null where loading failed or was not tried
    HBITMAP title;
    // The four-colour deck, card n; null where it did not load (the red and
    // black picture is drawn instead).
    HBITMAP fourColourCards[CARD_COUNT];
};

// Loaded at window creation, drawn by the engine and the painting, released at
// window destruction: one set for the whole run.
extern CardImageSet CardImages;
extern HINSTANCE appInstance;

int AppMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
BOOL RegisterMainClass(HINSTANCE instance);
HWND CreateMainWindow(HINSTANCE instance, int showCommand);
LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void LoadCardImages(HWND window);
void OnDestroy(HWND window);
