// The announcement service: off until turned on (and again with a new
// backend), texts made fit to be spoken, the screen reader's state, and a
// message box that says its text.
#include "platform/Announce.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "platform/backends/headless/Headless.h"
#include "platform/speech/Announcements.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<std::string> Said()
{
    std::vector<std::string> texts;
    for (const auto& said : headless::Announcements()) texts.push_back((said.urgent ? "! " : "") + said.text);
    return texts;
}

TEST(Announce, OffUntilTurnedOnAndOffAgainWithANewBackend)
{
    headless::Install();
    EXPECT_EQ(Announce("unheard", ANNOUNCE_POLITE), FALSE);
    EnableAnnouncements(TRUE);
    EXPECT_EQ(Announce("heard", ANNOUNCE_POLITE), TRUE);
    EXPECT_EQ(Announce("now", ANNOUNCE_URGENT), TRUE);
    EXPECT_EQ(Announce("", ANNOUNCE_POLITE), FALSE) << "nothing to say";
    EXPECT_EQ(Said(), (std::vector<std::string>{"heard", "! now"}));
    headless::Install();
    EXPECT_EQ(AnnouncementsEnabled(), FALSE);
    headless::Uninstall();
}

TEST(Announce, TheScreenReaderStateComesFromTheBackend)
{
    headless::Install();
    BOOL running = TRUE;
    ASSERT_EQ(SystemParametersInfo(SPI_GETSCREENREADER, 0, &running, 0), TRUE);
    EXPECT_EQ(running, FALSE);
    headless::SetScreenReaderRunning(true);
    ASSERT_EQ(SystemParametersInfo(SPI_GETSCREENREADER, 0, &running, 0), TRUE);
    EXPECT_EQ(running, TRUE);
    EXPECT_EQ(SystemParametersInfo(SPI_GETSCREENREADER, 0, nullptr, 0), FALSE);
    headless::Uninstall();
}

struct SpokenCase {
    const char* shown;
    const char* spoken;
};

const SpokenCase SPOKEN_CASES[] = {
    {"&Start", "Start"},
    {"Salt && Pepper", "Salt & Pepper"},
    {"   Handstack is   new. ", "Handstack is new."},
    {"the same suit .......185 pts.            2. Straight", "the same suit 185 pts. 2. Straight"},
    {"Level Increased.", "Level Increased."},
    {"Wait... no", "Wait no"},
    {"", ""},
};

TEST(Announce, SpokenTextsLoseWhatOnlyAlignsThemOnTheScreen)
{
    for (const SpokenCase& c : SPOKEN_CASES) EXPECT_EQ(speech::Spoken(c.shown), c.spoken) << c.shown;
    EXPECT_EQ(speech::JoinSpoken({"Sound", "", "checked"}), "Sound, checked");
}

TEST(Announce, AMessageBoxSaysItsCaptionTextAndButton)
{
    headless::Install();
    EnableAnnouncements(TRUE);
    headless::SetIdleHook([] { headless::PressKey(VK_RETURN); });
    MessageBox(nullptr, "File write failed.", "Fatal Error", MB_OK);
    EXPECT_EQ(Said(), (std::vector<std::string>{"Fatal Error, dialog", "File write failed.", "OK, default button"}));
    headless::Uninstall();
}

}  // namespace
