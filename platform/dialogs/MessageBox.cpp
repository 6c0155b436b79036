// The modal message box: the caption, the text wrapped to a comfortable width
// and one OK button, centred over the owner's client area.
#include "platform/MessageBox.h"

#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/dialogs/DialogUnits.h"
#include "platform/dialogs/WrapText.h"
#include "platform/look/ClassicLook.h"
#include "platform/wm/WindowFrame.h"
#include "platform/dialogs/DialogRun.h"
#include "platform/wm/WindowTable.h"

#include <algorithm>

namespace {

constexpr int MARGIN = 16;  // around the text, and under the button
constexpr int GAP = 14;     // between the text and the button
constexpr int BUTTON_WIDTH = 64;
constexpr int BUTTON_HEIGHT = 23;
constexpr int MAX_TEXT_WIDTH = 380;
constexpr int MIN_CLIENT_WIDTH = 180;
constexpr int SIDE_MARGIN = 24;

// Only WM_INITDIALOG and the two answering commands are handled; FALSE leaves every other message
// to the dialog code. TRUE for WM_INITDIALOG lets that code place the first focus, and OK is the
// only control that can take it.
BOOL MessageBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) return TRUE;
    // The one button answers OK whichever way the box is left (Esc and Close too).
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(box, IDOK);
        return TRUE;
    }
    return FALSE;
}

// Clamping pins an outsized coordinate at the edge of the range, where a bare cast would wrap:
// 40000 becomes 32767, not -25536.
short Short(int v)
{
    return static_cast<short>(std::clamp(v, -32768, 32767));
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT)
{
    std::string body = text ? text : "";
    std::string title = caption ? caption : "Error";
    // A handle that is no longer a window counts as no owner. The main window then stands in, and
    // with no main window either the owner stays null and the box is centred on the screen.
    if (owner && !IsWindow(owner)) owner = nullptr;
    if (!owner) {
        const wm::Window* main = wm::MainWindow();
        owner = main ? main->handle : nullptr;
    }

    int textWidth = 0;
    int textHeight = 0;
    int titleWidth = 0;
    HDC dc = CreateCompatibleDC(nullptr);
    {
        look::FontScope font(dc);
        auto measure = [dc](const std::string& s) { return look::TextWidth(dc, s.c_str()); };
        int lineHeight = look::TextHeight(dc);
        // The box is sized from the widest line after wrapping, so a short text does not get the
        // full 380 pixels.
        std::vector<std::string> lines = dialogs::WrapText(body, MAX_TEXT_WIDTH, measure);
        for (const std::string& line : lines) textWidth = std::max(textWidth, measure(line));
        // An empty text wraps to no lines at all, yet still gets the height of one.
        textHeight = std::max<int>(1, static_cast<int>(lines.size())) * lineHeight;
    }
    {
        look::FontScope bold(dc, FW_BOLD);
        titleWidth = look::TextWidth(dc, title.c_str());
    }
    DeleteDC(dc);

    // The widest need wins: a 100-pixel text and a 60-pixel title ask for 148 and 110, so the
    // minimum of 180 holds.
    int clientWidth = std::max({textWidth + 2 * SIDE_MARGIN, MIN_CLIENT_WIDTH, titleWidth + dialogs::CAPTION + 2 * MARGIN});
    int clientHeight = MARGIN + textHeight + GAP + BUTTON_HEIGHT + MARGIN;
    int width = clientWidth + 2 * dialogs::FRAME;
    int height = clientHeight + dialogs::CLIENT_TOP + dialogs::FRAME;

    // Centred over the owner's client area (or the screen), kept on the screen.
    const wm::Window* main = wm::MainWindow();
    int screenWidth = main ? main->surface.width : wm::DEFAULT_SCREEN_WIDTH;
    int screenHeight = main ? main->surface.height : wm::DEFAULT_SCREEN_HEIGHT;
    POINT origin{0, 0};
    RECT area{0, 0, Short(screenWidth), Short(screenHeight)};
    if (owner) {
        origin = ClientOriginOnScreen(owner);
        GetClientRect(owner, &area);
    }
    int x = origin.x + (area.right - width) / 2;
    int y = origin.y + (area.bottom - height) / 2;
    // The order of min and max matters when the box is larger than the screen: a width of 436 on
    // 400 pixels gives -36, then 0, so the left edge stays visible and the right is cut off.
    x = std::max(0, std::min(x, screenWidth - width));
    y = std::max(0, std::min(y, screenHeight - height));

    // Built directly in pixels, without dialog units. Control rectangles count from the window's
    // corner, so each position below includes the frame and caption.
    dialogs::Layout layout;
    layout.caption = title;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    layout.window = RECT{Short(x), Short(y), Short(x + width), Short(y + height)};
    dialogs::Control label;
    label.kind = dialogs::Control::Static;
    label.id = -1;
    label.style = WS_CHILD | WS_VISIBLE | SS_LEFT;
    label.text = body;
    int textLeft = dialogs::FRAME + (clientWidth - textWidth) / 2;
    int textTop = dialogs::CLIENT_TOP + MARGIN;
    // One pixel of slack so that the same wrap comes out when it is drawn.
    label.rect =
        RECT{Short(textLeft), Short(textTop), Short(textLeft + std::min(textWidth + 1, MAX_TEXT_WIDTH)), Short(textTop + textHeight)};
    dialogs::Control ok;
    ok.kind = dialogs::Control::Button;
    ok.id = IDOK;
    // WS_TABSTOP is what lets the button take the focus, and BS_DEFPUSHBUTTON is what makes
    // IsDefault true for it.
    ok.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    ok.text = "OK";
    // With a client width of 180 the button starts at 4 + (180 - 64) / 2 = 62.
    int buttonLeft = dialogs::FRAME + (clientWidth - BUTTON_WIDTH) / 2;
    int buttonTop = textTop + textHeight + GAP;
    ok.rect = RECT{Short(buttonLeft), Short(buttonTop), Short(buttonLeft + BUTTON_WIDTH), Short(buttonTop + BUTTON_HEIGHT)};
    layout.controls.push_back(std::move(label));
    layout.controls.push_back(std::move(ok));
    return dialogs::RunDialog(std::move(layout), owner, MessageBoxProcedure, 0);
}
