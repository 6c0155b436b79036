// The edit field's text model: selection, the caret's moves, and the sideways
// scroll that keeps the caret in view.
#include "platform/dialogs/EditText.h"

#include <gtest/gtest.h>

using dialogs::EditText;

namespace {

// Every character 6 pixels wide.
int Measure(const std::string&, std::size_t, std::size_t count)
{
    return static_cast<int>(count) * 6;
}

EditText With(const char* text)
{
    EditText edit;
    for (const char* c = text; *c; ++c) edit.Type(*c);
    return edit;
}

TEST(DialogEditTest, TypingReplacesASelectionAndShiftArrowsGrowIt)
{
    EditText edit = With("hello");
    edit.SelectAll();
    edit.Type('x');
    EXPECT_EQ(edit.Text(), "x");
    edit = With("hello");
    edit.Left(true);
    edit.Left(true);
    EXPECT_EQ(edit.SelectionStart(), 3u);
    EXPECT_EQ(edit.SelectionEnd(), 5u);
    edit.Backspace();
    EXPECT_EQ(edit.Text(), "hel");
    edit.Home(true);  // from the end back to the start: all selected
    EXPECT_TRUE(edit.HasSelection());
    edit.Delete();
    EXPECT_EQ(edit.Text(), "");
}

TEST(DialogEditTest, ArrowsWithoutShiftCollapseTheSelectionToItsEdge)
{
    EditText edit = With("abcdef");
    edit.MoveTo(2, false);
    edit.MoveTo(4, true);
    edit.Left(false);
    EXPECT_EQ(edit.Caret(), 2u);
    EXPECT_FALSE(edit.HasSelection());
    edit.MoveTo(4, true);
    edit.Right(false);
    EXPECT_EQ(edit.Caret(), 4u);
    edit.Right(false);
    edit.Right(false);
    edit.Right(false);
    EXPECT_EQ(edit.Caret(), 6u);  // stops at the end
}

TEST(DialogEditTest, TheFieldScrollsToKeepTheCaretInViewAndBack)
{
    EditText edit = With("abcdefghijklmnopqrstuvwxyz0123");  // 30 characters, 180 pixels
    const int width = 60;                                    // room for 10
    edit.KeepCaretVisible(width, Measure);
    EXPECT_GT(edit.Scroll(), 0u);
    EXPECT_LT(Measure(edit.Text(), edit.Scroll(), edit.Caret() - edit.Scroll()), width);
    EXPECT_GE(Measure(edit.Text(), edit.Scroll(), edit.Caret() - edit.Scroll()), width - 6);
    edit.Home(false);
    edit.KeepCaretVisible(width, Measure);
    EXPECT_EQ(edit.Scroll(), 0u);
    // A click 20 pixels in lands between the third and fourth character.
    EXPECT_EQ(edit.PositionAt(20, Measure), 3u);
    edit.End(false);
    edit.KeepCaretVisible(width, Measure);
    std::size_t scrolled = edit.Scroll();
    EXPECT_EQ(edit.PositionAt(0, Measure), scrolled);
    // Deleting from the end lets earlier text come back into the room.
    for (int i = 0; i < 25; ++i) edit.Backspace();
    edit.KeepCaretVisible(width, Measure);
    EXPECT_EQ(edit.Scroll(), 0u);
}

}  // namespace
