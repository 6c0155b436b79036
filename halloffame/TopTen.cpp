// The Top 10 panel: the ten rows of the Hall of Fame, name and score (or
// the shared Hall of Fame's, when the player shows it).
#include "halloffame/HighScore.h"

#include "halloffame/HallOfFame.h"
#include "halloffame/RowName.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "screen/Colours.h"
#include "screen/Layout.h"
#include "screen/Primitives.h"
#include "sharing/ScoreSharing.h"

#include <algorithm>
#include <string>
#include <cstring>

namespace {

constexpr int TOP_TEN_ROW_HEIGHT = 14;
constexpr COLORREF TOP_TEN_TEXT = BLUE;
constexpr COLORREF TOP_TEN_BACK = GREY;
// Pixels kept between a long name and its score.
constexpr int NAME_SCORE_GAP = 3;

int ListTextWidth(HDC dc, LPCSTR text)
{
    HGDIOBJ previous = SelectObject(dc, listFont);
    SIZE size{};
    GetTextExtentPoint(dc, text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(dc, previous);
    return size.cx;
}

// Not with snprintf: its formatting brings the C library's float code (3 KB
// gzip) into the page.
void ScoreText(LONG score, char (&text)[16])
{
    const std::string digits = std::to_string(score);
    text[digits.copy(text, sizeof text - 1)] = '\0';
}

RECT FirstRow()
{
    const RECT& panel = ScreenLayout.topTenPanel;
    return RECT{static_cast<short>(panel.left + 6),
                static_cast<short>(panel.top + 4),
                static_cast<short>(panel.right - 5),
                static_cast<short>(panel.top + 4 + TOP_TEN_ROW_HEIGHT)};
}

}  // namespace

bool NameShowsWhole(LPCSTR name, LONG score)
{
    HDC dc = CreateCompatibleDC(nullptr);
    char text[16];
    ScoreText(score, text);
    const RECT row = FirstRow();
    const bool fits = ListTextWidth(dc, name) + NAME_SCORE_GAP + ListTextWidth(dc, text) <= row.right - row.left;
    DeleteDC(dc);
    return fits;
}

void DrawTopTen(HDC dc)
{
    RECT row = FirstRow();
    // The shared board when the player asked for it: the server's rows, and
    // blank rows below them while it has fewer than ten (or has not answered).
    const bool shared = ScoreSharing.showShared == 1;
    for (int i = 0; i < HALL_OF_FAME_ROWS; ++i) {
        const HallOfFameEntry& entry = HallOfFame[i];
        const bool blank = shared && i >= ScoreSharing.rowCount;
        const char* field = shared ? (blank ? "" : ScoreSharing.rows[i].name) : entry.name;
        // A name from the file need not end inside its field.
        char name[HALL_OF_FAME_NAME_SIZE];
        const int length = RowNameLength(field, HALL_OF_FAME_NAME_SIZE);
        std::memcpy(name, field, static_cast<std::size_t>(length));
        name[length] = '\0';
        DrawListText(dc, name, &row, TOP_TEN_TEXT, TOP_TEN_BACK, DT_LEFT);

        char score[16] = "";
        if (!blank) ScoreText(shared ? static_cast<LONG>(ScoreSharing.rows[i].score) : entry.score, score);
        // The score stands right-aligned in the right half, or further right
        // where the name reaches past the middle, so that its grey does not
        // cover the name; never so far that the score itself is cut.
        RECT scoreBox = row;
        const int nameEnd = row.left + ListTextWidth(dc, name) + NAME_SCORE_GAP;
        const int scoreStart = row.right - ListTextWidth(dc, score);
        scoreBox.left = static_cast<short>(std::max(row.left + (row.right - row.left) / 2, std::min(nameEnd, scoreStart)));
        DrawListText(dc, score, &scoreBox, TOP_TEN_TEXT, TOP_TEN_BACK, DT_RIGHT);

        row.top = row.bottom;
        row.bottom = static_cast<short>(row.bottom + TOP_TEN_ROW_HEIGHT);
    }
}
