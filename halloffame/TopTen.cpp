// The Top 10 panel: the ten rows of the Hall of Fame, name and score.
#include "halloffame/HighScore.h"

#include "halloffame/HallOfFame.h"
#include "halloffame/RowName.h"
#include "platform/Text.h"
#include "screen/Colours.h"
#include "screen/Layout.h"
#include "screen/Primitives.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int TOP_TEN_ROW_HEIGHT = 14;
constexpr COLORREF TOP_TEN_TEXT = BLUE;
constexpr COLORREF TOP_TEN_BACK = GREY;

}  // namespace

void DrawTopTen(HDC dc)
{
    const RECT& panel = ScreenLayout.topTenPanel;
    RECT row = {static_cast<short>(panel.left + 6),
                static_cast<short>(panel.top + 4),
                static_cast<short>(panel.right - 5),
                static_cast<short>(panel.top + 4 + TOP_TEN_ROW_HEIGHT)};
    for (const HallOfFameEntry& entry : HallOfFame) {
        // A name from the file need not end inside its field.
        char name[HALL_OF_FAME_NAME_SIZE];
        const int length = RowNameLength(entry.name, HALL_OF_FAME_NAME_SIZE);
        std::memcpy(name, entry.name, static_cast<std::size_t>(length));
        name[length] = '\0';
        DrawListText(dc, name, &row, TOP_TEN_TEXT, TOP_TEN_BACK, DT_LEFT);

        char score[16];
        std::snprintf(score, sizeof score, "%ld", static_cast<long>(entry.score));
        RECT rightHalf = row;
        rightHalf.left = static_cast<short>(row.left + (row.right - row.left) / 2);
        DrawListText(dc, score, &rightHalf, TOP_TEN_TEXT, TOP_TEN_BACK, DT_RIGHT);

        row.top = row.bottom;
        row.bottom = static_cast<short>(row.bottom + TOP_TEN_ROW_HEIGHT);
    }
}
