// The compiled dialogs: frame, font, and every control with its class, id,
// rectangle, styles and text, the texts of the Help box byte for byte.
#include "platform/Dialog.h"
#include "resources/HandstackResources.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

namespace {

// Compared for equality, so a style bit too many fails a dialog just as a missing one does.
constexpr DWORD BOX_STYLE = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD OK_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
// SS_LEFT is zero and adds no bit; it only names the alignment.
constexpr DWORD TEXT_STYLE = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;

// The tables below fill this by position, so the order of the fields must stay as it is.
struct ExpectedControl {
    const char* className;
    int id;
    short x, y, cx, cy;
    DWORD style;
    // An empty string is not the same as null: it demands that the control has no text, as for the
    // name's edit field.
    const char* text;  // null: not compared here
};

// An unknown id gives an empty template instead of ending the run, so the caller's comparisons
// fail and say what differs. The reference points into the resource table or to the static, so
// callers may keep it.
const DialogTemplate& Dialog(int id)
{
    static const DialogTemplate missing;
    auto found = HandstackResources().dialogs.find(id);
    return found == HandstackResources().dialogs.end() ? missing : found->second;
}

// The style, font and size are the same for each dialog checked here, so only the place, size and
// caption are passed in. Each check goes on after a failure, so one run shows every difference.
void ExpectFrame(const DialogTemplate& dialog, short x, short y, short cx, short cy, const char* caption)
{
    EXPECT_EQ(dialog.style, BOX_STYLE);
    EXPECT_EQ(dialog.x, x);
    EXPECT_EQ(dialog.y, y);
    EXPECT_EQ(dialog.cx, cx);
    EXPECT_EQ(dialog.cy, cy);
    EXPECT_EQ(dialog.caption, caption);
    EXPECT_EQ(dialog.faceName, "MS Sans Serif");
    EXPECT_EQ(dialog.pointSize, 8);
}

// Controls are compared by position, so their order in the dialog counts too. A different count
// ends this helper before it indexes past either list, but the calling test goes on.
void ExpectControls(const DialogTemplate& dialog, const std::vector<ExpectedControl>& expected)
{
    ASSERT_EQ(dialog.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i));
        const DialogItemTemplate& item = dialog.items[i];
        EXPECT_EQ(item.className, expected[i].className);
        EXPECT_EQ(item.id, expected[i].id);
        EXPECT_EQ(item.x, expected[i].x);
        EXPECT_EQ(item.y, expected[i].y);
        EXPECT_EQ(item.cx, expected[i].cx);
        EXPECT_EQ(item.cy, expected[i].cy);
        EXPECT_EQ(item.style, expected[i].style);
        if (expected[i].text) {
            EXPECT_EQ(item.text, expected[i].text);
        }
    }
}

TEST(DialogTemplate, TheThreeDialogsTheReplayMenusFourAndSharings)
{
    // The count and the ids are both needed: the count alone would accept one dialog in another's
    // place, the ids alone would accept an extra one.
    EXPECT_EQ(HandstackResources().dialogs.size(), 8u);
    for (int id : {IDD_HALLOFFAME, IDD_HELP, IDD_ABOUT, IDD_DEAL, IDD_OPEN_REPLAY, IDD_SAVE_REPLAY, IDD_TOP10_REPLAYS, IDD_SHARE})
        EXPECT_EQ(HandstackResources().dialogs.count(id), 1u) << id;
}

TEST(DialogTemplate, HallOfFameNameEntry)
{
    const DialogTemplate& dialog = Dialog(IDD_HALLOFFAME);
    ExpectFrame(dialog, 50, 50, 185, 92, "Hall Of Fame");
    ExpectControls(dialog,
                   {
                       {"BUTTON", IDOK, 66, 71, 50, 14, OK_STYLE, "OK"},
                       {"EDIT", IDC_NAME, 31, 39, 122, 15, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, ""},
                       {"STATIC", -1, 31, 25, 44, 10, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT, "Enter Name:"},
                   });
}

TEST(DialogTemplate, HelpBoxControlsAndRectangles)
{
    const DialogTemplate& dialog = Dialog(IDD_HELP);
    ExpectFrame(dialog, 10, 10, 317, 151, "Help");
    // The six texts are null here because the next test compares them. The order is the
    // resource's, not top to bottom: the last text, at y 82, stands above the one before it, at y
    // 100.
    ExpectControls(dialog,
                   {
                       {"BUTTON", IDOK, 122, 132, 50, 14, OK_STYLE, "OK"},
                       {"STATIC", -1, 11, 3, 295, 25, TEXT_STYLE, nullptr},
                       {"STATIC", -1, 9, 31, 298, 17, TEXT_STYLE, nullptr},
                       {"STATIC", -1, 10, 50, 296, 17, TEXT_STYLE, nullptr},
                       {"STATIC", -1, 10, 66, 293, 17, TEXT_STYLE, nullptr},
                       {"STATIC", -1, 9, 100, 299, 26, TEXT_STYLE, nullptr},
                       {"STATIC", -1, 13, 82, 290, 9, TEXT_STYLE, nullptr},
                   });
}

