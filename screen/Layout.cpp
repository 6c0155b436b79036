// The fixed rectangles of the client area, laid out from the client rectangle.
#include "screen/Layout.h"

#include "platform/Rect.h"
#include "platform/Window.h"

ScreenLayoutRecord ScreenLayout;

namespace {

// The same rectangle dy pixels further down.
RECT MovedDown(const RECT& r, int dy)
{
    RECT moved = r;
    OffsetRect(&moved, 0, dy);
    return moved;
}

RECT Shrunk(const RECT& r, int n)
{
    RECT shrunk = r;
    InflateRect(&shrunk, -n, -n);
    return shrunk;
}

// The 16-pixel band just above a status box, for its caption.
RECT CaptionAbove(const RECT& frame)
{
    RECT caption;
    SetRect(&caption, frame.left, frame.top - 16, frame.right, frame.top);
    return caption;
}

}  // namespace

void ComputeLayout(HWND window)
{
    ScreenLayoutRecord& s = ScreenLayout;

    // A replay verified without a window lays out the main window's client area.
    if (window == nullptr)
        SetRect(&s.clientRect, 0, 0, MAIN_CLIENT_WIDTH, MAIN_CLIENT_HEIGHT);
    else
        GetClientRect(window, &s.clientRect);
    // The areas side by side run 2 pixels inside the client area.
    InflateRect(&s.clientRect, -2, -2);
    const RECT& c = s.clientRect;
    SetRect(&s.leftArea, c.left + 8, c.top, c.left + 138, c.bottom);
    SetRect(&s.leftStrip, s.leftArea.right, s.leftArea.top, s.leftArea.right + 22, s.leftArea.bottom);
    SetRect(&s.boardRect, s.leftStrip.right, s.leftStrip.top, s.leftStrip.right + 200, s.leftStrip.bottom);
    SetRect(&s.rightStrip, s.boardRect.right, s.boardRect.top, s.boardRect.right + 22, s.boardRect.bottom);
    SetRect(&s.rightPanel, s.rightStrip.right, s.rightStrip.top, c.right, s.leftArea.bottom);
    InflateRect(&s.clientRect, 2, 2);

    SetRect(&s.previewBox1, s.leftArea.left + 40, s.leftArea.top + 38, s.leftArea.left + 90, s.leftArea.top + 110);
    SetRect(&s.previewBox2, s.previewBox1.left, s.previewBox1.bottom + 38, s.previewBox1.right, s.previewBox1.bottom + 110);
    SetRect(&s.previewBox3, s.previewBox2.left, s.previewBox2.bottom + 38, s.previewBox2.right, s.previewBox2.bottom + 110);

    SetRect(&s.spawnRect[0], s.boardRect.left, s.boardRect.top + 2, s.boardRect.left + 50, s.boardRect.top + 72);
    for (int i = 1; i < 4; ++i) {
        const RECT& previous = s.spawnRect[i - 1];
        SetRect(&s.spawnRect[i], previous.right, previous.top, previous.right + 50, previous.bottom);
    }

    SetRect(&s.messageFrame, s.rightPanel.left + 4, s.rightPanel.top + 15, s.rightPanel.right - 4, s.rightPanel.top + 39);
    s.messageField = Shrunk(s.messageFrame, 4);
    s.scoreFrame = MovedDown(s.messageFrame, 50);
    s.scoreField = Shrunk(s.scoreFrame, 4);
    s.scoreCaption = CaptionAbove(s.scoreFrame);
    s.levelFrame = MovedDown(s.scoreFrame, 40);
    s.levelField = Shrunk(s.levelFrame, 4);
    s.levelCaption = CaptionAbove(s.levelFrame);
    s.timeFrame = MovedDown(s.levelFrame, 40);
    s.timeCaption = CaptionAbove(s.timeFrame);

    // The time box splits into minutes, a 4-pixel colon gap and seconds; an
    // odd width rounds its half down.
    const RECT& t = s.timeFrame;
    const short half = static_cast<short>((t.right - t.left) / 2);
    SetRect(&s.minutesField, t.left + 5, t.top + 5, t.left + half - 4, t.bottom - 3);
    SetRect(&s.secondsField, s.minutesField.right + 4, s.minutesField.top, t.right - 3, s.minutesField.bottom);
    SetRect(&s.colonField, s.minutesField.right, s.minutesField.top, s.secondsField.left, s.secondsField.bottom);

    SetRect(&s.topTenPanel, t.left, t.top + 50, t.right, t.bottom + 175);
}
