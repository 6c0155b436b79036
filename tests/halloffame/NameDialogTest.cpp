// The end of a game with a qualifying score: the "Hall Of Fame" dialog driven by
// keys, the new row, the saved file and the Top 10 panel.
#include "halloffame/HighScore.h"

#include "engine/GameState.h"
#include "halloffame/HallOfFameFile.h"
#include "tests/support/ModalScript.h"
#include "platform/Backend.h"
#include "platform/backends/headless/Headless.h"
#include "resources/ResourceIds.h"
#include "screen/Layout.h"
#include "TableHelpers.h"
#include "FileBytes.h"
#include "tests/support/GameHarness.h"
#include "platform/files/PosixFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class NameDialog : public testing::Test {
protected:
    void SetUp() override { GameState.gameOver = 1; }
    void TearDown() override { UseFiles(PosixFiles()); }

    // The pixels of the Top 10 panel as the window shows them.
    std::vector<std::uint32_t> Panel() const
    {
        const RECT& p = ScreenLayout.topTenPanel;
        std::vector<std::uint32_t> pixels;
        for (int y = p.top; y < p.bottom; ++y)
            for (int x = p.left; x < p.right; ++x) pixels.push_back(game.Pixel(x, y));
        return pixels;
    }

    // Whether the panel shows the table as it is now.
    bool PanelShowsTable()
    {
        const auto shown = Panel();
        HDC dc = GetDC(game.Window());
        DrawTopTen(dc);
        ReleaseDC(game.Window(), dc);
        return Panel() == shown;
    }

    // A game that ended with score, its offer answered by the steps.
    void EndGame(std::int32_t score, std::vector<ModalScript::Step> steps, int* waits = nullptr)
    {
        GameState.score = score;
        ModalScript script(std::move(steps));
        OfferHallOfFame(game.Window());
        EXPECT_TRUE(script.Finished());
        boxes = script.Boxes();
        if (waits != nullptr) *waits = script.Waits();
    }

    GameHarness game;
    std::vector<OpenBox> boxes;
};

TEST_F(NameDialog, ScoreNotAboveRowNineOpensNothing)
{
    for (std::int32_t row9 : {0, 35}) {
        SetRow(9, "Last", row9);
        ASSERT_EQ(SaveHallOfFame(game.Window()), 1);
        const std::string file = ReadBytes(HALL_OF_FAME_FILE);
        const std::string table = ImageOfHallOfFame();
        int waits = -1;
        EndGame(row9, {}, &waits);
        EXPECT_EQ(waits, 0) << row9;  // no dialog
        EXPECT_EQ(ImageOfHallOfFame(), table);
        EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), file);
    }
}

TEST_F(NameDialog, FirstGameOfTwentyTopsTheTable)
{
    EndGame(20, {[] { Type("Ann"); }, PressEnter});
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].caption, "Hall Of Fame");
    EXPECT_STREQ(HallOfFame[0].name, "Ann");
    EXPECT_EQ(HallOfFame[0].score, 20);
    for (int row = 1; row < HALL_OF_FAME_ROWS; ++row) EXPECT_STREQ(HallOfFame[row].name, "Guest");
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), FileOfHallOfFame());
    EXPECT_TRUE(PanelShowsTable());
}

// What the field held at OK, and the name that is stored.
struct TypedName {
    const char* what;
    std::vector<ModalScript::Step> steps;
    const char* stored;
};

class NameDialogTyping : public NameDialog, public testing::WithParamInterface<TypedName> {};

TEST_P(NameDialogTyping, StoresTheName)
{
    EndGame(500, GetParam().steps);
    EXPECT_STREQ(playerName, GetParam().stored);
    EXPECT_STREQ(HallOfFame[0].name, GetParam().stored);
    EXPECT_EQ(HallOfFame[0].score, 500);
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), FileOfHallOfFame());
    EXPECT_TRUE(PanelShowsTable());
}

INSTANTIATE_TEST_SUITE_P(Cases, NameDialogTyping,
                         testing::Values(
                             // The focus starts in the field; Enter at once still means OK, the field empty.
                             TypedName{"empty", {PressEnter}, ""},
                             TypedName{"nine_kept_of_twelve", {[] { Type("ABCDEFGHIJKL"); }, PressEnter}, "ABCDEFGHI"},
                             TypedName{"nine_exactly", {[] { Type("Alexandra"); }, PressEnter}, "Alexandra"},
                             TypedName{"with_blank", {[] { Type("Jo Li"); }, PressEnter}, "Jo Li"},
                             TypedName{"control_characters_not_typed",
                                       {[] {
                                            Type("A");
                                            headless::PressKey('B', 0x02);
                                            headless::PressKey(VK_DELETE, 0x7F);
                                            Type("C");
                                        },
                                        PressEnter},
                                       "AC"},
                             TypedName{"escape_leaves_it_open",
                                       {[] { Type("Bo"); },
                                        PressEscape,
                                        [] {
                                            EXPECT_EQ(CurrentBox().caption, "Hall Of Fame");
                                            Type("b");
                                        },
                                        PressEnter},
                                       "Bob"}),
                         [](const testing::TestParamInfo<TypedName>& info) { return info.param.what; });

