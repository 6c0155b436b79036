// The fixed rectangles of the client area.
#pragma once

#include "platform/Types.h"

struct ScreenLayoutRecord {
    RECT clientRect;
    RECT leftArea;
    RECT leftStrip;
    RECT boardRect;
    RECT rightStrip;
    RECT rightPanel;
    RECT previewBox1;
    RECT previewBox2;
    RECT previewBox3;
    RECT spawnRect[4];
    RECT messageFrame;
    RECT messageField;
    RECT scoreCaption;
    RECT scoreFrame;
    RECT scoreField;
    RECT levelCaption;
    RECT levelFrame;
    RECT levelField;
    RECT timeCaption;
    RECT timeFrame;
    RECT minutesField;
    RECT colonField;
    RECT secondsField;
    RECT topTenPanel;
};

// Computed from the client rectangle at every reset and read by all drawing;
// global like the game state it belongs with.
extern ScreenLayoutRecord ScreenLayout;

// The main window's client area; a test holds it to the real window's.
constexpr short MAIN_CLIENT_WIDTH = 523;
constexpr short MAIN_CLIENT_HEIGHT = 382;

// Without a window (null), the layout is that of the main window's client area.
void ComputeLayout(HWND window);
