// Where the items of a menu bar and of a drop-down lie, and how they are drawn.
#pragma once

#include "platform/Text.h"
#include "platform/menus/MenuTable.h"

#include <vector>

namespace menus {

// WM_MENUSELECT's flag for the item under the highlight.
constexpr UINT MF_HILITE = 0x0080;

constexpr int MENU_FONT_WEIGHT = FW_NORMAL;
constexpr int BAR_ITEM_PADDING = 8;  // blank room either side of a bar item's text
constexpr int POPUP_FRAME = 1;       // the black frame of a drop-down
constexpr int POPUP_ITEM_HEIGHT = 17;
constexpr int POPUP_SEPARATOR_HEIGHT = 8;
constexpr int POPUP_TEXT_LEFT = 19;   // frame and the check mark's column
constexpr int POPUP_TEXT_RIGHT = 22;  // the submenu arrow's column and the frame

// The bar items' rectangles, origin at the bar's top-left; the bar's last row
// is a line under the items.
std::vector<RECT> LayoutBar(HDC dc, const Menu& bar);

struct PopupLayout {
    int width = 0;
    int height = 0;
    std::vector<RECT> items;  // origin at the drop-down's top-left
};
PopupLayout LayoutPopup(HDC dc, const Menu& menu);

// highlight: the index of the open or selected item, -1 for none.
void PaintBar(HDC dc, const Menu& bar, int width, int highlight);
void PaintPopup(HDC dc, const Menu& menu, int highlight);

}  // namespace menus

// Draws the menu bar of window on dc, whose origin is the top-left of the bar,
// the bar being the window's client width wide and MENU_BAR_HEIGHT high.
void PaintMenuBar(HWND window, HDC dc);
