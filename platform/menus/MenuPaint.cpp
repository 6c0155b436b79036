// Laying out and drawing the menu bar and its drop-downs in the classic look:
// grey face, black text, the selection in navy, grayed text, check marks,
// separators and the submenu arrow.
#include "platform/menus/MenuPaint.h"

#include "platform/Window.h"
#include "platform/look/ClassicLook.h"
#include "platform/wm/WindowFrame.h"

#include <algorithm>

namespace menus {

namespace {

// Measures menus and paints them from the same measurements. LayoutBar and LayoutPopup turn a
// menu's items into rectangles, one for each item in the same order, and PaintBar and PaintPopup
// lay the menu out afresh before drawing, so a changed item text shows in its new place. Each of
// the four selects the menu font itself, because a layout's font scope ends when it returns.
// PaintMenuBar is the way in for a window's bar with nothing selected.
COLORREF ItemTextColor(const Item& item, bool highlighted)
{
    if (IsGrayed(item)) return look::GRAYED;
    return highlighted ? look::HIGHLIGHT_TEXT : look::TEXT;
}

}  // namespace

// Items stand side by side from x = 0, each as wide as its text plus padding on both sides: a
// 30-pixel text gives 30 + 2 * 8 = 46 pixels.
std::vector<RECT> LayoutBar(HDC dc, const Menu& bar)
{
    look::FontScope font(dc, MENU_FONT_WEIGHT);
    std::vector<RECT> rects;
    int x = 0;
    for (const Item& item : bar.items) {
        int width = look::TextWidth(dc, item.text.c_str()) + 2 * BAR_ITEM_PADDING;
        rects.push_back(RECT{static_cast<short>(x), 0, static_cast<short>(x + width), static_cast<short>(MENU_BAR_HEIGHT - 1)});
        x += width;
    }
    return rects;
}

PopupLayout LayoutPopup(HDC dc, const Menu& menu)
{
    look::FontScope font(dc, MENU_FONT_WEIGHT);
    PopupLayout layout;
    int textWidth = 0;
    // Rows begin inside the frame and one blank pixel. An item, a separator and an item run from 2
    // to 2 + 17 + 8 + 17 = 44, and the height becomes 44 + 1 + 1 = 46.
    int y = POPUP_FRAME + 1;
    for (const Item& item : menu.items) {
        int height = (item.flags & MF_SEPARATOR) ? POPUP_SEPARATOR_HEIGHT : POPUP_ITEM_HEIGHT;
        if (!(item.flags & MF_SEPARATOR)) textWidth = std::max(textWidth, look::TextWidth(dc, item.text.c_str()));
        layout.items.push_back(RECT{static_cast<short>(POPUP_FRAME + 1), static_cast<short>(y), 0, static_cast<short>(y + height)});
        y += height;
    }
    layout.width = std::max(POPUP_TEXT_LEFT + textWidth + POPUP_TEXT_RIGHT, 48);
    layout.height = y + 1 + POPUP_FRAME;
    // The right edges wait until here because the width depends on the longest text: 40 pixels
    // give 19 + 40 + 22 = 81, so the rows end at 79.
    for (RECT& r : layout.items) r.right = static_cast<short>(layout.width - POPUP_FRAME - 1);
    return layout;
}

void PaintBar(HDC dc, const Menu& bar, int width, int highlight)
{
    std::vector<RECT> rects = LayoutBar(dc, bar);
    look::FontScope font(dc, MENU_FONT_WEIGHT);
    look::FillColor(dc, RECT{0, 0, static_cast<short>(width), static_cast<short>(MENU_BAR_HEIGHT - 1)}, look::FACE);
    look::Line(dc, 0, MENU_BAR_HEIGHT - 1, width, MENU_BAR_HEIGHT - 1, look::FRAME);
    // Centres the text in the 19 rows above the line: a 13-pixel cell starts at row 3.
    int textTop = (MENU_BAR_HEIGHT - 1 - look::TextHeight(dc)) / 2;
    RECT clip{0, 0, static_cast<short>(width), static_cast<short>(MENU_BAR_HEIGHT - 1)};
    for (std::size_t i = 0; i < bar.items.size(); ++i) {
        const Item& item = bar.items[i];
        bool lit = static_cast<int>(i) == highlight;
        if (lit) look::FillColor(dc, rects[i], look::HIGHLIGHT);
        look::Text(dc, rects[i].left + BAR_ITEM_PADDING, textTop, item.text.c_str(), -1, ItemTextColor(item, lit), clip);
    }
}

void PaintPopup(HDC dc, const Menu& menu, int highlight)
{
    PopupLayout layout = LayoutPopup(dc, menu);
    look::FontScope font(dc, MENU_FONT_WEIGHT);
    RECT whole{0, 0, static_cast<short>(layout.width), static_cast<short>(layout.height)};
    look::FillColor(dc, whole, look::FACE);
    look::FrameColor(dc, whole, look::FRAME);
    int textHeight = look::TextHeight(dc);
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const Item& item = menu.items[i];
        const RECT& r = layout.items[i];
        if (item.flags & MF_SEPARATOR) {
            // A dark line over a light one looks like a groove; in a row from 19 to 27 they fall
            // on 22 and 23.
            int y = (r.top + r.bottom) / 2 - 1;
            look::Line(dc, r.left, y, r.right, y, look::SHADOW);
            look::Line(dc, r.left, y + 1, r.right, y + 1, look::LIGHT);
            continue;
        }
        bool lit = static_cast<int>(i) == highlight;
        if (lit) look::FillColor(dc, r, look::HIGHLIGHT);
        COLORREF color = ItemTextColor(item, lit);
        int middle = (r.top + r.bottom) / 2;
        // The mark is 7 pixels high, so starting 4 above the middle centres it; the submenu arrow
        // has the same height.
        if (item.flags & MF_CHECKED) look::CheckMark(dc, r.left + 5, middle - 4, color);
        look::Text(dc, POPUP_TEXT_LEFT, r.top + (r.bottom - r.top - textHeight) / 2, item.text.c_str(), -1, color, r);
        if (item.flags & MF_POPUP) look::SubmenuArrow(dc, r.right - 10, middle - 4, color);
    }
}

}  // namespace menus

void PaintMenuBar(HWND window, HDC dc)
{
    const menus::Menu* bar = menus::Find(GetMenu(window));
    RECT client{};
    GetClientRect(window, &client);
    // A window without a menu gets a plain grey strip over the full bar height, which wipes out a
    // bar drawn there before.
    if (!bar) {
        look::FillColor(dc, RECT{0, 0, client.right, static_cast<short>(MENU_BAR_HEIGHT)}, look::FACE);
        return;
    }
    menus::PaintBar(dc, *bar, client.right, -1);
}
