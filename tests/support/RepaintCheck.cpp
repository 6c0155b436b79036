// Seeded games in the headless backend with a full paint compared against the
// screen after every message, in the program's loop and in every modal loop.
// Some deals are arranged (the waiting deal's first card chosen, and shown in
// the preview as a deal would show it) so that every kind of hand and the
// level rises come up in a short run.
#include "tests/support/RepaintCheck.h"

#include "engine/GameState.h"
#include "platform/Platform.h"
#include "platform/backends/headless/Headless.h"
#include "resources/ResourceIds.h"
#include "screen/Painting.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ModalScript.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

constexpr std::size_t TRAIL = 8;
constexpr int NAME_KEYS = 3;  // letters typed into the name box before Enter

// The index is shared: RepaintTally::hands counts in this order, and cases 0 to 3 of HandCards
// build the same kinds. CountMessage compares with strcmp, so each text must match the game's
// message to the letter.
const char* const HAND_TEXTS[4] = {"Royal Flush", "Straight Flush", "Straight", "Full House"};

class Random {
public:
    // A xorshift state of 0 would give 0 for ever; the added constant lets seed 0 start from
    // 0x9E3779B9. The same seed repeats the same draws, which is what makes a failing run
    // repeatable.
    explicit Random(unsigned seed) : state(seed * 2654435761u + 0x9E3779B9u) {}
    unsigned Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Gives 0 to n - 1, and n must be above 0. The remainder is taken unsigned, so a draw with its
    // top bit set cannot turn negative.
    int Below(int n) { return static_cast<int>(Next() % static_cast<unsigned>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    unsigned state;
};

// The five cards of a hand of the given kind, in landing order.
std::vector<CardNumber> HandCards(int kind, Random& random)
{
    // A card's number is suit * 13 + rank, with the ace at rank 0 and the king at 12. A royal
    // flush in suit 2 is therefore 26, 35, 36, 37 and 38.
    const int suit = random.Below(4);
    std::vector<CardNumber> cards;
    auto card = [](int s, int rank) { return static_cast<CardNumber>(s * 13 + rank); };
    switch (kind) {
    case 0:
        for (int rank : {0, 9, 10, 11, 12}) cards.push_back(card(suit, rank));
        break;
    case 1: {
        const int low = random.Below(8);  // up to Eight to Queen: never the royal one
        for (int r = low; r < low + 5; ++r) cards.push_back(card(suit, r));
        break;
    }
    case 2: {
        const int low = random.Below(9);
        // The lowest card takes the next suit, so that the five ranks in a row are not a straight
        // flush as well.
        for (int r = low; r < low + 5; ++r) cards.push_back(card(r == low ? (suit + 1) % 4 : suit, r));
        break;
    }
    default: {
        const int three = random.Below(13);
        // The offset runs from 1 to 12, so the pair's rank never equals that of the three: three =
        // 12 with a draw of 0 gives 13 % 13 = 0, the aces.
        const int two = (three + 1 + random.Below(12)) % 13;
        for (int s = 0; s < 3; ++s) cards.push_back(card((suit + s) % 4, three));
        for (int s = 0; s < 2; ++s) cards.push_back(card((suit + s) % 4, two));
        break;
    }
    }
    // Any landing order makes the hand.
    for (std::size_t i = cards.size() - 1; i > 0; --i)
        std::swap(cards[i], cards[static_cast<std::size_t>(random.Below(static_cast<int>(i) + 1))]);
    return cards;
}

// The smallest rectangle around all differing pixels, with right and bottom one past the last:
// differences at (3, 5) and (10, 6) give (3, 5, 11, 7). Both images must have the same size, as
// a's bounds are used to read b. Equal images give an empty rectangle.
RECT ChangedArea(const Framebuffer& a, const Framebuffer& b)
{
    RECT area{};
    bool any = false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (a.At(x, y) == b.At(x, y)) continue;
            // The first difference sets the rectangle; growing it from all zeros would hold left
            // and top at 0.
            if (!any) {
                area = RECT{static_cast<short>(x), static_cast<short>(y), static_cast<short>(x + 1), static_cast<short>(y + 1)};
                any = true;
            }
            area.left = std::min<short>(area.left, static_cast<short>(x));
            area.top = std::min<short>(area.top, static_cast<short>(y));
            area.right = std::max<short>(area.right, static_cast<short>(x + 1));
            area.bottom = std::max<short>(area.bottom, static_cast<short>(y + 1));
        }
    return area;
}

// Plays one run: Play repeats Action, whose keys, commands and ticks all go through Pump, which
// checks the screen after each message it dispatches. Modal loops are answered by BoxWaits, called
// from inside such a dispatch. The first fault found is kept and ends the loops. The run and the
// tally are held by reference and must outlive the player.
class Player {
public:
    Player(const RepaintRun& run, RepaintTally& tally) : run(run), tally(tally), random(run.seed) {}
    std::string Play();

private:
    void Action();
    void PlayCard();
    void Note(const std::string& what);
    void Check(const std::string& where);
    void Pump();
    void Ticks(int n);
    void Key(UINT virtualKey, WORD character = 0);
    void Command(UINT id);
    void BoxWaits();
    void ArrangeNextCard();
    void CountMessage();