TEST_F(NameDialog, EachOfferStartsWithAnEmptyField)
{
    EndGame(30, {[] { Type("First"); }, PressEnter});
    EndGame(40, {PressEnter});
    EXPECT_STREQ(HallOfFame[0].name, "");
    EXPECT_STREQ(HallOfFame[1].name, "First");
}

TEST_F(NameDialog, ShowTopTenOffSavesWithoutDrawing)
{
    GameState.showTopTen = 0;
    const auto panel = Panel();
    EndGame(20, {[] { Type("Hid"); }, PressEnter});
    EXPECT_STREQ(HallOfFame[0].name, "Hid");
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), FileOfHallOfFame());
    EXPECT_EQ(Panel(), panel);
}

// The save fails after the name is in: the message, and the row stays in the
// table and in the panel.
TEST_F(NameDialog, FailedSaveKeepsTheNewRow)
{
    const std::string file = ReadBytes(HALL_OF_FAME_FILE);
    FileService files = PosixFiles();
    files.rename = [](const char*, const char*) { return -1; };
    UseFiles(files);
    EndGame(20, {[] { Type("Zoe"); }, PressEnter, PressEnter});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].caption, "Fatal Error");
    EXPECT_EQ(boxes[1].text, "File write failed.");
    EXPECT_STREQ(HallOfFame[0].name, "Zoe");
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), file);
    EXPECT_TRUE(PanelShowsTable());
}

// A second copy of the program in the same folder saved its entry while this
// game ran: the save keeps both, and the panel shows the table the file holds.
TEST_F(NameDialog, EntryOfASecondCopyIsKept)
{
    Table other = TableWith("Other", 700);
    ASSERT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, other.data()), 1);
    EndGame(20, {[] { Type("Zoe"); }, PressEnter});
    EXPECT_EQ(boxes.size(), 1u);  // the dialog; no message
    EXPECT_STREQ(HallOfFame[0].name, "Other");
    EXPECT_STREQ(HallOfFame[1].name, "Zoe");
    EXPECT_EQ(HallOfFame[1].score, 20);
    EXPECT_STREQ(HallOfFame[2].name, "Guest");
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), FileOfHallOfFame());
    EXPECT_TRUE(PanelShowsTable());
}

// A whole game played with drops until a column is full: its end asks for the
// name, since every row of the table holds -1.
TEST_F(NameDialog, GameEndAsksForTheName)
{
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) SetRow(row, "Seed", -1);
    ModalScript script({[] { EXPECT_EQ(CurrentBox().caption, "Hall Of Fame"); }, [] { Type("Dropper"); }, PressEnter});
    game.PressF1();
    for (int i = 0; i < 3000 && GameState.gameOver == 0; ++i) {
        headless::PressKey('M', 'm');
        game.Tick();
    }
    ASSERT_EQ(GameState.gameOver, 1);
    EXPECT_TRUE(script.Finished());
    EXPECT_STREQ(HallOfFame[0].name, "Dropper");
    EXPECT_EQ(HallOfFame[0].score, GameState.score);
    EXPECT_STREQ(HallOfFame[1].name, "Seed");
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), FileOfHallOfFame());
    EXPECT_TRUE(PanelShowsTable());
}

// M held down through the game's end (its repeats drop card after card) types
// nothing into the name that the end asks for; what is typed after it is kept.
TEST_F(NameDialog, AHeldDropKeyThroughTheEndTypesNothingIntoTheName)
{
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) SetRow(row, "Seed", -1);
    ModalScript script({[] { headless::AdvanceTime(500); },  // M goes on repeating into the dialog
                        [] {
                            headless::KeyUp('M');
                            Type("Zed");
                        },
                        PressEnter});
    game.PressF1();
    headless::KeyDown('M', 'm');
    for (int i = 0; i < 3000 && GameState.gameOver == 0; ++i) game.Tick();
    ASSERT_EQ(GameState.gameOver, 1);
    EXPECT_TRUE(script.Finished());
    EXPECT_STREQ(HallOfFame[0].name, "Zed");
}

