// The settings file: what a run reads from it (and what it does with a
// damaged or unknown one), and when it writes it.
#include "engine/GameState.h"
#include "platform/Display.h"
#include "platform/Files.h"
#include "platform/files/PosixFiles.h"
#include "resources/ResourceIds.h"
#include "shell/Commands.h"
#include "shell/Settings.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Starts the whole program in a harness over a prepared settings file, then compares the options
// in GameState, the menu's check marks and the text on disk. The program reads its settings while
// the harness is being built, so a test that needs a file passes a callback that writes it into
// the harness's directory first. GameState and the display zoom are global, so each harness is
// closed before the next one starts.
std::string ReadText(const std::filesystem::path& path)
{
    // Binary mode keeps line ends as they are on disk, since the results are compared byte for
    // byte. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// text is on disk before the program looks for it.
void WriteText(const char* path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

bool Checked(HWND window, UINT id)
{
    return (GetMenuState(GetMenu(window), id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// The text holds every key in the order SettingsText() gives them, so a new option means changing
// this and each full text below.
constexpr const char* DEFAULTS =
    "[Handstack]\nSound=1\nCardPreview=1\nShowTop10=1\nStartLevel=1\nPauseWhenInactive=1\nZoom=0\nSpeak=0\nFourColourSuits=0\nShareServer="
    "\n";

// One bad line rejects the whole file: the row with StartLevel=11 also has Sound=0, yet the start
// values with Sound=1 are expected.
TEST(Settings, ARunStartsFromTheFileOrFromTheStartValuesWithOneLineWhenItIsBad)
{
    struct Case {
        const char* what;
        const char* file;     // null: no file
        const char* options;  // the run's options as the file would hold them
        // True when exactly one line on stderr, naming the settings file, is expected.
        bool complains;
    };
    const Case cases[] = {
        {"no file", nullptr, DEFAULTS, false},
        {"every option changed",
         "[Handstack]\nSound=0\nCardPreview=0\nShowTop10=0\nStartLevel=7\nPauseWhenInactive=0\nZoom=3\nSpeak=1\nFourColourSuits="
         "1\nShareServer=\n",
         "[Handstack]\nSound=0\nCardPreview=0\nShowTop10=0\nStartLevel=7\nPauseWhenInactive=0\nZoom=3\nSpeak=1\nFourColourSuits="
         "1\nShareServer=\n",
         false},
        {"some keys, in any order, with comments and a later version's key",
         "; made by hand\r\n[Handstack]\r\nStartLevel=10\r\nFutureOption=yes\r\nSound=0\r\n",
         "[Handstack]\nSound=0\nCardPreview=1\nShowTop10=1\nStartLevel=10\nPauseWhenInactive=1\nZoom=0\nSpeak=0\nFourColourSuits="
         "0\nShareServer=\n",
         false},
        {"a value out of range", "[Handstack]\nSound=0\nStartLevel=11\n", DEFAULTS, true},
        {"a flag that is no flag", "[Handstack]\nSound=yes\n", DEFAULTS, true},
        {"a line with no value", "[Handstack]\nSound\n", DEFAULTS, true},
        {"another program's file", "[Other]\nSound=0\n", DEFAULTS, true},
        {"binary bytes", "\x01\x02\x03\xff", DEFAULTS, true},
        {"far too large", nullptr, DEFAULTS, true},
    };
    for (const Case& c : cases) {
        // Capturing begins before the harness exists because the complaint comes while it starts.
        testing::internal::CaptureStderr();
        {
            GameHarness game(1000, [&] {
                if (c.file != nullptr) WriteText(SETTINGS_FILE, c.file);
                // The file is 10,012 bytes, and all after the section line is one comment, so only
                // its size can be at fault. The row is found by its name: renamed, it would run
                // with no file and get no complaint.
                if (std::string(c.what) == "far too large") WriteText(SETTINGS_FILE, "[Handstack]\n" + std::string(10000, ';'));
            });
            EXPECT_EQ(SettingsText(), c.options) << c.what;
            // The marks agree with the options.
            const GameStateRecord& g = GameState;
            EXPECT_EQ(Checked(game.Window(), IDM_SOUND), g.soundOn == 1) << c.what;
            EXPECT_EQ(Checked(game.Window(), IDM_TOP10), g.showTopTen == 1) << c.what;
            EXPECT_EQ(Checked(game.Window(), IDM_PAUSE_INACTIVE), g.pauseWhenInactive == 1) << c.what;
            EXPECT_TRUE(Checked(game.Window(), LevelCommandId(g.startLevel))) << c.what;
            EXPECT_EQ(g.level, g.startLevel) << c.what;
            // LevelSpeed counts from 0, so StartLevel=7 is held against LevelSpeed[6].
            EXPECT_EQ(CurrentTickInterval(), g.startLevel == 1 ? 150u : LevelSpeed[g.startLevel - 1].interval) << c.what;
            // Zoom 0 means none was chosen, so there is no fixed value to expect.
            if (g.chosenZoom > 0) {
                EXPECT_EQ(GetDisplayZoom(), g.chosenZoom) << c.what;
            }
            // Reading writes nothing: a bad file stays for the player to see.
            const auto path = game.Directory() / SETTINGS_FILE;
            // The oversized row has a null file but did write one, which is why complains counts
            // here too.
            EXPECT_EQ(std::filesystem::exists(path), c.file != nullptr || c.complains) << c.what;
        }
        const std::string said = testing::internal::GetCapturedStderr();
        // The only newline must be the last character. The empty check matters: with no output,
        // find gives npos and size() - 1 wraps to the same value, which would pass as one line.
        const bool oneLine = !said.empty() && said.find('\n') == said.size() - 1;
        EXPECT_EQ(oneLine, c.complains) << c.what << ": " << said;
        if (c.complains) {
            EXPECT_NE(said.find(SETTINGS_FILE), std::string::npos) << said;
        }
    }
}

TEST(Settings, AChangedOptionIsWrittenAtOnceAndTheNextRunHasIt)
{
    // Carries the written text over to the second run, which gets it as its own file.
    std::string kept;
    {
        GameHarness game;
        const auto path = game.Directory() / SETTINGS_FILE;
        game.Command(IDM_START);
        game.Command(IDM_ABORT);
        EXPECT_FALSE(std::filesystem::exists(path)) << "nothing changed, nothing written";
        // A replay's own options (its sound toggled) are not the player's.
        GameState.replaying = 1;
        // Toggled twice, the sound is back on, so the single toggle after the replay gives
        // Sound=0.
        game.Command(IDM_SOUND);
        game.Command(IDM_SOUND);
        GameState.replaying = 0;
        EXPECT_FALSE(std::filesystem::exists(path)) << "a replay's options written";
        game.Command(IDM_SOUND);
        EXPECT_EQ(ReadText(path),
                  "[Handstack]\nSound=0\nCardPreview=1\nShowTop10=1\nStartLevel=1\nPauseWhenInactive=1\nZoom=0\nSpeak=0\nFourColourSuits="
                  "0\nShareServer=\n");
        game.Command(LevelCommandId(4));
        // The zoom commands follow one another from IDM_ZOOM1, so this one is zoom 2.
        game.Command(IDM_ZOOM1 + 1);
        game.Command(IDM_PAUSE_INACTIVE);
        game.Command(IDM_SPEAK);
        game.Command(IDM_FOUR_COLOUR);
        kept = ReadText(path);
        EXPECT_EQ(kept,
                  "[Handstack]\nSound=0\nCardPreview=1\nShowTop10=1\nStartLevel=4\nPauseWhenInactive=0\nZoom=2\nSpeak=1\nFourColourSuits="
                  "1\nShareServer=\n");
        // A game that rises in level changes no setting.
        game.Command(IDM_START);
        // Sets the level directly, as a rise during play would; StartLevel must stay 4.
        GameState.level = 6;
        game.Command(IDM_ABORT);
        EXPECT_EQ(ReadText(path), kept);
    }
    GameHarness next(1000, [&] { WriteText(SETTINGS_FILE, kept); });
    EXPECT_EQ(GameState.soundOn, 0);
    EXPECT_EQ(GameState.startLevel, 4);
    EXPECT_EQ(GameState.pauseWhenInactive, 0);
    EXPECT_EQ(GameState.speakOn, 1);
    EXPECT_EQ(AnnouncementsEnabled(), TRUE);
    EXPECT_EQ(GameState.fourColourOn, 1);
    EXPECT_TRUE(Checked(next.Window(), IDM_SPEAK));
    EXPECT_TRUE(Checked(next.Window(), IDM_FOUR_COLOUR));
    EXPECT_EQ(GetDisplayZoom(), 2);
    SendMessage(next.Window(), WM_INITMENU, 0, 0);  // the zoom marks are set as the menu opens
    EXPECT_TRUE(Checked(next.Window(), IDM_ZOOM1 + 1));
    EXPECT_FALSE(Checked(next.Window(), IDM_ZOOM1));
}

// A 0 in the file does not undo speech turned on from the start (--speak, a
// screen reader, the page); a 1 turns it on without them.
TEST(Settings, SpeakFromTheFileOnlyAddsToTheStart)
{
    // Speech is on in three of the four combinations; only a 0 with nothing turned on at the start
    // leaves it off.
    for (const bool atStart : {false, true}) {
        for (const char* value : {"0", "1"}) {
            GameHarness game(1000, [&] {
                WriteText(SETTINGS_FILE, std::string("[Handstack]\nSpeak=") + value + "\n");
                if (atStart) EnableAnnouncements(TRUE);  // as the entry does for --speak
            });
            const bool on = atStart || value[0] == '1';
            EXPECT_EQ(GameState.speakOn, on ? 1 : 0) << atStart << value;
            EXPECT_EQ(AnnouncementsEnabled(), on ? TRUE : FALSE) << atStart << value;
            EXPECT_EQ(Checked(game.Window(), IDM_SPEAK), on) << atStart << value;
        }
    }
}

TEST(Settings, AFileThatCannotBeWrittenIsSaidOnceAndTheOptionsStay)
{
    GameHarness game;
    // Only rename is replaced, so every other file call still works and the save fails at that
    // step.
    FileService files = PosixFiles();
    files.rename = [](const char*, const char*) { return -1; };
    UseFiles(files);
    testing::internal::CaptureStderr();
    game.Command(IDM_PREVIEW);
    game.Command(IDM_START);  // no second try while nothing more changes
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GameState.previewOn, 0);
    // One newline across both commands shows that the failed write is reported once and that
    // starting a game does not repeat it.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("cannot write Handstack.ini"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(game.Directory() / SETTINGS_FILE));
}

}  // namespace
