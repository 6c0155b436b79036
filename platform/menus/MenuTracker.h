// Tracking an open menu: which bar item and drop-down items are selected, what
// the mouse and the keys do to them, and the command chosen at the end.
#pragma once

#include "platform/menus/MenuPaint.h"

#include <optional>
#include <vector>

namespace menus {

class Tracker {
public:
    // window: the window whose menu bar is tracked (bar), or the owner of a
    // lone drop-down (bar null); it gets the menu's messages.
    Tracker(HWND window, HMENU bar);

    // The start; false when (x, y) is on no bar item. Screen-surface pixels.
    bool StartWithMouse(int x, int y);
    void StartWithKeyboard();
    // A drop-down of its own (a system menu), without a bar, its top-left at
    // (x, y); its first item selected.
    void StartWithPopup(HMENU popup, int x, int y);

    void KeyDown(UINT virtualKey);
    void KeyUp(UINT virtualKey);
    void MouseMove(int x, int y);
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);
    void Cancel() { done = true; }

    bool Done() const { return done; }
    const bool* DoneFlag() const { return &done; }
    std::optional<UINT> Choice() const { return choice; }

    // What is shown: the bar's selection and the open drop-downs, outermost first.
    struct Level {
        HMENU menu = nullptr;
        RECT frame{};             // screen-surface pixels
        std::vector<RECT> items;  // screen-surface pixels
        int highlight = -1;
    };
    HWND Window() const { return window; }
    HMENU Bar() const { return bar; }
    int BarSelection() const { return barIndex; }
    POINT BarOrigin() const { return barOrigin; }
    int BarWidth() const { return barWidth; }
    const std::vector<Level>& Levels() const { return levels; }

private:
    struct Hit {
        enum Kind { Outside, BarItem, LevelItem, LevelFrame } kind = Outside;
        int level = -1;
        int index = -1;
    };
    Hit HitTest(int x, int y) const;
    const Menu* BarMenu() const;
    const Item* BarItem(int index) const;
    const Item* LevelItem(int level, int index) const;

    void SelectBar(int index);
    void MoveBar(int delta);
    void OpenDropDown(bool highlightFirst);
    void AddLevel(HMENU menu, int x, int y);
    void OpenSubmenu(int level, bool highlightFirst);
    void CloseFrom(int level);
    void Highlight(int level, int index);
    void MoveHighlight(int delta);
    // WM_MENUSELECT for what is selected now, after backing out of a level.
    void Reselect();
    void Choose(const Item& item);
    void SendSelect(const Item& item, UINT idOrPosition, HMENU menu);

    HWND window;
    HMENU bar;
    POINT barOrigin{};
    int barWidth = 0;
    int screenWidth = 0;
    std::vector<RECT> barItems;  // screen-surface pixels
    int barIndex = -1;
    std::vector<Level> levels;
    bool buttonDown = false;
    bool popupOnly = false;
    bool done = false;
    std::optional<UINT> choice;
};

// Runs a lone drop-down modally for owner, its top-left at (x, y) on the
// screen surface; returns the command chosen, if any.
std::optional<UINT> TrackPopup(HWND owner, HMENU popup, int x, int y);

}  // namespace menus
