// Drawing a dialog in the classic look: the modal frame, the navy caption with
// its system-menu box, the grey face, 3D push buttons, sunken white edit
// fields with their caret, and word-wrapped static texts.
#include "platform/dialogs/DialogPaint.h"
#include "platform/dialogs/DialogRun.h"

#include "platform/Gdi.h"
#include "platform/Rect.h"
#include "platform/dialogs/WrapText.h"
#include "platform/look/ClassicLook.h"

#include <algorithm>

namespace dialogs {

namespace {

RECT Inset(RECT r, int by)
{
    InflateRect(&r, -by, -by);
    return r;
}

void PaintFrame(const Running& dialog, HDC dc)
{
    RECT all{0, 0, static_cast<short>(dialog.width), static_cast<short>(dialog.height)};
    look::FillColor(dc, all, look::FACE);
    look::FrameColor(dc, all, look::FRAME);
    look::Bevel(dc, Inset(all, 1), look::LIGHT, look::SHADOW);
    look::FrameColor(dc, Inset(all, FRAME - 1), look::FRAME);
    if (!(dialog.layout.style & WS_CAPTION)) return;

    RECT caption{FRAME, FRAME, static_cast<short>(dialog.width - FRAME), FRAME + CAPTION};
    look::FillColor(dc, caption, look::HIGHLIGHT);
    look::Line(dc, FRAME, FRAME + CAPTION, dialog.width - FRAME, FRAME + CAPTION, look::FRAME);
    RECT titleArea = caption;
    if (dialog.layout.style & WS_SYSMENU) {
        // The system-menu box: grey, with the bar of the menu's key (a wide
        // dash) in white with a black outline and shadow.
        RECT box{FRAME, FRAME, FRAME + CAPTION, FRAME + CAPTION};
        look::FillColor(dc, box, look::FACE);
        look::Line(dc, box.right, box.top, box.right, box.bottom, look::FRAME);
        int barTop = box.top + CAPTION / 2 - 2;
        RECT bar{static_cast<short>(box.left + 3),
                 static_cast<short>(barTop),
                 static_cast<short>(box.right - 4),
                 static_cast<short>(barTop + 4)};
        look::FillColor(dc, bar, look::LIGHT);
        look::FrameColor(dc, bar, look::FRAME);
        look::Line(dc, bar.left + 1, bar.bottom, bar.right + 1, bar.bottom, look::SHADOW);
        look::Line(dc, bar.right, bar.top + 1, bar.right, bar.bottom, look::SHADOW);
        titleArea.left = static_cast<short>(box.right + 1);
    }
    look::FontScope font(dc, FW_BOLD);
    const std::string& title = dialog.layout.caption;
    int width = look::TextWidth(dc, title.c_str());
    int x = std::max<int>(titleArea.left + 2, (titleArea.left + titleArea.right - width) / 2);
    int y = caption.top + (CAPTION - look::TextHeight(dc)) / 2;
    look::Text(dc, x, y, title.c_str(), -1, look::HIGHLIGHT_TEXT, titleArea);
}

void PaintButton(const Running& dialog, HDC dc, const Control& control, int index)
{
    const RECT& r = control.rect;
    if (r.right - r.left < 4 || r.bottom - r.top < 4) return;
    const Control* focused = dialog.focus >= 0 ? &dialog.layout.controls[dialog.focus] : nullptr;
    bool focusedButton = focused && focused->kind == Control::Button;
    // The focused push button takes the default's thick border while it has the focus.
    bool thick = focusedButton ? dialog.focus == index : control.IsDefault();
    bool down = dialog.pressed == index && dialog.pressedInside;

    look::FillColor(dc, r, look::FACE);
    // The outline with its corners left out, so that the button looks rounded.
    look::Line(dc, r.left + 1, r.top, r.right - 1, r.top, look::FRAME);
    look::Line(dc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom - 1, look::FRAME);
    look::Line(dc, r.left, r.top + 1, r.left, r.bottom - 1, look::FRAME);
    look::Line(dc, r.right - 1, r.top + 1, r.right - 1, r.bottom - 1, look::FRAME);
    RECT face = Inset(r, 1);
    if (thick) {
        look::FrameColor(dc, face, look::FRAME);
        face = Inset(face, 1);
    }
    if (down) {
        look::Line(dc, face.left, face.top, face.right, face.top, look::SHADOW);
        look::Line(dc, face.left, face.top, face.left, face.bottom, look::SHADOW);
    } else {
        look::Line(dc, face.left, face.top, face.right - 1, face.top, look::LIGHT);
        look::Line(dc, face.left, face.top, face.left, face.bottom - 1, look::LIGHT);
        look::Line(dc, face.left + 1, face.top + 1, face.right - 2, face.top + 1, look::LIGHT);
        look::Line(dc, face.left + 1, face.top + 1, face.left + 1, face.bottom - 2, look::LIGHT);
        look::Line(dc, face.right - 1, face.top, face.right - 1, face.bottom, look::SHADOW);
        look::Line(dc, face.left, face.bottom - 1, face.right, face.bottom - 1, look::SHADOW);
        look::Line(dc, face.right - 2, face.top + 1, face.right - 2, face.bottom - 1, look::SHADOW);
        look::Line(dc, face.left + 1, face.bottom - 2, face.right - 1, face.bottom - 2, look::SHADOW);
    }

    look::FontScope font(dc);
    int width = look::TextWidth(dc, control.text.c_str());
    int height = look::TextHeight(dc);
    int shift = down ? 1 : 0;
    int x = (r.left + r.right - width) / 2 + shift;
    int y = (r.top + r.bottom - height) / 2 + shift;
    COLORREF color = (control.style & WS_DISABLED) ? look::GRAYED : look::TEXT;
    look::Text(dc, x, y, control.text.c_str(), -1, color, Inset(face, 1));
    if (dialog.focus == index) {
        RECT mark{
            static_cast<short>(x - 3), static_cast<short>(y - 1), static_cast<short>(x + width + 3), static_cast<short>(y + height + 1)};
        RECT room = Inset(face, 2);
        IntersectRect(&mark, &mark, &room);
        look::DottedFrame(dc, mark);
    }
}

void PaintEdit(const Running& dialog, HDC dc, Control& control, int index)
{
    const RECT& r = control.rect;
    look::FillColor(dc, r, look::WINDOW);
    // Sunken: dark above and left, light below and right, twice over.
    look::Bevel(dc, r, look::SHADOW, look::LIGHT);
    look::Bevel(dc, Inset(r, 1), look::FRAME, look::FACE);
    RECT inside = Inset(r, 2);

    look::FontScope font(dc);
    Measure measure = [dc](const std::string& text, std::size_t begin, std::size_t count) {
        return look::TextWidth(dc, text.c_str() + begin, static_cast<int>(count));
    };
    int left = r.left + EDIT_INSET;
    int room = inside.right - left - 1;
    // The field scrolls sideways to keep the caret in view wherever it went.
    control.edit.KeepCaretVisible(room, measure);
    const std::string& text = control.edit.Text();
    std::size_t scroll = control.edit.Scroll();
    int height = look::TextHeight(dc);
    int y = (r.top + r.bottom - height) / 2;
    bool focused = dialog.focus == index;
    std::size_t selStart = focused ? std::max(control.edit.SelectionStart(), scroll) : scroll;
    std::size_t selEnd = focused ? std::max(control.edit.SelectionEnd(), scroll) : scroll;

    // Before the selection, the selection in white on navy, after it.
    int x = left;
    look::Text(dc, x, y, text.c_str() + scroll, static_cast<int>(selStart - scroll), look::TEXT, inside);
    x += measure(text, scroll, selStart - scroll);
    if (selEnd > selStart) {
        int selectionWidth = measure(text, selStart, selEnd - selStart);
        RECT band{static_cast<short>(x), static_cast<short>(y), static_cast<short>(x + selectionWidth), static_cast<short>(y + height)};
        IntersectRect(&band, &band, &inside);
        look::FillColor(dc, band, look::HIGHLIGHT);
        look::Text(dc, x, y, text.c_str() + selStart, static_cast<int>(selEnd - selStart), look::HIGHLIGHT_TEXT, inside);
        x += selectionWidth;
    }
    look::Text(dc, x, y, text.c_str() + selEnd, static_cast<int>(text.size() - selEnd), look::TEXT, inside);

    if (focused) {
        int caretX = left + measure(text, scroll, control.edit.Caret() - scroll);
        if (caretX < inside.right) look::Line(dc, caretX, y, caretX, std::min<int>(y + height, inside.bottom), look::TEXT);
    }
}

void PaintStatic(HDC dc, const Control& control)
{
    const RECT& r = control.rect;
    look::FontScope font(dc);
    auto measure = [dc](const std::string& text) { return look::TextWidth(dc, text.c_str()); };
    int height = look::TextHeight(dc);
    int y = r.top;
    for (const std::string& line : WrapText(control.text, r.right - r.left, measure)) {
        if (y >= r.bottom) break;
        int x = r.left;
        if ((control.style & 0x0F) == SS_CENTER) x = (r.left + r.right - measure(line)) / 2;
        look::Text(dc, x, y, line.c_str(), -1, (control.style & WS_DISABLED) ? look::GRAYED : look::TEXT, r);
        y += height;
    }
}

}  // namespace

void PaintDialog(Running& dialog, HDC dc)
{
    PaintFrame(dialog, dc);
    auto& controls = dialog.layout.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        Control& control = controls[i];
        switch (control.kind) {
        case Control::Button:
            PaintButton(dialog, dc, control, static_cast<int>(i));
            break;
        case Control::Edit:
            PaintEdit(dialog, dc, control, static_cast<int>(i));
            break;
        case Control::Static:
            PaintStatic(dc, control);
            break;
        }
    }
}

void Redraw(Running& dialog)
{
    HDC dc = GetDC(dialog.window);
    if (!dc) return;
    PaintDialog(dialog, dc);
    ReleaseDC(dialog.window, dc);
    ValidateRect(dialog.window, nullptr);
}

}  // namespace dialogs
