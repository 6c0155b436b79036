// The rules the game state keeps at all times, checked against the column
// geometry, the layout and the ranges of the falling card, level and deals.
#include "tests/fuzz/GameInvariants.h"

#include "engine/GameState.h"
#include "screen/Layout.h"

#include <sstream>

namespace {

// Compares the global GameState with values worked out afresh from the card counts and
// ScreenLayout, and reports the first mismatch as text. GameInvariantFault checks the columns
// through ColumnFault, then the deals, the ranges and the falling card. ScoreWatch keeps the
// previous score between calls, since a drop cannot be seen in a single state. None of this
// changes the game.
constexpr int MAX_CARDS_IN_PLAY = 16;

bool IsCard(CardNumber card)
{
    return card >= 0 && card <= 51;
}

std::string RectText(const RECT& r)
{
    std::ostringstream out;
    out << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
    return out.str();
}

std::string ColumnFault(int c)
{
    const Column& column = GameState.columns[c];
    const int n = column.count;
    std::ostringstream out;
    out << "column " << c << " with " << n << " cards: ";
    // Must come first: the count bounds the loop over cards and cardRects below.
    if (n < 0 || n > MAX_CARDS_IN_PLAY) {
        out << "count out of 0.." << MAX_CARDS_IN_PLAY;
        return out.str();
    }
    // Each further card lies 16 higher, and stackTop is the top of the last one. Two cards give
    // 326 - 32 = 294, the same as cardRects[1].top = 310 - 16. The first card's top is 308, not
    // 310, so one card is a case of its own.
    const int wantTop = n == 0 ? 380 : n == 1 ? 308 : 326 - 16 * n;
    // The bottom edge of the next card to land: 380 when empty, 364 on one card, 348 on two.
    const int wantLanding = n == 0 ? 380 : n == 1 ? 364 : 380 - 16 * n;
    if (column.stackTop != wantTop || column.landingY != wantLanding) {
        out << "stackTop/landingY " << column.stackTop << '/' << column.landingY << ", expected " << wantTop << '/' << wantLanding;
        return out.str();
    }
    const short left = static_cast<short>(ScreenLayout.boardRect.left + 50 * c);
    for (int i = 0; i < n; ++i) {
        const RECT want{
            left, static_cast<short>(i == 0 ? 308 : 310 - 16 * i), static_cast<short>(left + 50), static_cast<short>(380 - 16 * i)};
        const RECT& got = column.cardRects[i];
        if (got.left != want.left || got.top != want.top || got.right != want.right || got.bottom != want.bottom) {
            out << "cardRects[" << i << "] " << RectText(got) << ", expected " << RectText(want);
            return out.str();
        }
        if (!IsCard(column.cards[i])) {
            out << "cards[" << i << "] = " << column.cards[i];
            return out.str();
        }
    }
    return {};
}

}  // namespace

std::string GameInvariantFault()
{
    const GameStateRecord& g = GameState;
    // Before the first reset nothing has been set up to check.
    if (g.resetDone == 0) return {};
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        std::string fault = ColumnFault(c);
        if (!fault.empty()) return fault;
    }
    for (int k = 0; k < DEAL_SIZE; ++k) {
        if (!IsCard(g.currentCards[k])) return "currentCards[" + std::to_string(k) + "] = " + std::to_string(g.currentCards[k]);
        if (!IsCard(g.nextCards[k])) return "nextCards[" + std::to_string(k) + "] = " + std::to_string(g.nextCards[k]);
    }
    if (g.fallingColumn < 0 || g.fallingColumn > 3) return "fallingColumn = " + std::to_string(g.fallingColumn);
    if (g.level < 1 || g.level > 10) return "level = " + std::to_string(g.level);
    if (g.fallStep < 3 || g.fallStep > 5) return "fallStep = " + std::to_string(g.fallStep);
    if (g.cycleIndex < 0 || g.cycleIndex > 2) return "cycleIndex = " + std::to_string(g.cycleIndex);
    if (g.handsThisLevel < 0) return "handsThisLevel = " + std::to_string(g.handsThisLevel);
    // A card on its way down lies in its column, card-sized.
    if (g.gameOver == 0 && g.needNewCard == 0) {
        if (!IsCard(g.fallingCard)) return "fallingCard = " + std::to_string(g.fallingCard);
        const RECT& r = g.fallingRect;
        // Column 2 begins 100 to the right of the board's left edge. The height of the card on its
        // way is left unchecked; its column and its size of 50 by 70 are not.
        const int left = ScreenLayout.boardRect.left + 50 * g.fallingColumn;
        if (r.left != left || r.right - r.left != 50 || r.bottom - r.top != 70)
            return "fallingRect " + RectText(r) + " is not a card in column " + std::to_string(g.fallingColumn);
    }
    return {};
}

std::string ScoreWatch::Check(bool mayRestart)
{
    const std::int32_t score = GameState.score;
    std::string fault;
    // A drop passes only if the event may restart and the score is now exactly 0: 500 to 0 is then
    // accepted, 500 to 200 is a fault.
    if (score < lastScore && !(mayRestart && score == 0))
        fault = "score went down from " + std::to_string(lastScore) + " to " + std::to_string(score);
    // Updated after a fault as well, so the next call compares with the current score.
    lastScore = score;
    return fault;
}
