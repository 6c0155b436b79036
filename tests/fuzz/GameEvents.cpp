// The event interpreter: each event is one byte choosing what happens and, for
// most, one more byte saying how much. When a modal loop (a dialog, a message
// box, the menu) waits, the idle hook takes the next byte as the user's key in
// that box, and closes a box that has had enough keys.
#include "tests/fuzz/GameEvents.h"

#include "engine/GameState.h"
#include "platform/Platform.h"
#include "platform/backends/headless/Headless.h"
#include "resources/ResourceIds.h"
#include "shell/MainWindow.h"
#include "tests/fuzz/GameInvariants.h"
#include "tests/fuzz/GameShortcuts.h"
#include "platform/files/MemoryFiles.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ModalScript.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

namespace {

// Keys a box gets from the input before the player is taken to insist on
// closing it, and waits after which a box that stays open is a fault.
constexpr int BOX_KEYS = 40;
constexpr int BOX_GIVE_UP = 400;
// Number of recent events quoted in a fault; Note drops the oldest beyond it.
constexpr std::size_t TRAIL = 12;

// Event indexes this table with amount % 18, so adding or moving an entry changes what stored
// inputs do. IDM_EXIT is left out because Event reaches it through amount 255.
const UINT MENU_COMMANDS[] = {IDM_START,
                              IDM_PAUSE,
                              IDM_ABORT,
                              IDM_SOUND,
                              IDM_TOP10,
                              IDM_PREVIEW,
                              IDM_LEVEL1,
                              IDM_LEVEL1 + 1,
                              IDM_LEVEL1 + 2,
                              IDM_LEVEL1 + 3,
                              IDM_LEVEL1 + 4,
                              IDM_LEVEL1 + 5,
                              IDM_LEVEL1 + 6,
                              IDM_LEVEL1 + 7,
                              IDM_LEVEL1 + 8,
                              IDM_LEVEL10,
                              IDM_HELP,
                              IDM_ABOUT};
constexpr int MENU_COMMAND_COUNT = sizeof MENU_COMMANDS / sizeof MENU_COMMANDS[0];

// Plays one input. Event and BoxWaits draw on the same read position, so a byte is an event or a
// key depending on whether a box is open when it is reached. The data is not copied and must
// outlive the player.
class Player {
public:
    Player(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    std::string Play();

private:
    // Past the end this gives 0, so an event whose amount byte is missing plays with amount 0 and
    // callers need no check.
    std::uint8_t Next() { return position < size ? data[position++] : 0; }
    bool More() const { return position < size; }
    // Plays one event; false once the program has ended.
    bool Event(std::uint8_t op, std::uint8_t amount);
    void BoxWaits();
    void Note(const std::string& what);
    void Fail(const std::string& what);
    void Pump();
    void Command(UINT id);

    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
    // Points at the harness local to Play and is null outside its lifetime.
    GameHarness* game = nullptr;
    // Window that had the focus at the last wait; BoxWaits restarts its count when this changes.
    HWND box = nullptr;
    int boxWaits = 0;
    bool quit = false;
    // Set by Event before it sends its message and read by the score check afterwards: it permits
    // a fall of the score to 0 for that one event.
    bool mayRestart = false;
    int events = 0;
    std::deque<std::string> trail;
    // HANDSTACK_FUZZ_TRACE=1 prints every event as it is played.
    const bool trace = std::getenv("HANDSTACK_FUZZ_TRACE") != nullptr;
    std::string fault;
};

void Player::Note(const std::string& what)
{
    if (trace)
        std::fprintf(stderr,
                     "event %d: %s (score %ld, gameOver %d, cards %d %d %d %d)\n",
                     events,
                     what.c_str(),
                     static_cast<long>(GameState.score),
                     GameState.gameOver,
                     GameState.columns[0].count,
                     GameState.columns[1].count,
                     GameState.columns[2].count,
                     GameState.columns[3].count);
    // Event calls this before acting in nearly all cases, so the trail already names the event
    // when a box opened by it reports a fault.
    trail.push_back(std::to_string(events) + ":" + what);
    if (trail.size() > TRAIL) trail.pop_front();
}

void Player::Fail(const std::string& what)
{
    // The first fault wins, because later ones may just follow from it.
    if (!fault.empty()) return;
    fault = what + " (event " + std::to_string(events) + "; last events:";
    for (const std::string& step : trail) fault += " " + step;
    fault += ")";
}

void Player::Pump()
{
    if (!headless::PumpMessages()) quit = true;
}

void Player::Command(UINT id)
{
    // Posting only queues the command; Pump delivers it. A dialog the command opens runs its loop
    // inside that Pump, and BoxWaits is called from there.
    PostMessage(game->Window(), WM_COMMAND, id, 0);
    Pump();
}

// A modal loop waits for the user: the state must still hold, and the next
// input byte is the user's answer in the box.
void Player::BoxWaits()
{
    HWND now = GetFocus();
    if (now != box) {
        box = now;
        boxWaits = 0;
        if (trace) {
            char caption[64] = "";
            GetWindowText(box, caption, sizeof caption);
            std::fprintf(stderr, "  box \"%s\" waits\n", caption);
        }
    }
    ++boxWaits;
    const std::string broken = GameInvariantFault();
    // Recording the fault is enough here: the test below then leads to LeaveOpen instead of
    // another key from the input.
    if (!broken.empty()) Fail("in a box: " + broken);
    if (boxWaits > BOX_GIVE_UP) {
        char caption[64] = "";
        GetWindowText(box, caption, sizeof caption);
        Fail(std::string("the box \"") + caption + "\" does not close on Enter or Escape");
        // No way out of a loop that ignores its keys: stop here with the fault.
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    // Out of the box or menu once the input runs out or it has taken its share.
    if (boxWaits > BOX_KEYS || !More() || !fault.empty()) {
        // Waits 1 to 40 take a byte each; from the 41st on this path takes none, so the remaining
        // bytes are still there to be played as events once the box has closed.
        LeaveOpen(boxWaits);
        return;
    }
    const std::uint8_t b = Next();
    switch (b % 9) {
    case 0:
    case 1:
        headless::PressKey(VK_RETURN, '\r');
        break;
    case 2:
        headless::PressKey(VK_ESCAPE, 0x1B);
        break;
    case 3:
        headless::PressKey(VK_TAB, '\t');
        break;
    case 4:
        headless::PressKey(VK_BACK, 0x08);
        break;
    case 5:
        // Remainder 5 covers odd and even bytes: 5 gives VK_DOWN, 14 gives VK_RIGHT.
        headless::PressKey(b & 1 ? VK_DOWN : VK_RIGHT);
        break;
    case 6:
        // Key and character use the same offset so that they agree: byte 15 gives 'P' and 'p'.
        headless::PressKey('A' + b % 26, static_cast<WORD>('a' + b % 26));
        break;
    case 7:
        headless::PressKey('Q', b);
        break;  // any character at all
    default:
        headless::AdvanceTime(b);
        break;  // ticks and paints still arrive
    }
}

bool Player::Event(std::uint8_t op, std::uint8_t amount)
{
    // The order matters: holding a key picks from the first four entries. There is no terminating
    // null, so sizeof is the number of letters, 9.
    static const char LETTERS[] = {'j', 'k', 'l', 'm', ',', 'J', 'K', 'L', 'M'};
    // Cases 7 to 10 use the first four entries; VK_F1 and 'J' are reached by the lone key release
    // alone.
    static const UINT ARROWS[] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_F1, 'J'};
    const HWND window = game->Window();
    mayRestart = false;
    // Several remainders share one action to make it more frequent: six of 34 type a letter.
    // Remainder 31 has no case of its own and goes to default.
    switch (op % 34) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: {
        const char c = LETTERS[amount % sizeof LETTERS];
        Note(std::string("char ") + c);
        // Clearing bit 0x20 turns 'j' (0x6A) into the key code 'J' (0x4A). A comma is no letter
        // and would become 0x0C, hence its own key code 0xBC.
        headless::PressKey(c == ',' ? 0xBC : static_cast<UINT>(c & ~0x20), static_cast<WORD>(c));
        Pump();
        break;
    }
    case 6:
        Note("char #" + std::to_string(amount));
        headless::PressKey('Q', amount);
        Pump();
        break;
    case 7:
    case 8:
    case 9:
    case 10: {
        // The arrow comes from op, not amount: op 41 leaves remainder 7, index 0, VK_LEFT.
        const UINT key = ARROWS[(op % 34 - 7) % 4];
        Note("arrow " + std::to_string(key));
        headless::PressKey(key);
        Pump();
        break;
    }
    case 11:
        Note("F1");
        mayRestart = true;
        headless::PressKey(VK_F1);
        Pump();
        break;
    case 12:
        Note("release only " + std::to_string(ARROWS[amount % 6]));
        // Amount 4 or 10 releases F1 with no press before it, which is allowed to restart the game
        // just as a full F1 press is.
        mayRestart = ARROWS[amount % 6] == VK_F1;
        headless::KeyUp(ARROWS[amount % 6]);
        Pump();
        break;
    case 13: {
        const char c = LETTERS[amount % 4];
        Note(std::string("hold ") + c + " " + std::to_string(amount * 8) + " ms");
        headless::KeyDown(static_cast<UINT>(c & ~0x20), static_cast<WORD>(c));
        // Up to 2040 ms pass between press and release, so time-driven messages can arrive while
        // the key is down.
        headless::RunFor(amount * 8u);
        headless::KeyUp(static_cast<UINT>(c & ~0x20));
        Pump();
        break;
    }
    case 14:
        // One amount in 256 exits, which leaves long inputs a good chance to keep playing.
        if (amount == 255) {
            Note("Exit");
            Command(IDM_EXIT);
        } else {
            const UINT id = MENU_COMMANDS[amount % MENU_COMMAND_COUNT];
            Note("command " + std::to_string(id));
            // Other commands must leave the score no lower than it was.
            mayRestart = id == IDM_START || id == IDM_ABORT;
            Command(id);
        }
        break;
    case 15:
        Note("Start");
        mayRestart = true;
        Command(IDM_START);
        break;
    case 16:
        Note("Pause");
        Command(IDM_PAUSE);
        break;
    case 17:
        Note("Abort");
        mayRestart = true;
        Command(IDM_ABORT);
        break;
    case 18:
        Note("level " + std::to_string(amount % 10 + 1));
        // Relies on the ten level ids being consecutive: amount 19 gives IDM_LEVEL1 + 9, level 10.
        Command(IDM_LEVEL1 + amount % 10);
        break;
    case 19:
    case 20:
    case 21:
        Note("tick");
        game->Tick(1);
        break;
    case 22:
        Note(std::to_string(1 + amount % 40) + " ticks");
        game->Tick(1 + amount % 40);
        break;
    case 23:
        Note("run " + std::to_string(amount * 4) + " ms");
        if (!headless::RunFor(amount * 4u)) quit = true;
        break;
    case 24: {
        const std::int64_t now = GetCalendarSeconds();
        // Ranges from -2 (amount 0) to 5 (amount 7), so the calendar can also stand still or go
        // backwards.
        const LONG jump = amount % 8 - 2;
        Note("calendar " + std::to_string(jump));
        headless::SetCalendarSeconds(now + jump);
        Pump();
        break;
    }
    case 25:
        Note("paint all");
        InvalidateRect(window, nullptr, TRUE);
        Pump();
        break;
    case 26: {
        // A 60 by 90 rectangle whose place follows amount: 200 gives left 400, top 200, right 460,
        // bottom 290.
        const RECT part{static_cast<short>(amount * 2),
                        static_cast<short>(amount),
                        static_cast<short>(amount * 2 + 60),
                        static_cast<short>(amount + 90)};
        Note("paint part");
        InvalidateRect(window, &part, FALSE);
        Pump();
        break;
    }
    case 27:
        Note("expose");
        headless::Expose();
        Pump();
        break;
    case 28:
        Note("menu select");
        PostMessage(window, WM_MENUSELECT, IDM_START, 0);
        Pump();
        break;
    case 29: {
        const POINT origin = game->ClientOrigin();
        Note("mouse over board");
        headless::MouseMove(100 + amount, origin.y + 100 + amount / 2);
        // An odd amount clicks where the mouse has moved, an even one just moves: 51 clicks at x
        // 151, 125 below the client origin.
        if (amount & 1) headless::Click(100 + amount, origin.y + 100 + amount / 2);
        Pump();
        break;
    }
    case 30: {
        const POINT origin = game->ClientOrigin();
        Note("menu bar at " + std::to_string(amount));
        mayRestart = true;  // the box's keys may choose Start or Abort
        if (amount & 1)
            headless::PressKey(VK_F10);
        else
            headless::Click(amount, origin.y / 2);
        Pump();
        break;
    }
    case 32:
        // The cards are laid while the note's text is being built, so a trace line for this event
        // already shows the longer column.
        Note("hand ready " + std::to_string(amount % 4) + (StackHandUnderFallingCard(amount) ? "" : " (no room)"));
        break;
    case 33:
        Note("eleven hands this level");
        // Raises the count only, so a level that has gone further keeps its number.
        if (GameState.handsThisLevel < 11) GameState.handsThisLevel = 11;
        break;
    default:
        if (amount == 255) {
            Note("close request");
            headless::RequestClose();
            Pump();
        } else {
            Note("timer message");
            PostMessage(window, WM_TIMER, IDT_GAME, 0);
            Pump();
        }
        break;
    }
    // The handle was taken before the event, so a window destroyed by it ends the run even if no
    // pump reported quitting.
    return !quit && IsWindow(window);
}

std::string Player::Play()
{
    // Comes before the harness exists, so the game's start already uses the memory files;
    // Uninstall waits until the block has destroyed the harness.
    memoryfiles::Install();
    // The first byte varies the harness's start value and is not played as an event: 3 gives 1000
    // + 2931 = 3931. Empty input gives 1000.
    const LONG start = 1000 + (size > 0 ? data[0] * 977 : 0);
    position = size > 0 ? 1 : 0;
    {
        GameHarness harness(start);
        game = &harness;
        ModalScript boxes;
        boxes.WhenDone([this] { BoxWaits(); });
        ScoreWatch scores;
        std::string broken = GameInvariantFault();
        if (!broken.empty()) Fail("at start: " + broken);
        while (fault.empty() && More()) {
            ++events;
            const std::uint8_t op = Next();
            // Taken even when the event ignores it, so events stay two bytes apart except where a
            // box has consumed bytes in between.
            const std::uint8_t amount = Next();
            const bool running = Event(op, amount);
            // Checked before the test of running, so the state left by an event that ends the
            // program is examined too.
            broken = GameInvariantFault();
            if (broken.empty()) broken = scores.Check(mayRestart);
            if (!broken.empty()) Fail(broken);
            if (!running) break;
        }
        game = nullptr;
    }
    memoryfiles::Uninstall();
    return fault;
}

}  // namespace

std::string PlayGameEvents(const std::uint8_t* data, std::size_t size)
{
    Player player(data, size);
    return player.Play();
}
