// The window drawn as a whole from the layout and the game state: the paint
// message's paint, the full repaint after a reset, and the pieces other parts
// redraw by themselves (preview, title picture, the board's cards).
#include "screen/Painting.h"

#include "engine/GameState.h"
#include "halloffame/HighScore.h"
#include "platform/Gdi.h"
#include "platform/Rect.h"
#include "platform/Text.h"
#include "screen/Colours.h"
#include "screen/Layout.h"
#include "screen/Primitives.h"
#include "shell/MainWindow.h"

#include <initializer_list>

namespace {

constexpr COLORREF CAPTION_GREEN = DARK_GREEN;
constexpr COLORREF CAPTION_BACK = WHITE;

// The blue two-pixel frame 2 pixels inside the client area.
void DrawInnerFrame(HDC dc)
{
    RECT& client = ScreenLayout.clientRect;
    InflateRect(&client, -2, -2);
    DrawFrame(dc, &client, 0, 0, 255, 2);
    InflateRect(&client, 2, 2);
}

void DrawStrips(HDC dc)
{
    DrawBevelBox(dc, &ScreenLayout.leftStrip, 6);
    DrawBevelBox(dc, &ScreenLayout.rightStrip, 6);
}

// The message, score, level and time boxes, the Top 10 panel, and the captions.
void DrawRightPanel(HDC dc)
{
    const ScreenLayoutRecord& s = ScreenLayout;
    for (const RECT* box : {&s.messageFrame, &s.scoreFrame, &s.levelFrame, &s.timeFrame, &s.topTenPanel})
        DrawBevelBox(dc, box, 3);
    DrawTextBox(dc, "Score", &s.scoreCaption, CAPTION_GREEN, CAPTION_BACK, DT_CENTER);
    DrawTextBox(dc, "Level", &s.levelCaption, CAPTION_GREEN, CAPTION_BACK, DT_CENTER);
    DrawTextBox(dc, "Elapsed Time", &s.timeCaption, CAPTION_GREEN, CAPTION_BACK, DT_CENTER);
}

// The card-sized part of a preview box: the box without its bottom two rows.
RECT PreviewCardRect(const RECT& box)
{
    RECT card;
    SetRect(&card, box.left, box.top, box.right, box.bottom - 2);
    return card;
}

const RECT* PreviewBox(int i)
{
    const RECT* boxes[DEAL_SIZE] = {&ScreenLayout.previewBox1, &ScreenLayout.previewBox2, &ScreenLayout.previewBox3};
    return boxes[i];
}

// The closing steps both full paints share.
void DrawPreviewAndTitle(HWND window)
{
    if (GameState.previewOn == 1)
        DrawPreview(window);
    if (GameState.showTitle == 1) {
        DrawTitlePicture(window);
        GameState.showTitle = 0;
    }
}

}  // namespace

void PaintWindow(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    DrawInnerFrame(dc);
    DrawStrips(dc);
    DrawRightPanel(dc);
    if (GameState.showTopTen == 1)
        DrawTopTen(dc);
    EndPaint(window, &paint);
    DrawPreviewAndTitle(window);
}

void RepaintAll(HWND window)
{
    const ScreenLayoutRecord& s = ScreenLayout;
    HDC dc = GetDC(window);
    DrawFrame(dc, &s.clientRect, 0, 0, 255, 2);
    DrawInnerFrame(dc);
    // The board's top and bottom two rows belong to the frames around it.
    RECT board;
    SetRect(&board, s.boardRect.left, s.boardRect.top + 2, s.boardRect.right, s.boardRect.bottom - 2);
    FillWhite(dc, &board);
    DrawStrips(dc);
    DrawPreviewFrames(window);
    DrawRightPanel(dc);
    if (GameState.showTopTen == 1)
        DrawTopTen(dc);
    ReleaseDC(window, dc);
    DrawPreviewAndTitle(window);
}

void DrawPreview(HWND window)
{
    for (int i = 0; i < DEAL_SIZE; ++i) {
        const RECT card = PreviewCardRect(*PreviewBox(i));
        RECT frame = card;
        InflateRect(&frame, 5, 5);
        HDC dc = GetDC(window);
        DrawBevelBox(dc, &frame, 5);
        ReleaseDC(window, dc);
        BlitCard(window, CardImageOf(GameState.nextCards[i]), &card);
    }
}

void DrawPreviewFrames(HWND window)
{
    HDC dc = GetDC(window);
    for (int i = 0; i < DEAL_SIZE; ++i) {
        RECT frame = PreviewCardRect(*PreviewBox(i));
        // The first frame is one pixel larger all round than the one the
        // preview draws over it.
        const int grow = i == 0 ? 6 : 5;
        InflateRect(&frame, grow, grow);
        DrawBevelBox(dc, &frame, 5);
    }
    ReleaseDC(window, dc);
}

void DrawTitlePicture(HWND window)
{
    const RECT& board = ScreenLayout.boardRect;
    RECT picture;
    SetRect(&picture, board.left + 24, board.top + 40, board.left + 180, board.top + 284);
    BlitBitmap(window, CardImages.title, &picture);
}

void RedrawBoard(HWND window)
{
    // Only a card that has been spawned and drawn is on the board: between a
    // landing (or a Start) and the next spawn the falling card's values are
    // those of a card already in its column (or of an earlier game).
    if (GameState.gameOver == 0 && GameState.needNewCard == 0)
        BlitCard(window, CardImageOf(GameState.fallingCard), &GameState.fallingRect);
    for (int c = 0; c < COLUMN_COUNT; ++c)
        RedrawColumn(window, c);
}

void RedrawColumn(HWND window, int column)
{
    if (column < 0 || column >= COLUMN_COUNT)
        return;
    const Column& stack = GameState.columns[column];
    // Newest first, oldest last: each older card covers the lower part of the
    // newer ones, as the landings left them.
    for (int i = stack.count - 1; i >= 0; --i)
        BlitCard(window, CardImageOf(stack.cards[i]), &stack.cardRects[i]);
}
