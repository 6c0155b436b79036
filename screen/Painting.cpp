// The window drawn as a whole from the layout and the game state: the paint
// message's paint, the full repaint after a reset, and the pieces other parts
// redraw by themselves (preview, title picture, the board's cards).
#include "screen/Painting.h"

#include "engine/GameClock.h"
#include "engine/GameState.h"
#include "engine/Message.h"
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

constexpr int FRAME_WIDTH = 2;

RECT InnerFrameRect()
{
    RECT frame = ScreenLayout.clientRect;
    InflateRect(&frame, -2, -2);
    return frame;
}

// The blue two-pixel frame 2 pixels inside the client area.
void DrawInnerFrame(HDC dc)
{
    const RECT frame = InnerFrameRect();
    DrawFrame(dc, &frame, 0, 0, 255, FRAME_WIDTH);
}

void DrawOuterFrame(HDC dc)
{
    DrawFrame(dc, &ScreenLayout.clientRect, 0, 0, 255, FRAME_WIDTH);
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
    for (const RECT* box : {&s.messageFrame, &s.scoreFrame, &s.levelFrame, &s.timeFrame, &s.topTenPanel}) DrawBevelBox(dc, box, 3);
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

// What the status boxes and the message box show, drawn again from the game state.
void DrawBoxContents(HDC dc)
{
    RedrawStatus(dc);
    RedrawMessage(dc);
}

}  // namespace

// A paint draws everything the screen shows: besides the specified pieces, the
// outer frame and the larger first preview frame once a full repaint (or the
// preview switched off) has drawn them, the values and message last shown,
// and the title picture until the first Start or Abort wipes it.
void PaintWindow(HWND window)
{
    const GameStateRecord& g = GameState;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (g.outerFrameShown == 1) DrawOuterFrame(dc);
    DrawInnerFrame(dc);
    DrawStrips(dc);
    DrawRightPanel(dc);
    DrawBoxContents(dc);
    if (g.showTopTen == 1) DrawTopTen(dc);
    EndPaint(window, &paint);
    if (g.previewFramesShown == 1) DrawPreviewFrames(window);
    if (g.previewOn == 1) DrawPreview(window);
    if (g.showTitle == 1) DrawTitlePicture(window);
}

void RepaintAll(HWND window)
{
    GameStateRecord& g = GameState;
    const ScreenLayoutRecord& s = ScreenLayout;
    HDC dc = GetDC(window);
    DrawOuterFrame(dc);
    g.outerFrameShown = 1;
    DrawInnerFrame(dc);
    // The board's top and bottom two rows belong to the frames around it. The
    // fill wipes the title picture, which is never shown again.
    RECT board;
    SetRect(&board, s.boardRect.left, s.boardRect.top + 2, s.boardRect.right, s.boardRect.bottom - 2);
    FillWhite(dc, &board);
    g.showTitle = 0;
    DrawStrips(dc);
    DrawPreviewFrames(window);
    DrawRightPanel(dc);
    DrawBoxContents(dc);
    if (g.showTopTen == 1) DrawTopTen(dc);
    ReleaseDC(window, dc);
    if (g.previewOn == 1) DrawPreview(window);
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
    GameState.previewFramesShown = 1;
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
    if (GameState.gameOver == 0 && GameState.needNewCard == 0) BlitCard(window, CardImageOf(GameState.fallingCard), &GameState.fallingRect);
    for (int c = 0; c < COLUMN_COUNT; ++c) RedrawColumn(window, c);
    // The card that found no room was drawn over the top of its stack.
    if (GameState.lostCardShown == 1) BlitCard(window, CardImageOf(GameState.fallingCard), &GameState.fallingRect);
}

void RedrawColumn(HWND window, int column)
{
    if (column < 0 || column >= COLUMN_COUNT) return;
    const Column& stack = GameState.columns[column];
    // Newest first, oldest last: each older card covers the lower part of the
    // newer ones, as the landings left them.
    for (int i = stack.count - 1; i >= 0; --i) BlitCard(window, CardImageOf(stack.cards[i]), &stack.cardRects[i]);
}
