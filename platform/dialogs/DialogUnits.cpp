// Dialog units to pixels through the dialog font's base units, and the layout
// of a dialog from its template.
#include "platform/dialogs/DialogUnits.h"

#include "platform/Gdi.h"
#include "platform/look/ClassicLook.h"
#include "platform/wm/WindowTable.h"
#include "platform/wm/WindowFrame.h"

#include <algorithm>
#include <cctype>

namespace dialogs {

namespace {

// The original's dialog font measured 6 x 13. A wider stand-in would push the
// template's boxes out of their window; a shorter one (the same 11-pixel
// characters in a 12-pixel cell) only leaves its lines a little more room.
constexpr int MAX_BASE_X = 6;
constexpr int MIN_BASE_Y = 13;

std::string Upper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

short Short(int v)
{
    return static_cast<short>(std::clamp(v, -32768, 32767));
}

}  // namespace

BaseUnits DialogBaseUnits()
{
    BaseUnits units;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return units;
    {
        look::FontScope font(dc);
        TEXTMETRIC metrics{};
        if (GetTextMetrics(dc, &metrics)) {
            if (metrics.tmAveCharWidth > 0) units.x = std::min(metrics.tmAveCharWidth, MAX_BASE_X);
            if (metrics.tmHeight > 0) units.y = std::max(metrics.tmHeight, MIN_BASE_Y);
        }
    }
    DeleteDC(dc);
    return units;
}

Layout LayoutFromTemplate(const DialogTemplate& dialog, HWND owner)
{
    BaseUnits units = DialogBaseUnits();
    auto px = [&](int dlu) { return dlu * units.x / 4; };
    auto py = [&](int dlu) { return dlu * units.y / 8; };

    Layout layout;
    layout.caption = dialog.caption;
    layout.style = dialog.style;
    int width = px(dialog.cx) + 2 * FRAME;
    int clientTop = ClientTop(dialog.style);
    int height = py(dialog.cy) + clientTop + FRAME;
    POINT origin = owner ? ClientOriginOnScreen(owner) : POINT{0, 0};
    int x = origin.x + px(dialog.x);
    int y = origin.y + py(dialog.y);
    // Keep the box on the screen where it can be.
    const wm::Window* main = wm::MainWindow();
    int screenWidth = main ? main->surface.width : wm::DEFAULT_SCREEN_WIDTH;
    int screenHeight = main ? main->surface.height : wm::DEFAULT_SCREEN_HEIGHT;
    x = std::max(0, std::min(x, screenWidth - width));
    y = std::max(0, std::min(y, screenHeight - height));
    layout.window = RECT{Short(x), Short(y), Short(x + width), Short(y + height)};

    for (const DialogItemTemplate& item : dialog.items) {
        Control control;
        std::string kind = Upper(item.className);
        if (kind == "BUTTON") {
            control.kind = Control::Button;
        } else if (kind == "EDIT") {
            control.kind = Control::Edit;
            control.edit.SetText(item.text);
            control.edit.MoveTo(0, false);
        } else {
            control.kind = Control::Static;
        }
        control.id = item.id;
        control.style = item.style;
        control.text = item.text;
        int left = FRAME + px(item.x);
        int top = clientTop + py(item.y);
        control.rect = RECT{Short(left), Short(top), Short(left + px(item.cx)), Short(top + py(item.cy))};
        layout.controls.push_back(std::move(control));
    }
    return layout;
}

}  // namespace dialogs