// The field takes what is kept and no more: a character past the ninth, or one
// with no Windows-1252 code, is refused with the standard beep.
TEST_F(NameDialog, TheFieldRefusesWhatCannotBeKeptWithABeep)
{
    struct Case {
        const char* what;
        std::function<void()> typing;
        const char* field;  // what the field holds before OK
        int beeps;
    };
    const Case cases[] = {
        {"twelve letters", [] { Type("ABCDEFGHIJKL"); }, "ABCDEFGHI", 3},
        {"nine letters", [] { Type("Alexandra"); }, "Alexandra", 0},
        {"a character outside Windows-1252",
         [] {
             Type("Jo");
             headless::PressKey(0, NO_CP1252_CHARACTER);
             Type("e");
         },
         "Joe",
         1},
        {"room again after a Backspace",
         [] {
             Type("ABCDEFGHI");
             headless::PressKey(VK_BACK, 0x08);
             Type("Z");
         },
         "ABCDEFGHZ",
         0},
        {"a selection replaced in a full field",
         [] {
             Type("ABCDEFGHI");
             headless::PressKey(VK_HOME);
             headless::KeyDown(VK_SHIFT);
             headless::PressKey(VK_RIGHT);
             headless::KeyUp(VK_SHIFT);
             Type("Z");
         },
         "ZBCDEFGHI",
         0},
        // Nine wide letters would not show whole in the Top 10 beside the score.
        {"too wide to show beside the score", [] { Type("WWWWWWWWW"); }, "WWWWWWW", 2},
        {"too wide, then a narrow letter that fits", [] { Type("@@@@@@@@@i"); }, "@@@@@@@i", 2},
    };
    for (const Case& c : cases) {
        std::string field;
        int before = 0, beeps = -1;
        // The keys are taken when the dialog next looks for input: a step
        // types, the next one looks.
        EndGame(100 + static_cast<int>(&c - cases),
                {[&] {
                     before = headless::BeepCount();
                     c.typing();
                 },
                 [&] {
                     beeps = headless::BeepCount() - before;
                     char text[64] = "";
                     GetDlgItemText(GetFocus(), IDC_NAME, text, sizeof text);
                     field = text;
                 },
                 PressEnter});
        EXPECT_EQ(field, c.field) << c.what;
        EXPECT_EQ(beeps, c.beeps) << c.what;
        EXPECT_STREQ(playerName, c.field) << c.what;
    }
}

// A close request while the name is asked for: the dialog stays until it is
// answered, the score is entered and saved, and then the program ends.
TEST_F(NameDialog, ACloseRequestIsCarriedOutOnceTheNameIsGiven)
{
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) SetRow(row, "Seed", -1);
    bool stillOpen = false;
    ModalScript script({[] { headless::RequestClose(); },
                        [&] {
                            stillOpen = CurrentBox().caption == "Hall Of Fame";
                            Type("Late");
                        },
                        PressEnter});
    game.PressF1();
    for (int i = 0; i < 3000 && GameState.gameOver == 0; ++i) {
        headless::PressKey('M', 'm');
        game.Tick();
    }
    ASSERT_EQ(GameState.gameOver, 1);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(stillOpen);
    EXPECT_STREQ(HallOfFame[0].name, "Late");
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), FileOfHallOfFame());
    game.Pump();
    EXPECT_FALSE(IsWindow(game.Window()));
}

// The program told to end (SIGTERM, SIGINT, SIGHUP) with the dialog open: the
// name as the field shows it is kept, as OK would keep it, never the name of
// the player before; the row is saved, then the window closes.
struct EndedWhileAsked {
    const char* what;
    const char* before;  // a name confirmed in an earlier game, or none
    const char* typed;
};

class NameDialogAtTheEnd : public NameDialog, public testing::WithParamInterface<EndedWhileAsked> {};

TEST_P(NameDialogAtTheEnd, KeepsTheNameInTheField)
{
    const EndedWhileAsked& c = GetParam();
    if (c.before != nullptr) EndGame(30, {[&] { Type(c.before); }, PressEnter});
    GameState.score = 40;
    ModalScript script({[&] { Type(c.typed); }, [] { headless::RequestTerminate(); }});
    script.FailWhenDone();
    OfferHallOfFame(game.Window());
    EXPECT_TRUE(script.Finished());
    EXPECT_STREQ(playerName, c.typed);
    EXPECT_STREQ(HallOfFame[0].name, c.typed);
    EXPECT_EQ(HallOfFame[0].score, 40);
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), FileOfHallOfFame());
    game.Pump();
    EXPECT_FALSE(IsWindow(game.Window()));
}

INSTANTIATE_TEST_SUITE_P(Cases, NameDialogAtTheEnd,
                         testing::Values(EndedWhileAsked{"first_game", nullptr, "Sig"},
                                         EndedWhileAsked{"after_another_player", "First", "Sig"},
                                         EndedWhileAsked{"nothing_typed_after_another_player", "First", ""}),
                         [](const testing::TestParamInfo<EndedWhileAsked>& info) { return info.param.what; });

// The procedure itself: only OK ends the dialog.
TEST_F(NameDialog, ProcedureAnswers)
{
    EXPECT_EQ(NameDialogProc(nullptr, WM_INITDIALOG, 0, 0), FALSE);  // it has put the focus itself
    EXPECT_EQ(NameDialogProc(nullptr, WM_COMMAND, IDCANCEL, 0), FALSE);
    EXPECT_EQ(NameDialogProc(nullptr, WM_COMMAND, IDC_NAME, 0), FALSE);
    EXPECT_EQ(NameDialogProc(nullptr, WM_CLOSE, 0, 0), FALSE);
    EXPECT_EQ(NameDialogProc(nullptr, WM_ENDSESSION, FALSE, 0), FALSE);  // the end was called off
}

}  // namespace
