// handstack_rc run on small scripts: a good one compiles, and each broken one
// fails with "script:line: error:" and a message that names the fault.
#include "platform/Framebuffer.h"
#include "resources/Palette.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The status is what std::system returned, so it is only compared with zero; the errors are
// everything the compiler wrote to its standard error.
struct CompileResult {
    int status;
    std::string errors;
};

// Each test gets a folder of its own with small pictures and a header in it. Compile writes a
// script there and runs the real compiler on it as a separate process, and Output reads back the
// table it generated.
class Compiler : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the folder's name, so two different tests running at once do
        // not overwrite each other's files.
        folder = fs::temp_directory_path() / ("handstack-rc-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        Framebuffer good(4, 3, 0xFF0000);
        // The second pixel of the second row, the one teal spot on red, which shows whether rows
        // and columns keep their order in the output.
        good.At(1, 1) = 0x008080;
        ASSERT_TRUE(SavePng(good, (folder / "good.png").string().c_str()));
        Framebuffer off(4, 3, 0xFFFFFF);
        off.At(2, 1) = 0x123456;  // not a palette colour
        ASSERT_TRUE(SavePng(off, (folder / "off.png").string().c_str()));
        Framebuffer clear = good;  // an icon's ground: clear, and one pixel half so
        clear.At(0, 0) = CLEAR_PIXEL;
        ASSERT_TRUE(SavePng(clear, (folder / "clear.png").string().c_str()));
        // clear.png is already saved, so this half-transparent last pixel gets into half.png only,
        // beside the clear one at (0, 0).
        clear.At(3, 2) = 0x80FF0000;
        ASSERT_TRUE(SavePng(clear, (folder / "half.png").string().c_str()));
        // Pixels 0 to 15 take one palette colour each and pixel 16 stays clear, which leaves no
        // unused colour to give up for the clear pixel.
        Framebuffer full(17, 1, CLEAR_PIXEL);  // every colour and the clear pixel
        for (int i = 0; i < 16; ++i) full.At(i, 0) = STANDARD_PALETTE[i];
        ASSERT_TRUE(SavePng(full, (folder / "full.png").string().c_str()));
        std::ofstream(folder / "text.png") << "not a picture\n";
        // One constant is decimal and one hexadecimal, so the header reader meets both forms. The
        // unnamed stream closes at the end of the statement, so the file is complete before the
        // compiler runs.
        std::ofstream(folder / "ids.h") << "constexpr int IDD_THING = 300;\nconstexpr unsigned IDM_GO = 0x9C41;\n";
    }
    void TearDown() override { fs::remove_all(folder); }

    CompileResult Compile(const std::string& script)
    {
        // Binary mode keeps each line end a single byte on every platform, so the compiler reads
        // just the script given.
        std::ofstream(folder / "test.rc", std::ios::binary) << script;
        // The paths are quoted because the temporary folder's may hold blanks. The shell empties
        // errors.txt at every run, so no message is left over from the run before.
        std::string command = std::string("\"") + HANDSTACK_RC_PATH + "\" \"" + (folder / "test.rc").string() + "\" \"" +
                              (folder / "out.cpp").string() + "\" 2> \"" + (folder / "errors.txt").string() + "\"";
        int status = std::system(command.c_str());
        std::ifstream in(folder / "errors.txt");
        std::ostringstream errors;
        errors << in.rdbuf();
        return {status, errors.str()};
    }
    // Gives an empty string when there is no out.cpp, and then the searches for expected text
    // fail.
    std::string Output()
    {
        std::ifstream in(folder / "out.cpp");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
};