    const RepaintRun& run;
    RepaintTally& tally;
    Random random;
    // Points at the harness local to Play, and is null outside it.
    GameHarness* game = nullptr;
    std::string fault;
    std::deque<std::string> trail;
    int action = 0;
    std::vector<CardNumber> planned;  // the arranged cards still to come
    // One column for the whole hand; it keeps its value after the hand's last card has left
    // planned.
    short plannedColumn = 0;
    HWND box = nullptr;
    int boxWaits = 0;
    LPCSTR lastMessage = nullptr;
    // 0 means no level seen yet, so the first one is not counted as a rise.
    LONG lastLevel = 0;
    // Starts as over, so a game over can be counted only after a running game has been seen.
    short lastGameOver = 1;
};

void Player::Note(const std::string& what)
{
    trail.push_back(std::to_string(action) + ":" + what);
    if (trail.size() > TRAIL) trail.pop_front();
}

// Does nothing once a fault is known, so the first report and its pictures are not replaced by
// later ones.
void Player::Check(const std::string& where)
{
    if (!fault.empty()) return;
    std::string step = "seed " + std::to_string(run.seed) + ", action " + std::to_string(action) + ", " + where + " (last actions:";
    for (const std::string& s : trail) step += " " + s;
    step += ")";
    ++tally.checks;
    fault = RepaintFault(*game, step, run.failureDir, "repaint-seed" + std::to_string(run.seed));
}

void Player::CountMessage()
{
    const GameStateRecord& g = GameState;
    // The pointer is compared with the last one seen, so a text that stays up through many window
    // messages counts once.
    if (g.messageText != lastMessage && g.messageText != nullptr) {
        for (int k = 0; k < 4; ++k)
            if (std::strcmp(g.messageText, HAND_TEXTS[k]) == 0) ++tally.hands[k];
    }
    lastMessage = g.messageText;
    // A rise counts once however many levels it spans, and a level chosen between games does not
    // count. lastLevel follows in both cases.
    if (g.gameOver == 0 && g.level > lastLevel && lastLevel != 0) ++tally.levelRises;
    lastLevel = g.level;
    if (lastGameOver == 0 && g.gameOver == 1 && g.lostCardShown == 1) ++tally.gameOvers;
    lastGameOver = g.gameOver;
}

// Every message dispatched is followed by the check.
void Player::Pump()
{
    MSG msg;
    while (fault.empty() && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        char what[48];
        std::snprintf(what, sizeof what, "after message 0x%04X", msg.message);
        CountMessage();
        Check(what);
    }
}

void Player::Ticks(int n)
{
    // One tick at a time, so that what each tick brings is dispatched and checked before the clock
    // moves on.
    for (int i = 0; i < n && fault.empty(); ++i) {
        headless::AdvanceTime(game->TickMs());
        Pump();
    }
}

void Player::Key(UINT virtualKey, WORD character)
{
    headless::PressKey(virtualKey, character);
    Pump();
}

void Player::Command(UINT id)
{
    PostMessage(game->Window(), WM_COMMAND, id, 0);
    Pump();
}

// A modal loop waits (the name box at the end of a game, the Help box): the
// main window is between two messages there too.
void Player::BoxWaits()
{
    Check("while a box waits");
    HWND now = GetFocus();
    // A change of focus window marks a new box and restarts the count: waits 1 to 3 type a letter
    // each, and from the fourth on Enter is pressed.
    if (now != box) {
        box = now;
        boxWaits = 0;
        if (GameState.gameOver == 1 && GameState.lostCardShown == 1) ++tally.nameEntries;
    }
    ++boxWaits;
    if (boxWaits <= NAME_KEYS)
        headless::PressKey('A' + static_cast<UINT>(random.Below(26)), static_cast<WORD>('a' + random.Below(26)));
    else
        headless::PressKey(VK_RETURN, '\r');
}

// The deal waiting for the next spawn is given the next arranged card first,
// and the preview shows it as a deal would.
void Player::ArrangeNextCard()
{
    GameStateRecord& g = GameState;
    if (g.gameOver != 0 || g.needNewCard != 1) return;
    if (planned.empty()) {
        // Drawn only between hands: one deal in five is left as it is, but a hand once begun is
        // always continued.
        if (!random.Chance(80)) return;
        planned = HandCards(random.Below(4), random);
        plannedColumn = static_cast<short>(random.Below(COLUMN_COUNT));
    }
    g.nextCards[0] = planned.back();
    planned.pop_back();
    // Without this the screen would keep the replaced card, and the next full paint would report a
    // change the test itself had made.
    if (g.previewOn == 1) DrawPreview(game->Window());
}

void Player::PlayCard()
{
    ArrangeNextCard();
    // Waits at most 20 ticks for the card to spawn, and gives up at once in a pause or with the
    // menu active.
    for (int i = 0; i < 20 && fault.empty() && GameState.gameOver == 0 && GameState.needNewCard == 1; ++i) {
        if (GameState.paused == 1 || GameState.menuActive == 1) return;
        Ticks(1);
    }
    if (GameState.gameOver != 0 || GameState.needNewCard != 0 || !fault.empty()) return;
    // Towards the arranged column, with a few of the player's own moves and cycles.
    for (int i = 0; i < 4 && GameState.fallingColumn != plannedColumn; ++i) {
        if (GameState.fallingColumn > plannedColumn)
            Key('J', 'j');
        else
            Key(VK_RIGHT);
    }
    // The player's own moves and cycles, on cards not arranged into a hand.
    const int extra = planned.empty() && GameState.fallingColumn != plannedColumn ? random.Below(4) : 0;
    // The hand's last card falls when planned is already empty; the column test in extra keeps it
    // where it was steered.
    for (int i = 0; i < extra && fault.empty(); ++i) {
        switch (random.Below(5)) {
        case 0:
            Key('K', 'k');
            break;
        case 1:
            Key(VK_UP);
            break;
        case 2:
            Key(VK_LEFT);
            break;
        case 3:
            Key('L', 'l');
            break;
        default:
            Ticks(1 + random.Below(3));
            break;
        }
    }
    // Let it fall a while (into the stack now and then), then drop it.
    if (random.Chance(25)) {
        const int steps = random.Below(120);
        for (int i = 0; i < steps && fault.empty() && GameState.needNewCard == 0 && GameState.gameOver == 0; ++i) Ticks(1);
    }
    // The card may have landed during the moves or ticks above, so the state is tested again
    // before the drop.
    if (GameState.needNewCard == 0 && GameState.gameOver == 0) {
        if (random.Chance(50))
            Key('M', 'm');
        else
            Key(VK_DOWN);
    }
}

void Player::Action()
{
    GameStateRecord& g = GameState;
    // The width of a range is its weight in 200: a draw below 140 plays a card, 70 percent of a
    // running game's actions, while 176 alone, half a percent, aborts.
    const int r = random.Below(200);
    if (g.gameOver == 1 && r < 120) {
        Note("F1");
        ++tally.games;
        Key(VK_F1);
        return;
    }
    if (r < 140) {
        Note("card");
        PlayCard();
    } else if (r < 150) {
        Note("ticks");
        Ticks(1 + random.Below(20));
    } else if (r < 156) {
        Note("pause");
        ++tally.pauses;
        Command(IDM_PAUSE);
        Ticks(random.Below(5));
        Key('J', 'j');
        Command(IDM_PAUSE);
    } else if (r < 162) {
        Note("preview");
        ++tally.optionSwitches;
        Command(IDM_PREVIEW);
        if (random.Chance(50)) Ticks(random.Below(30));
    } else if (r < 168) {
        Note("top 10");
        ++tally.optionSwitches;
        Command(IDM_TOP10);
    } else if (r < 171) {
        Note("sound");
        Command(IDM_SOUND);
    } else if (r < 176) {
        Note("menu freeze");
        // Posted on its own, with no menu opened, so no modal menu loop runs here.
        PostMessage(game->Window(), WM_MENUSELECT, 0, 0);
        Pump();
        Ticks(random.Below(5));
        if (random.Chance(50)) {
            const POINT origin = game->ClientOrigin();
            headless::MouseMove(origin.x + 250, origin.y + 200);
            Pump();
        } else {
            Key(VK_SHIFT);
        }
    } else if (r < 177) {
        Note("abort");
        ++tally.aborts;
        // The rest of the arranged hand is dropped, so the next arranged card begins a whole new
        // one.
        planned.clear();
        Command(IDM_ABORT);
    } else if (r < 178) {
        Note("start");
        ++tally.games;
        planned.clear();
        Command(IDM_START);
    } else if (r < 182) {
        if (g.gameOver == 1) {
            Note("level");
            Command(IDM_LEVEL1 + static_cast<UINT>(random.Below(10)));
        }
    } else if (r < 183) {
        Note("help");
        Command(IDM_HELP);
    } else if (r < 195) {
        static const UINT KEYS[] = {'J', 'K', 'L', 'M', VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};
        const UINT key = KEYS[random.Below(8)];
        Note("key " + std::to_string(key));
        // The arrow keys lie below 'A' and carry no character; a letter gets its lower case from
        // bit 0x20, 'J' (0x4A) giving 'j' (0x6A).
        Key(key, key < 'A' ? 0 : static_cast<WORD>(key | 0x20));
    } else {
        Note("hold j");
        headless::KeyDown('J', 'j');
        for (int i = 0; i < 3 && fault.empty(); ++i) {
            headless::AdvanceTime(300);
            Pump();
        }
        // Released even after a fault, and before any other action, which would otherwise run with
        // the key still held.
        headless::KeyUp('J');
        Pump();
    }
}

std::string Player::Play()
{
    GameHarness harness(1000 + static_cast<LONG>(run.seed) * 7919);
    game = &harness;
    ModalScript boxes;
    // No steps are queued, so every wait of a modal loop comes straight to BoxWaits.
    boxes.WhenDone([this] { BoxWaits(); });
    Check("at start");
    for (action = 0; action < run.actions && fault.empty(); ++action) Action();
    game = nullptr;
    return fault;
}

}  // namespace