TEST(DialogTemplate, HelpTextsByteForByte)
{
    const auto& items = Dialog(IDD_HELP).items;
    // Stops the test before items[6] is read from a shorter list.
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[1].text,
              "         Handstack is a new game in which cards are dropped from top, and your goal is to stack "
              "and line them up in column. When cards are arranged in hands like Poker Game, they vanish "
              "and your score increases. ");
    EXPECT_EQ(items[2].text, "To achieve the highest possible score, you have to stack cards vertically in the following prizes:");
    EXPECT_EQ(items[3].text,
              "1. Royal Flush is the Ace, King, Queen, Jack and 10 in the same suit .......185 pts."
              "            2. Straight Flush is any sequence of five cards of the same suit "
              "...............110 pts.            ");
    EXPECT_EQ(items[4].text,
              "3. Straight is any five cards of more than one suit in sequence..................35 pts."
              "             4. Full House is any three cards of one denomination (number on card) and");
    EXPECT_EQ(items[5].text,
              "Control keys are simple.  Hit 'k' or Up Arrow key to rotate card. To move card to the "
              "left, hit 'J' or Left Arrow key. To move card to the right, hit 'L' or Right Arrow key. "
              "Hit 'M' or Down Arrow key to move card down.");
    // The second half of the Full House line, which items[4] breaks off after "and".
    EXPECT_EQ(items[6].text,
              "   two cards of another denomination....................................................."
              "20 pts.");
}

// The same texts measured another way: every run of two or more blanks or
// dots, in order, so a miscount in a literal above cannot hide.
TEST(DialogTemplate, HelpTextRunsOfBlanksAndDots)
{
    const auto& items = Dialog(IDD_HELP).items;
    ASSERT_EQ(items.size(), 7u);
    // Walks the text one run of equal characters at a time and notes blanks and dots only, as the
    // character and the length: three blanks give " 3". Single ones are passed over, so the blanks
    // between words and the dot after "pts" do not appear.
    auto runs = [](const std::string& text) {
        std::vector<std::string> found;
        for (std::size_t i = 0; i < text.size();) {
            std::size_t end = text.find_first_not_of(text[i], i);
            // A run that reaches the end of the text has no other character after it, so the end
            // is taken from the size.
            end = end == std::string::npos ? text.size() : end;
            if ((text[i] == ' ' || text[i] == '.') && end - i >= 2) found.push_back(std::string(1, text[i]) + std::to_string(end - i));
            // The run holds at least the character at i, so every step moves on and the loop ends.
            i = end;
        }
        return found;
    };
    using Runs = std::vector<std::string>;
    EXPECT_EQ(runs(items[1].text), (Runs{" 9"}));
    EXPECT_EQ(runs(items[2].text), Runs{});
    EXPECT_EQ(runs(items[3].text), (Runs{".7", " 12", ".15", " 12"}));
    // Counts what follows the last character that is not a blank: "abc  " gives 5 - 1 - 2 = 2.
    auto trailingBlanks = [](const std::string& text) { return text.size() - 1 - text.find_last_not_of(' '); };
    EXPECT_EQ(trailingBlanks(items[3].text), 12u);
    // A single blank is no run to the lambda above, so the one that ends this text is checked
    // here.
    EXPECT_EQ(trailingBlanks(items[1].text), 1u);
    EXPECT_EQ(runs(items[4].text), (Runs{".18", " 13"}));
    EXPECT_EQ(runs(items[5].text), (Runs{" 2"}));
    EXPECT_EQ(runs(items[6].text), (Runs{" 3", ".53"}));
    EXPECT_EQ(items[6].text.rfind("   two", 0), 0u);
}

TEST(DialogTemplate, AboutBoxNamesTheProgramAndVersion)
{
    const DialogTemplate& dialog = Dialog(IDD_ABOUT);
    ExpectFrame(dialog, 50, 50, 187, 140, "AboutDeckfall");
    // The button and the name are read by index below, so both must be there first.
    ASSERT_GE(dialog.items.size(), 2u);
    // ExpectControls wants the counts to be equal, so the button goes alone into a template of its
    // own and the other controls can vary in number.
    DialogTemplate button;
    button.items = {dialog.items[0]};
    ExpectControls(button, {{"BUTTON", IDOK, 69, 114, 50, 14, OK_STYLE, "OK"}});
    const DialogItemTemplate& name = dialog.items[1];
    EXPECT_EQ(name.className, "STATIC");
    EXPECT_EQ(name.x, 21);
    EXPECT_EQ(name.y, 6);
    // Only parts of the text are looked for, so the words around the name and version may change.
    EXPECT_NE(name.text.find("Handstack"), std::string::npos) << name.text;
    EXPECT_NE(name.text.find("1.0"), std::string::npos) << name.text;
    // Every text stands above the button and inside the box.
    for (std::size_t i = 1; i < dialog.items.size(); ++i) {
        const DialogItemTemplate& item = dialog.items[i];
        EXPECT_EQ(item.className, "STATIC");
        // 114 is the button's top as checked above, and 187 below is the box's width from
        // ExpectFrame; all three must change together with the dialog.
        EXPECT_LE(item.y + item.cy, 114);
        EXPECT_GE(item.x, 0);
        EXPECT_LE(item.x + item.cx, 187);
    }
}

}  // namespace