TEST_F(Compiler, GoodScriptCompilesEveryKindOfStatement)
{
    // The C++ literal takes one layer of escapes away: the compiler sees doubled quotes around the
    // 2 and the four characters \xE9.
    CompileResult run = Compile(
        "// a comment\n"
        "INCLUDE \"ids.h\"\n"
        "MODULE THING, \"Thing \"\"2\"\" \\xE9\"\n"
        "MENU 7 BEGIN POPUP \"File\" BEGIN MENUITEM \"Go\", IDM_GO, CHECKED, GRAYED\n"
        "  MENUITEM SEPARATOR END END\n"
        "DIALOG IDD_THING, 1, 2, 30, 40 STYLE WS_POPUP | 0x40 CAPTION \"Box\" FONT 8, \"MS Sans Serif\"\n"
        "BEGIN CONTROL \"a\" \"b\", -1, STATIC, SS_CENTER, -3, 4, 5, 6 END\n"
        "BITMAP 9, \"good.png\"\nICON 10, \"good.png\"\nICON 11, \"clear.png\"\nBITMAP 12, \"clear.png\"\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    std::string source = Output();
    EXPECT_NE(source.find("const ResourceTable& HandstackResources()"), std::string::npos);
    // 0xE9 is octal 351, the form the byte has in the generated source.
    EXPECT_NE(source.find("\"Thing \\\"2\\\" \\351\""), std::string::npos) << "quotes and a Windows-1252 byte kept";
    // IDM_GO is 0x9C41 in ids.h, which is 40001, and the flags 0x9 are checked (8) and grayed (1)
    // together.
    EXPECT_NE(source.find("{7, 1, \"Go\", 40001u, 0x9u}"), std::string::npos) << "checked and grayed";
    // IDD_THING gives the 300, and WS_POPUP (0x80000000) with 0x40 gives the style.
    EXPECT_NE(source.find("{300, 0x80000040u, 1, 2, 30, 40, \"Box\", \"MS Sans Serif\", 8}"), std::string::npos)
        << "a name from the included header";
    EXPECT_NE(source.find("{300, \"STATIC\", -1, -3, 4, 5, 6, 0x1u,\n        \"ab\"}"), std::string::npos) << "adjacent strings join";
    // Red is index 9 (octal 231 for two of it), teal 6, black 0.
    EXPECT_NE(source.find("{false, 9, 4, 3, PALETTE,\n        \"\\231\\231\"\n        \"\\226\\231\"\n        \"\\231\\231\"},"),
              std::string::npos)
        << "palette indices two a byte, a row a line";
    EXPECT_NE(source.find("{true, 10, 4, 3, PALETTE,"), std::string::npos);
    // The picture holds only red and teal besides the clear pixel, so black's place, index 0, is
    // free to become the clear one.
    EXPECT_NE(source.find("const std::uint32_t PALETTE_WITH_CLEAR_1[16] = {0xff000000, 0x800000,"), std::string::npos)
        << "the clear pixel in place of the first colour the icon does not use";
    // The first row is now clear, red, red, red: indices 0 and 9 make the byte 0x09, octal 011.
    EXPECT_NE(source.find("{true, 11, 4, 3, PALETTE_WITH_CLEAR_1,\n        \"\\011\\231\""), std::string::npos);
    EXPECT_NE(source.find("{false, 12, 4, 3, PALETTE,\n        \"\\011\\231\""), std::string::npos)
        << "a bitmap's alpha is dropped: the clear pixel's own colour, black";
}

struct BrokenScript {
    const char* name;
    const char* script;
    int line;
    const char* message;  // part of the error message
};

// Two comment lines first, so that each fault is on line 3 or later.
const BrokenScript BROKEN_SCRIPTS[] = {
    {"unknown statement", "//\n//\nMENUX 1\n", 3, "unknown statement 'MENUX'"},
    {"missing comma", "//\n//\nBITMAP 5 \"good.png\"\n", 3, "expected ','"},
    {"string not closed", "//\n//\nMODULE X, \"Deckfall\n1.0\"\n", 3, "string not closed"},
    {"unknown escape", "//\n//\nMODULE X, \"a\\q\"\n", 3, "unknown escape"},
    {"stray character", "//\n//\nBITMAP 5, @\n", 3, "unexpected character '@'"},
    {"unknown name", "//\n//\nMENU 1 BEGIN\nMENUITEM \"a\", IDM_NOPE\nEND\n", 4, "unknown name 'IDM_NOPE'"},
    {"menu without END", "//\n//\nMENU 1 BEGIN\nMENUITEM \"a\", 3\n", 5, "expected POPUP, MENUITEM or END, found the end"},
    {"unknown menu flag", "//\n//\nMENU 1 BEGIN\nMENUITEM \"a\", 3, BOLD\nEND\n", 4, "expected CHECKED or GRAYED"},
    {"empty menu", "//\n//\nMENU 1 BEGIN END\n", 3, "has no items"},
    {"dialog short of a number", "//\n//\nDIALOG 5, 1, 2, 3\nBEGIN END\n", 4, "expected ','"},
    {"unknown control class",
     "//\n//\nDIALOG 5, 1, 2, 3, 4\nBEGIN\nCONTROL \"a\", 1, LISTBOX, 0, 1, 2, 3, 4\nEND\n",
     5,
     "BUTTON, EDIT or STATIC"},
    {"coordinate out of range", "//\n//\nDIALOG 5, 1, 2, 40000, 4\nBEGIN END\n", 3, "outside"},
    {"resource id out of range", "//\n//\nBITMAP 70000, \"good.png\"\n", 3, "outside 1..65535"},
    {"id defined twice", "//\n//\nBITMAP 5, \"good.png\"\nBITMAP 5, \"good.png\"\n", 4, "bitmap 5 is defined twice"},
    {"missing header", "//\n//\nINCLUDE \"nothere.h\"\n", 3, "cannot read the header"},
    {"missing picture", "//\n//\nBITMAP 5, \"good.png\"\nBITMAP 6,\n  \"missing.png\"\n", 5, "'missing.png' not found"},
    {"not a PNG", "//\n//\nICON 5, \"text.png\"\n", 3, "not a readable PNG"},
    {"icon partly transparent", "//\n//\nICON 5, \"half.png\"\n", 3, "partly transparent at (3, 2)"},
    {"icon with clear pixels and 16 colours", "//\n//\nICON 5, \"full.png\"\n", 3, "has clear pixels and all 16 colours"},
    {"colour outside the palette",
     "//\n//\n\nBITMAP 5, \"off.png\"\n",
     4,
     "colour #123456 at (2, 1), which is not one of the 16 palette colours"},
};

TEST_F(Compiler, BrokenScriptsFailWithFileLineAndReason)
{
    for (const BrokenScript& broken : BROKEN_SCRIPTS) {
        SCOPED_TRACE(broken.name);
        // All rows share one folder. Without an old table put there first, its absence after the
        // run would not show that a failed compile removes it.
        std::ofstream(folder / "out.cpp") << "stale\n";
        CompileResult run = Compile(broken.script);
        EXPECT_NE(run.status, 0);
        std::string where = (folder / "test.rc").string() + ":" + std::to_string(broken.line) + ": error: ";
        // rfind from position 0 can match only at the very start, so nothing may be printed before
        // the place of the fault.
        EXPECT_EQ(run.errors.rfind(where, 0), 0u) << run.errors;
        EXPECT_NE(run.errors.find(broken.message), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(folder / "out.cpp")) << "a failed compile leaves no table behind";
    }
}

TEST_F(Compiler, MissingScriptFails)
{
    // Nothing in SetUp writes test.rc, and fs::remove does not fail on a file that is not there.
    // The compiler is given another name, nothere.rc, which does not exist either.
    fs::remove(folder / "test.rc");
    std::string command = std::string("\"") + HANDSTACK_RC_PATH + "\" \"" + (folder / "nothere.rc").string() + "\" \"" +
                          (folder / "out.cpp").string() + "\" 2> /dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(fs::exists(folder / "out.cpp"));
}

}  // namespace