std::string RepaintFault(GameHarness& game, const std::string& step, const std::string& failureDir, const std::string& tag)
{
    // Kept from one check to the next: a check follows every message.
    static Framebuffer before;
    static Framebuffer after;
    headless::CopyClientImage(game.Window(), before);
    InvalidateRect(game.Window(), nullptr, TRUE);
    // The paint has to be finished here, as the second copy is taken on the next line.
    UpdateWindow(game.Window());
    headless::CopyClientImage(game.Window(), after);
    if (before.pixels == after.pixels) return {};
    const RECT area = ChangedArea(before, after);
    std::string fault = "a full paint changed (" + std::to_string(area.left) + ", " + std::to_string(area.top) + ", " +
                        std::to_string(area.right) + ", " + std::to_string(area.bottom) + ") at " + step;
    if (!failureDir.empty()) {
        const std::string shown = failureDir + "/" + tag + "-shown.png";
        const std::string painted = failureDir + "/" + tag + "-painted.png";
        SavePng(before, shown.c_str());
        SavePng(after, painted.c_str());
        fault += "; the screen before: " + shown + ", after the paint: " + painted;
    }
    return fault;
}

std::string PlayCheckingRepaints(const RepaintRun& run, RepaintTally& tally)
{
    Player player(run, tally);
    return player.Play();
}
