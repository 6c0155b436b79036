// The command line: which arguments run the game in which folder, which ask
// for help or the version, which are misuses; the per-user folder; entering
// the data folder.
#include "shell/CommandLine.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <fstream>
#include <vector>

#include <sys/stat.h>

namespace {

using Action = CommandLineChoice::Action;

struct ArgumentCase {
    const char* what;
    std::vector<const char*> args;  // after the program's name
    Action action;
    const char* dataDir;  // Run: the folder chosen; Misuse: a word of the problem
};

const ArgumentCase ARGUMENT_CASES[] = {
    {"nothing plays here", {}, Action::Run, ""},
    {"help", {"--help"}, Action::ShowHelp, ""},
    {"short help", {"-h"}, Action::ShowHelp, ""},
    {"version", {"--version"}, Action::ShowVersion, ""},
    {"help wins over what follows", {"--help", "--bogus"}, Action::ShowHelp, ""},
    {"a misuse before help stays one", {"--bogus", "--help"}, Action::Misuse, "--bogus"},
    {"data dir as two words", {"--data-dir", "/tmp/hs"}, Action::Run, "/tmp/hs"},
    {"data dir with equals", {"--data-dir=rel/dir"}, Action::Run, "rel/dir"},
    {"data dir then version", {"--data-dir", "d", "--version"}, Action::ShowVersion, ""},
    {"data dir without folder", {"--data-dir"}, Action::Misuse, "--data-dir"},
    {"data dir empty after equals", {"--data-dir="}, Action::Misuse, "--data-dir"},
    {"data dir empty word", {"--data-dir", ""}, Action::Misuse, "--data-dir"},
    {"user data", {"--user-data"}, Action::Run, "/xdg/handstack"},
    {"two folders", {"--data-dir", "a", "--user-data"}, Action::Misuse, "only one"},
    {"data dir twice", {"--data-dir", "a", "--data-dir", "b"}, Action::Misuse, "only one"},
    {"unknown long option", {"--zoom=2"}, Action::Misuse, "--zoom=2"},
    {"unknown short option", {"-x"}, Action::Misuse, "-x"},
    {"a slash switch", {"/?"}, Action::Misuse, "/?"},
    {"stray argument", {"Handstack.scr"}, Action::Misuse, "Handstack.scr"},
    {"stray after a folder", {"--data-dir", "a", "b"}, Action::Misuse, "b"},
    {"a lone dash", {"-"}, Action::Misuse, "-"},
    {"verify a replay", {"--verify", "game.hsr"}, Action::Verify, ""},
    {"verify without a file", {"--verify"}, Action::Misuse, "--verify"},
    {"watch a replay", {"--data-dir", "d", "--replay", "game.hsr"}, Action::Run, "d"},
    {"a deal by its code", {"--deal", "k7qf"}, Action::Run, ""},
    {"a deal code that is none", {"--deal", "K0QF"}, Action::Misuse, "K0QF"},
    {"a deal code too short", {"--deal", "K7Q"}, Action::Misuse, "not a deal code"},
    {"the day's deal", {"--daily"}, Action::Run, ""},
    {"two games at once", {"--daily", "--deal", "K7QF"}, Action::Misuse, "only one"},
    {"speak", {"--speak"}, Action::Run, ""},
    {"speak beside a folder", {"--speak", "--data-dir", "d"}, Action::Run, "d"},
    {"speak with a value", {"--speak=yes"}, Action::Misuse, "--speak=yes"},
};

class CommandLineArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(CommandLineArguments, ChooseTheActionAndTheFolder)
{
    const ArgumentCase& c = GetParam();
    std::vector<const char*> argv{"handstack"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const CommandLineChoice choice = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), "/xdg", "/home/player");
    ASSERT_EQ(choice.action, c.action);
    if (c.action == Action::Run) {
        EXPECT_EQ(choice.dataDir, c.dataDir);
        EXPECT_EQ(choice.userDataDir, std::string(c.dataDir) == "/xdg/handstack");
        EXPECT_EQ(choice.speak, std::find(c.args.begin(), c.args.end(), std::string_view("--speak")) != c.args.end());
    }
    if (c.action == Action::Misuse) {
        EXPECT_NE(choice.problem.find(c.dataDir), std::string::npos) << choice.problem;
        EXPECT_EQ(choice.problem.find('\n'), std::string::npos) << "one line";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineArguments, ::testing::ValuesIn(ARGUMENT_CASES),
                         [](const auto& info) { return RowTestName(info.param.what); });

struct UserDirCase {
    const char* what;
    const char* xdgDataHome;
    const char* home;
    const char* dir;
};

const UserDirCase USER_DIR_CASES[] = {
    {"xdg data home", "/data", "/home/p", "/data/handstack"},
    {"home when xdg unset", nullptr, "/home/p", "/home/p/.local/share/handstack"},
    {"home when xdg empty", "", "/home/p", "/home/p/.local/share/handstack"},
    {"relative xdg is ignored", "data", "/home/p", "/home/p/.local/share/handstack"},
    {"neither", nullptr, nullptr, ""},
    {"relative home", nullptr, "home", ""},
};

class UserDataFolder : public ::testing::TestWithParam<UserDirCase> {};

TEST_P(UserDataFolder, FollowsTheBaseDirectoryRules)
{
    const UserDirCase& c = GetParam();
    EXPECT_EQ(UserDataDir(c.xdgDataHome, c.home), c.dir);
}

INSTANTIATE_TEST_SUITE_P(Table, UserDataFolder, ::testing::ValuesIn(USER_DIR_CASES),
                         [](const auto& info) { return RowTestName(info.param.what); });

TEST(CommandLine, UserDataWithoutAnyHomeIsAMisuse)
{
    const char* argv[] = {"handstack", "--user-data"};
    const CommandLineChoice choice = ParseCommandLine(2, argv, nullptr, nullptr);
    EXPECT_EQ(choice.action, Action::Misuse);
    EXPECT_NE(choice.problem.find("HOME"), std::string::npos);
}

TEST(CommandLine, UsageNamesEveryOptionKeyAndVariable)
{
    const std::string usage = UsageText();
    for (const char* word : {"--data-dir DIR",
                             "--user-data",
                             "--help",
                             "--version",
                             "--verify FILE",
                             "--replay FILE",
                             "--deal CODE",
                             "--daily",
                             "Handstack.scr",
                             "HANDSTACK_ZOOM",
                             "HANDSTACK_BACKEND=x11|sdl",
                             "1 to 4",
                             "XDG_DATA_HOME",
                             "F1",
                             "Left",
                             "Right",
                             "Up",
                             "Down",
                             "P  "}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
    std::size_t start = 0;
    while (start < usage.size()) {
        const std::size_t end = usage.find('\n', start);
        EXPECT_LE(end - start, 79u) << "a terminal's width: " << usage.substr(start, end - start);
        start = end + 1;
    }
}

class DataFolder : public ::testing::Test {
protected:
    TestDirectory scratch;
};

TEST_F(DataFolder, IsMadeWithItsParentsAndBecomesTheCurrentDirectory)
{
    const std::filesystem::path dir = scratch.Path() / "share" / "handstack";
    std::string problem;
    ASSERT_TRUE(EnterDataDir(dir.string(), true, problem)) << problem;
    EXPECT_EQ(std::filesystem::current_path(), dir);
    struct stat info {};
    ASSERT_EQ(stat(dir.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "a per-user folder is its owner's alone";
}

TEST_F(DataFolder, AnExistingFolderKeepsItsFilesAndItsMode)
{
    const std::filesystem::path dir = scratch.Path() / "kept";
    std::filesystem::create_directory(dir);
    std::filesystem::permissions(dir, std::filesystem::perms(0755));
    std::ofstream(dir / "Handstack.scr") << "x";
    std::string problem;
    ASSERT_TRUE(EnterDataDir(dir.string(), true, problem)) << problem;
    EXPECT_TRUE(std::filesystem::exists("Handstack.scr"));
    EXPECT_EQ(std::filesystem::status(dir).permissions(), std::filesystem::perms(0755));
}

TEST_F(DataFolder, AFileInTheWayIsAProblemAndTheDirectoryStays)
{
    const std::filesystem::path file = scratch.Path() / "plain";
    std::ofstream(file) << "x";
    for (const std::filesystem::path& dir : {file, file / "below"}) {
        std::string problem;
        EXPECT_FALSE(EnterDataDir(dir.string(), false, problem)) << dir;
        EXPECT_NE(problem.find(dir.string()), std::string::npos) << problem;
        EXPECT_EQ(std::filesystem::current_path(), scratch.Path());
    }
}

}  // namespace
