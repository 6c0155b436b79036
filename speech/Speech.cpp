// The game's announcements: each fills in a text of the table with the state
// it tells of and hands it to the platform, which says it (or drops it while
// the player has speech off).
#include "speech/Speech.h"

#include "engine/Hands.h"
#include "engine/Scoring.h"
#include "halloffame/HallOfFame.h"
#include "halloffame/HighScore.h"
#include "platform/Announce.h"
#include "speech/SpeechTexts.h"

#include <cstdarg>
#include <cstddef>
#include <string>

namespace {

// One text of the table with its blanks filled in, at most 255 bytes. The
// table's blanks are %s, %d and %ld only, read here: vsnprintf with a format
// it cannot see at the call brings the C library's float formatting (several
// kilobytes) into the page.
std::string Format(const char* format, ...)
{
    constexpr std::size_t LONGEST = 255;
    std::string text;
    va_list arguments;
    va_start(arguments, format);
    for (const char* c = format; *c != '\0'; ++c) {
        if (c[0] != '%') {
            text += c[0];
        } else if (c[1] == 's') {
            text += va_arg(arguments, const char*);
            ++c;
        } else if (c[1] == 'd') {
            text += std::to_string(va_arg(arguments, int));
            ++c;
        } else if (c[1] == 'l' && c[2] == 'd') {
            text += std::to_string(va_arg(arguments, long));
            c += 2;
        } else {
            // "%%" is one "%"; a blank the table does not use stays as written.
            text += c[0];
            if (c[1] == '%') ++c;
        }
    }
    va_end(arguments);
    if (text.size() > LONGEST) text.resize(LONGEST);
    return text;
}

void Say(const std::string& text, UINT kind)
{
    Announce(text.c_str(), kind);
}

// Columns are told 1 to 4, from the left.
int Told(int column)
{
    return column + 1;
}

// Where the game's score goes in the table: the first row with a lower score
// (an equal one stays above it), 1 to 10; 0 when it does not enter.
int FamePlace()
{
    if (GameState.score <= HallOfFame[HALL_OF_FAME_ROWS - 1].score) return 0;
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row)
        if (HallOfFame[row].score < GameState.score) return row + 1;
    return 0;
}

}  // namespace

std::string CardName(CardNumber card)
{
    if (card < 0 || card >= 52) return "";
    return Format(texts::CARD, texts::RANK_NAMES[card % 13], texts::SUIT_NAMES[card / 13]);
}

void SaySpawn()
{
    Say(Format(texts::SPAWN, CardName(GameState.fallingCard).c_str(), Told(GameState.fallingColumn)), ANNOUNCE_URGENT);
}

void SayColumn()
{
    Say(Format(texts::MOVE, Told(GameState.fallingColumn)), ANNOUNCE_URGENT);
}

void SayFallingCard()
{
    Say(CardName(GameState.fallingCard), ANNOUNCE_URGENT);
}

void SayNearHand(int column)
{
    // The search costs a few dozen hand tests: only when someone listens.
    if (!AnnouncementsEnabled()) return;
    if (LPCSTR hand = NearHand(column)) Say(Format(texts::NEAR_HAND, Told(column), hand), ANNOUNCE_POLITE);
}

void SayHand(LPCSTR name, short points)
{
    Say(Format(texts::HAND, name, points), ANNOUNCE_POLITE);
}

void SayLevelRise()
{
    Say(Format(texts::LEVEL_RISE, static_cast<int>(GameState.level), LEVEL_BONUS), ANNOUNCE_POLITE);
}

void SayGameOver()
{
    Say(Format(texts::GAME_OVER, static_cast<long>(GameState.score)), ANNOUNCE_POLITE);
    const int place = FamePlace();
    Say(place > 0 ? Format(texts::ENTERS_FAME, place) : std::string(texts::MISSES_FAME), ANNOUNCE_POLITE);
}

void SayNameEntered()
{
    // The row just entered: the last one holding this score, as equal scores
    // stay above a new one.
    int place = 0;
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row)
        if (HallOfFame[row].score == GameState.score) place = row + 1;
    if (place == 0) return;
    Say(Format(texts::NAME_ENTERED, playerName[0] != '\0' ? playerName : texts::NO_NAME, place), ANNOUNCE_POLITE);
}

void SayState()
{
    const GameStateRecord& g = GameState;
    const long seconds = static_cast<long>(g.elapsedSeconds);
    std::string text = Format(texts::STATE, static_cast<long>(g.score), static_cast<long>(g.level), seconds / 60, seconds % 60);
    if (g.gameOver != 0) {
        text += ". " + std::string(texts::NO_GAME);
    } else {
        if (g.paused != 0) text += ". " + std::string(texts::PAUSED);
        if (g.needNewCard == 0) text += ". " + Format(texts::STATE_FALLING, CardName(g.fallingCard).c_str(), Told(g.fallingColumn));
    }
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        const Column& column = g.columns[c];
        const std::string top = column.count > 0 ? CardName(column.cards[column.count - 1]) : "";
        if (column.count == 0)
            text += ". " + Format(texts::STATE_EMPTY, Told(c));
        else if (column.count == 1)
            text += ". " + Format(texts::STATE_COLUMN_ONE, Told(c), top.c_str());
        else
            text += ". " + Format(texts::STATE_COLUMN, Told(c), top.c_str(), column.count);
    }
    Say(text, ANNOUNCE_POLITE);
}

void SayGameStarted()
{
    Say(Format(texts::STARTED, static_cast<long>(GameState.level)), ANNOUNCE_POLITE);
}

void SayGameAborted()
{
    Say(texts::ABORTED, ANNOUNCE_POLITE);
}

void SayPaused()
{
    Say(GameState.paused != 0 ? texts::PAUSED : texts::RESUMED, ANNOUNCE_POLITE);
}

void SayOption(UINT commandId, bool on)
{
    for (const texts::OptionName& option : texts::OPTION_NAMES)
        if (option.commandId == commandId) Say(Format(on ? texts::OPTION_ON : texts::OPTION_OFF, option.name), ANNOUNCE_POLITE);
}
