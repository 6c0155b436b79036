// The game in the headless backend, set up and torn down as the program's
// entry and exit do it.
#include "tests/support/GameHarness.h"

#include "engine/Dealing.h"
#include "engine/GameInput.h"
#include "engine/GameState.h"
#include "engine/Hands.h"
#include "halloffame/HallOfFame.h"
#include "halloffame/HallOfFameFile.h"
#include "halloffame/HighScore.h"
#include "platform/backends/headless/Headless.h"
#include "replay/Recording.h"
#include "replay/Watch.h"
#include "resources/HandstackResources.h"
#include "screen/Layout.h"
#include "screen/Primitives.h"
#include "shell/Settings.h"
#include "shell/Commands.h"
#include "shell/MainWindow.h"
#include "platform/files/PosixFiles.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

std::filesystem::path MakeTempDirectory()
{
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string, and the
    // same string is then the path returned.
    std::string pattern = (std::filesystem::temp_directory_path() / "handstack-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();  // no test can run without a directory of its own
    return pattern;
}

}  // namespace

// The old current directory is saved before the switch, so the destructor can go back to it.
TestDirectory::TestDirectory() : previous(std::filesystem::current_path()), path(MakeTempDirectory())
{
    std::filesystem::current_path(path);
}

TestDirectory::~TestDirectory()
{
    // The error_code overloads report failure instead of throwing, which a destructor must not do.
    // Going back comes first, so the directory being removed is no longer the current one.
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    std::filesystem::remove_all(path, ignored);
}

void ClearProgramGlobals()
{
    GameState = {};
    std::fill(std::begin(handSlots), std::end(handSlots), short{0});
    SeedRandom(1);  // the generator's state at program start
    ScreenLayout = {};
    captionFont = nullptr;
    listFont = nullptr;
    tickInterval = 0;
    CardImages = {};
    appInstance = nullptr;
    for (auto& row : HallOfFame) row = {};
    HallOfFameLastSeen = {};
    HallOfFameWaiting = {};
    Settings = {};
    UseFiles(PosixFiles());
    std::fill(std::begin(playerName), std::end(playerName), '\0');
    HighScoreEntered = 0;
    GameHooks = {};
    ReplayRecording = {};
    ReplayWatch = {};
    ReplayFinishedHook = nullptr;
}

// The directory member is constructed before this body runs, so window creation already sees the
// fresh current directory. The globals are cleared first because clearing also nulls appInstance,
// which is set below.
GameHarness::GameHarness(std::int64_t calendarStart, std::function<void()> beforeWindow)
{
    // Each harness is a fresh run of the program.
    ClearProgramGlobals();
    headless::Install(calendarStart);
    appInstance = CreateModuleInstance(&HandstackResources());
    if (beforeWindow) beforeWindow();
    RegisterMainClass(appInstance);
    window = CreateMainWindow(appInstance, SW_SHOWNORMAL);
    headless::PumpMessages();
}

GameHarness::~GameHarness()
{
    // A test may have closed the window itself, hence the IsWindow check. The directory member
    // outlives this body, so files written during teardown still land in it.
    if (window != nullptr && IsWindow(window)) DestroyWindow(window);
    headless::PumpMessages();
    headless::Uninstall();
}

void GameHarness::PressF1()
{
    headless::PressKey(VK_F1);
    headless::PumpMessages();
}

void GameHarness::Command(UINT commandId)
{
    // SendMessage returns only once the command is handled. A command that opens a modal box
    // therefore needs its ModalScript set up beforehand.
    SendMessage(window, WM_COMMAND, commandId, 0);
    headless::PumpMessages();
}

void GameHarness::Pump()
{
    headless::PumpMessages();
}

DWORD GameHarness::TickMs() const
{
    return std::max<DWORD>(CurrentTickInterval(), TIMER_GRANULARITY_MS);
}

void GameHarness::Tick(int n)
{
    for (int i = 0; i < n; ++i) {
        // The interval is read anew on each pass, so a change of speed during one tick counts from
        // the next.
        headless::AdvanceTime(TickMs());
        headless::PumpMessages();
    }
}

void GameHarness::RunFor(DWORD ms)
{
    headless::RunFor(ms);
}

POINT GameHarness::ClientOrigin() const
{
    // The screen is the main window's surface: the menu bar, then the client
    // area, both the window's full width.
    RECT client;
    GetClientRect(window, &client);
    const Framebuffer& screen = headless::Screen();
    // The client rectangle starts at 0,0, so its bottom is its height: a screen 420 high with a
    // client 400 high gives y 20.
    return POINT{0, static_cast<short>(screen.height - client.bottom)};
}

std::string RowTestName(const char* what)
{
    std::string name;
    // "two pairs" becomes "two_pairs". Rows differing only in punctuation would get the same name,
    // which GoogleTest rejects. The cast is there because isalnum is undefined for negative char
    // values.
    for (const char* c = what; *c != 0; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

std::uint32_t GameHarness::Pixel(int x, int y) const
{
    return headless::ClientPixel(window, x, y);
}

Framebuffer GameHarness::Client() const
{
    return headless::ClientImage(window);
}

bool GameHarness::SaveScreenshot(const char* path) const
{
    return headless::SaveScreen(path);
}
