// The table at window creation (made fresh, then loaded or written), and the
// messages of a load or save that fails.
#include "halloffame/HallOfFame.h"

#include "halloffame/HallOfFameFile.h"
#include "tests/support/ModalScript.h"
#include "TableHelpers.h"
#include "FileBytes.h"
#include "tests/support/GameHarness.h"
#include "platform/files/PosixFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class HallOfFameStartup : public testing::Test {
protected:
    void TearDown() override { UseFiles(PosixFiles()); }

    // The creation sequence of the main window, as it touches the table.
    void CreationSequence()
    {
        ResetHallOfFame();
        if (HallOfFameFileExists())
            LoadHallOfFame(game.Window());
        else
            SaveHallOfFame(game.Window());
    }

    GameHarness game;
};

TEST_F(HallOfFameStartup, FirstStartWritesTenGuestRows)
{
    const std::string file = ReadBytes(game.Directory() / HALL_OF_FAME_FILE);
    ASSERT_EQ(file.size(), 200u);
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) {
        EXPECT_EQ(file.substr(20 * row, 20), std::string("Guest\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20)) << row;
        EXPECT_STREQ(HallOfFame[row].name, "Guest");
        EXPECT_EQ(HallOfFame[row].score, 0);
    }
}

TEST_F(HallOfFameStartup, LaterStartLoadsTheFile)
{
    SetRow(0, "Ann", 10);  // a 0x0A byte in the file
    SetRow(1, "Bob", 0x041A);
    SetRow(9, "Zed", -3);
    const std::string written = ImageOfHallOfFame();
    ASSERT_EQ(SaveHallOfFame(game.Window()), 1);
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE).size(), 201u);

    ModalScript script;
    CreationSequence();
    EXPECT_EQ(ImageOfHallOfFame(), written);
    EXPECT_EQ(script.Waits(), 0);  // no message
}

TEST_F(HallOfFameStartup, ShortFileKeepsTheFreshRows)
{
    WriteBytes(HALL_OF_FAME_FILE, std::string("Solo\0", 5));
    CreationSequence();
    EXPECT_STREQ(HallOfFame[0].name, "Solo");
    EXPECT_EQ(HallOfFame[0].score, 0);
    EXPECT_STREQ(HallOfFame[1].name, "Guest");
    EXPECT_EQ(std::string(HallOfFame[0].name + 5, 11), std::string(11, '\0'));
}

// Nothing can be created in the directory (root writes anywhere, so the
// refusal is injected): the message at every save, the old file, the table.
TEST_F(HallOfFameStartup, FailedSaveShowsTheMessageEachTime)
{
    const std::string before = ReadBytes(HALL_OF_FAME_FILE);
    FileService files = PosixFiles();
    files.openWrite = [](const char*) {
        errno = EACCES;
        return -1;
    };
    UseFiles(files);
    SetRow(0, "Ann", 50);
    const std::string table = ImageOfHallOfFame();

    ModalScript script;
    EXPECT_EQ(SaveHallOfFame(game.Window()), 0);
    EXPECT_EQ(SaveHallOfFame(game.Window()), 0);
    ASSERT_EQ(script.Boxes().size(), 2u);
    for (const OpenBox& box : script.Boxes()) {
        EXPECT_EQ(box.caption, "Fatal Error");
        EXPECT_EQ(box.text, "File write failed.");
    }
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), before);
    EXPECT_EQ(ImageOfHallOfFame(), table);
    EXPECT_TRUE(IsWindow(game.Window()));  // the program goes on
}

TEST_F(HallOfFameStartup, VanishedFileShowsReadFailed)
{
    fs::remove(HALL_OF_FAME_FILE);
    SetRow(3, "Kept", 7);
    const std::string table = ImageOfHallOfFame();
    ModalScript script;
    EXPECT_EQ(LoadHallOfFame(game.Window()), 0);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].caption, "Fatal Error");
    EXPECT_EQ(script.Boxes()[0].text, "File read failed.");
    EXPECT_EQ(ImageOfHallOfFame(), table);
}

// A directory named like the file counts as no file; saving over it fails.
TEST_F(HallOfFameStartup, DirectoryInPlaceOfTheFile)
{
    fs::remove(HALL_OF_FAME_FILE);
    fs::create_directory(HALL_OF_FAME_FILE);
    ModalScript script;
    CreationSequence();
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, "File write failed.");
    EXPECT_TRUE(fs::is_directory(HALL_OF_FAME_FILE));
    EXPECT_STREQ(HallOfFame[9].name, "Guest");
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

}  // namespace
