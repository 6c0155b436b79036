// The compiled menu bar: every item, in order, with its command, its flags and
// its text exactly; and the module's names.
#include "platform/Menu.h"
#include "resources/HandstackResources.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

namespace {

// Compares the menu tree in HandstackResources() with rows written out by hand. Most tests fetch
// the menu under IDR_MENU, step into a popup by position with at(), and hand that one level to
// ExpectItems with its expected rows. ExpectItems does not descend, so a nested popup needs a call
// of its own. The last test instead walks the whole tree. The tests only read the table, so their
// order does not matter.
struct ExpectedItem {
    const char* text;  // null for a separator
    UINT id;
    // Compared for equality and not as a mask, so a row must name each flag the item carries, as
    // in MF_CHECKED | MF_GRAYED.
    UINT flags;
};

void ExpectItems(const std::vector<MenuItemTemplate>& items, const std::vector<ExpectedItem>& expected)
{
    // The loop indexes both vectors with the same i, so unequal lengths must end the helper here.
    // ASSERT_EQ returns from this function only; the calling test carries on.
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        if (!expected[i].text) {
            // The id and flags of a separator's row are not read, which is why {nullptr, 0, 0}
            // matches an item whose flags are MF_SEPARATOR.
            EXPECT_EQ(items[i].flags, MF_SEPARATOR);
            EXPECT_EQ(items[i].text, "");
            continue;
        }
        EXPECT_EQ(items[i].text, expected[i].text);
        EXPECT_EQ(items[i].id, expected[i].id);
        EXPECT_EQ(items[i].flags, expected[i].flags);
        // A plain command must have no children. A popup's children are not compared here, and the
        // caller passes them in separately.
        if (!(items[i].flags & MF_POPUP)) {
            EXPECT_TRUE(items[i].items.empty());
        }
    }
}

TEST(MenuTemplate, ModuleNameAndDescription)
{
    EXPECT_EQ(HandstackResources().moduleName, "DECKFALL");
    EXPECT_EQ(HandstackResources().description, "Deckfall 1.0");
}

TEST(MenuTemplate, BarHasGameAndOptionPopupsThenReplay)
{
    ASSERT_EQ(HandstackResources().menus.count(IDR_MENU), 1u);
    // Together with the count above, this proves that IDR_MENU is the only menu.
    ASSERT_EQ(HandstackResources().menus.size(), 1u);
    const MenuTemplate& menu = HandstackResources().menus.at(IDR_MENU);
    ExpectItems(menu.items, {{"Game", 0, MF_POPUP}, {"Option", 0, MF_POPUP}, {"Replay", 0, MF_POPUP}});
}

TEST(MenuTemplate, ReplayPopupAfterTheGamesOwn)
{
    const MenuTemplate& menu = HandstackResources().menus.at(IDR_MENU);
    // Position 2 is the Replay popup, as the bar test fixes it. The escapes are single
    // Windows-1252 bytes, \x85 for the ellipsis and \xD7 for the multiplication sign; typed as
    // UTF-8 characters they would become two bytes and no longer match.
    ExpectItems(menu.items.at(2).items,
                {
                    {"Watch Last Game", IDM_REPLAY_LAST, 0},
                    {"Watch Top 10 Game\x85", IDM_REPLAY_ROW, 0},
                    {"Open Replay\x85", IDM_REPLAY_OPEN, 0},
                    {"Save Last Game As\x85", IDM_REPLAY_SAVE, 0},
                    {nullptr, 0, 0},
                    {"Pause Replay", IDM_REPLAY_PAUSE, MF_GRAYED},
                    {"Speed 1\xD7", IDM_REPLAY_SPEED1, MF_CHECKED | MF_GRAYED},
                    {"Speed 2\xD7", IDM_REPLAY_SPEED2, MF_GRAYED},
                    {"Speed 4\xD7", IDM_REPLAY_SPEED4, MF_GRAYED},
                    {"Stop Replay", IDM_REPLAY_STOP, MF_GRAYED},
                    {nullptr, 0, 0},
                    {"Start Deal\x85", IDM_DEAL_START, 0},
                    {"Daily Deal", IDM_DEAL_DAILY, 0},
                    {nullptr, 0, 0},
                    {"Share Scores\x85", IDM_SHARE_SCORES, 0},
                    {"Shared Top 10", IDM_SHARED_TOP10, MF_GRAYED},
                    {"Ranked Deal", IDM_DEAL_RANKED, MF_GRAYED},
                });
}

TEST(MenuTemplate, GamePopupInResourceOrder)
{
    const MenuTemplate& menu = HandstackResources().menus.at(IDR_MENU);
    ExpectItems(menu.items.at(0).items,
                {
                    {"Start", IDM_START, 0},
                    {"Pause", IDM_PAUSE, 0},
                    {"Abort", IDM_ABORT, 0},
                    {nullptr, 0, 0},
                    {"Help", IDM_HELP, 0},
                    {"About", IDM_ABOUT, 0},
                    {nullptr, 0, 0},
                    {"Exit", IDM_EXIT, 0},
                });
    // Abort has the same id, 0, that the rows give to popups, so an id of 0 does not mean that an
    // item has no command; MF_POPUP tells the two apart.
    EXPECT_EQ(IDM_ABORT, 0u);
}

TEST(MenuTemplate, OptionPopupWithItsInitialMarks)
{
    const MenuTemplate& menu = HandstackResources().menus.at(IDR_MENU);
    ExpectItems(menu.items.at(1).items,
                {
                    {"Start Level", 0, MF_POPUP},
                    {"Sound", 40005, MF_CHECKED},
                    {"Card Preview", 40028, MF_CHECKED},
                    {"Show Top 10", 40016, MF_CHECKED},
                    // After the original options: speech and the four-colour deck, both off.
                    {"Speak", IDM_SPEAK, 0},
                    {"Four-Colour Suits", IDM_FOUR_COLOUR, 0},
                    {"Pause When Inactive", IDM_PAUSE_INACTIVE, MF_CHECKED},
                    {"Zoom", 0, MF_POPUP},
                });
}

TEST(MenuTemplate, StartLevelHoldsTenLevelsWithTheFirstMarked)
{
    const MenuTemplate& menu = HandstackResources().menus.at(IDR_MENU);
    std::vector<ExpectedItem> levels;
    static const char* const TEXTS[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    // Level n has the id 40005 + n, so the ten levels fill 40006 to 40015, between Sound at 40005
    // and Show Top 10 at 40016.
    for (UINT n = 1; n <= 10; ++n) levels.push_back({TEXTS[n - 1], 40005 + n, n == 1 ? MF_CHECKED : 0u});
    ExpectItems(menu.items.at(1).items.at(0).items, levels);
    EXPECT_EQ(IDM_LEVEL1, 40006u);
    EXPECT_EQ(IDM_LEVEL10, 40015u);
}

TEST(MenuTemplate, NoItemTextCarriesAMnemonic)
{
    std::vector<const MenuItemTemplate*> pending;
    // The stack holds pointers into the table itself. Pushing children may move the vector's
    // storage, but the item in hand is a copied pointer and stays valid.
    for (const MenuItemTemplate& item : HandstackResources().menus.at(IDR_MENU).items) pending.push_back(&item);
    while (!pending.empty()) {
        const MenuItemTemplate* item = pending.back();
        pending.pop_back();
        EXPECT_EQ(item->text.find('&'), std::string::npos) << item->text;
        for (const MenuItemTemplate& child : item->items) pending.push_back(&child);
    }
}

}  // namespace
