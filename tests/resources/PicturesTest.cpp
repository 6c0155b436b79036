// The compiled pictures: every id loads through the platform with the pixels
// of the table, sizes are right, only palette colours are used, and the card
// faces keep the shape the game relies on (frame, face, distinct top strips).
#include "platform/Gdi.h"
#include "platform/Resources.h"
#include "platform/backends/headless/Headless.h"
#include "resources/HandstackResources.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks the picture table in two ways: the LoadedPictures tests load through the headless
// platform and read pixels back from a device context, while the others read the pixel arrays
// directly. Bitmap finds an entry by id and Pixel indexes it row by row from the top, each value
// being 0xRRGGBB. An unknown id gives a reference to one static empty bitmap, so a missing picture
// shows up as a wrong size; several tests therefore assert the pixel count before they index.
const BitmapResource& Bitmap(int id)
{
    static const BitmapResource missing;
    auto found = HandstackResources().bitmaps.find(id);
    return found == HandstackResources().bitmaps.end() ? missing : found->second;
}

std::uint32_t Pixel(const BitmapResource& bitmap, int x, int y)
{
    // There is no bounds check, so x and y must lie inside the picture. In a card 50 wide, the
    // point (3, 2) is element 2 * 50 + 3 = 103.
    return bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x];
}

std::vector<int> PictureIds()
{
    // This gives 53 ids, the title and the red and black deck; the four-colour deck is not among
    // them.
    std::vector<int> ids{IDB_TITLE};
    for (int n = 0; n < 52; ++n) ids.push_back(IDB_CARD_BASE + n);
    return ids;
}

class LoadedPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless::Install();
        instance = CreateModuleInstance(&HandstackResources());
    }
    // The framework calls TearDown even when an ASSERT has ended the test body early, so each
    // Install is matched by an Uninstall.
    void TearDown() override { headless::Uninstall(); }
    HINSTANCE instance = nullptr;
};

TEST_F(LoadedPictures, EveryBitmapAndTheIconLoadWithTheTablesPixels)
{
    ASSERT_NE(instance, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    ASSERT_NE(memory, nullptr);
    for (int id : PictureIds()) {
        SCOPED_TRACE("bitmap " + std::to_string(id));
        HBITMAP bitmap = LoadBitmap(instance, MAKEINTRESOURCE(id));
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        ASSERT_NE(GetObject(bitmap, sizeof info, &info), 0);
        const BitmapResource& expected = Bitmap(id);
        EXPECT_EQ(info.bmWidth, expected.width);
        EXPECT_EQ(info.bmHeight, expected.height);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        ASSERT_NE(previous, nullptr);
        // A sample of points over the whole picture, corners included.
        for (int y = 0; y < expected.height; y += 7)
            for (int x = 0; x < expected.width; x += 5) {
                std::uint32_t rgb = Pixel(expected, x, y);
                // The table keeps red in bits 16 to 23, but a COLORREF keeps it in the low byte,
                // so the channels are taken apart and packed again. Table value 0xFF0000 becomes
                // RGB(255, 0, 0), which is 0x0000FF as a number; comparing the raw values would
                // swap red and blue.
                ASSERT_EQ(GetPixel(memory, x, y), RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF)) << x << "," << y;
            }
        // A bitmap must not be deleted while it is selected into a device context, so the previous
        // object goes back in first.
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    HICON icon = LoadIcon(instance, MAKEINTRESOURCE(IDI_APP));
    EXPECT_NE(icon, nullptr);
}

TEST_F(LoadedPictures, IdsOutsideTheScriptGiveNull)
{
    // The first two ids lie just before and just after the deck's 52. IDI_APP and IDR_MENU do
    // exist, but as an icon and a menu, so the lookup has to respect the kind of resource as well
    // as the id.
    for (int id : {IDB_CARD_BASE - 1, IDB_CARD_BASE + 52, IDI_APP, IDR_MENU, 1})
        EXPECT_EQ(LoadBitmap(instance, MAKEINTRESOURCE(id)), nullptr) << id;
    EXPECT_EQ(LoadIcon(instance, MAKEINTRESOURCE(IDB_TITLE)), nullptr);
}

TEST(Pictures, SizesAreThoseTheGameDrawsWith)
{
    const ResourceTable& table = HandstackResources();
    // One title and two decks of 52 make 105, so a picture added to the table has to be counted
    // here too.
    EXPECT_EQ(table.bitmaps.size(), 105u);
    for (int base : {IDB_CARD_BASE, IDB_FOUR_COLOUR_CARD_BASE}) {
        for (int n = 0; n < 52; ++n) {
            const BitmapResource& card = Bitmap(base + n);
            EXPECT_EQ(card.width, 50) << base + n;
            EXPECT_EQ(card.height, 70) << base + n;
        }
    }
    EXPECT_EQ(Bitmap(IDB_TITLE).width, 154);
    EXPECT_EQ(Bitmap(IDB_TITLE).height, 244);
    ASSERT_EQ(table.icons.count(IDI_APP), 1u);
    EXPECT_EQ(table.icons.at(IDI_APP).width, 32);
    EXPECT_EQ(table.icons.at(IDI_APP).height, 32);
}

TEST(Pictures, EveryPixelIsAPaletteColour)
{
    std::vector<const BitmapResource*> pictures;
    for (const auto& [id, bitmap] : HandstackResources().bitmaps) pictures.push_back(&bitmap);
    for (const auto& [id, icon] : HandstackResources().icons) pictures.push_back(&icon);
    for (const BitmapResource* picture : pictures) {
        ASSERT_EQ(picture->pixels.size(), static_cast<std::size_t>(picture->width) * picture->height);
        // The set reduces a picture to its distinct colours, so the palette is asked once for each
        // colour instead of once for each pixel, and a stray colour is reported once per picture.
        std::set<std::uint32_t> colours(picture->pixels.begin(), picture->pixels.end());
        EXPECT_LE(colours.size(), 16u);
        for (std::uint32_t c : colours) EXPECT_GE(PaletteIndex(c), 0) << std::hex << c;
    }
}

TEST(Pictures, CardsHaveABlackFrameAndAWhiteFace)
{
    for (int n = 0; n < 52; ++n) {
        SCOPED_TRACE("card " + std::to_string(n));
        const BitmapResource& card = Bitmap(IDB_CARD_BASE + n);
        ASSERT_EQ(card.pixels.size(), 50u * 70u);
        for (int x = 0; x < 50; ++x) {
            ASSERT_EQ(Pixel(card, x, 0), 0x000000u);
            ASSERT_EQ(Pixel(card, x, 69), 0x000000u);
        }
        for (int y = 0; y < 70; ++y) {
            ASSERT_EQ(Pixel(card, 0, y), 0x000000u);
            ASSERT_EQ(Pixel(card, 49, y), 0x000000u);
        }
        // Just inside the frame the face is white all round.
        for (int x = 1; x < 49; ++x) {
            EXPECT_EQ(Pixel(card, x, 1), 0xFFFFFFu);
            EXPECT_EQ(Pixel(card, x, 68), 0xFFFFFFu);
        }
    }
}

// Only the top 16 rows of a card show in a stack: they alone must tell the
// card, and their ink must be the suit's colour.
TEST(Pictures, TopStripsTellEveryCardApartInTheSuitsColour)
{
    std::set<std::vector<std::uint32_t>> strips;
    for (int n = 0; n < 52; ++n) {
        const BitmapResource& card = Bitmap(IDB_CARD_BASE + n);
        ASSERT_EQ(card.pixels.size(), 50u * 70u);
        // Rows are stored from the top, so the first 16 * 50 = 800 pixels are rows 0 to 15.
        std::vector<std::uint32_t> strip(card.pixels.begin(), card.pixels.begin() + 16 * 50);
        // insert reports false when an equal strip is already in the set, which means that two
        // cards would look the same in a stack.
        EXPECT_TRUE(strips.insert(strip).second) << "card " << n << " has the strip of an earlier card";
        // Suits follow each other in blocks of 13 with the two black ones first: card 25 is still
        // black, card 26 is the first red one.
        bool red = n >= 26;
        std::set<std::uint32_t> inks;
        // Row 0 and columns 0 and 49 are left out because the black frame would otherwise count as
        // ink on the red cards.
        for (int y = 1; y < 16; ++y)
            for (int x = 1; x < 49; ++x)
                if (Pixel(card, x, y) != 0xFFFFFFu) inks.insert(Pixel(card, x, y));
        // Whole sets are compared, so a second ink colour fails, and so does a strip with no ink
        // at all.
        EXPECT_EQ(inks, (std::set<std::uint32_t>{red ? 0xFF0000u : 0x000000u})) << "card " << n;
    }
}

TEST(Pictures, TitleHasItsFieldBorderAndColouredTexts)
{
    const BitmapResource& title = Bitmap(IDB_TITLE);
    ASSERT_EQ(title.pixels.size(), 154u * 244u);
    for (int x = 0; x < 154; ++x) {
        EXPECT_EQ(Pixel(title, x, 0), 0xFF00FFu);
        EXPECT_EQ(Pixel(title, x, 243), 0xFF00FFu);
    }
    for (int y = 0; y < 244; ++y) {
        EXPECT_EQ(Pixel(title, 0, y), 0xFF00FFu);
        EXPECT_EQ(Pixel(title, 153, y), 0xFF00FFu);
    }
    std::map<std::uint32_t, int> counts;
    // A colour seen for the first time starts at 0, so one that is absent simply fails its minimum
    // below. The title has 154 * 244 = 37576 pixels, and grey must fill more than 18788 of them.
    for (std::uint32_t c : title.pixels) ++counts[c];
    // The field is light grey; blue and red text; a magenta and green underline.
    EXPECT_GT(counts[0xC0C0C0], 154 * 244 / 2);
    for (std::uint32_t c : {0x0000FFu, 0xFF0000u, 0x00FF00u}) EXPECT_GT(counts[c], 100) << std::hex << c;
}

}  // namespace

// The four-colour deck keeps black spades and red hearts, picture for
// picture; its clubs are green and its diamonds blue, never red or black
// inside their frame.
TEST(Pictures, FourColourDeckChangesOnlyClubsAndDiamonds)
{
    for (int n = 0; n < 52; ++n) {
        const BitmapResource& redBlack = Bitmap(IDB_CARD_BASE + n);
        const BitmapResource& four = Bitmap(IDB_FOUR_COLOUR_CARD_BASE + n);
        // The order is spades, clubs, diamonds, hearts: card 20 gives 20 / 13 = 1, a club, and
        // card 51 gives 3, a heart.
        const int suit = n / 13;
        if (suit == 0 || suit == 3) {
            ASSERT_EQ(four.pixels.size(), redBlack.pixels.size()) << n;
            for (std::size_t i = 0; i < four.pixels.size(); ++i) ASSERT_EQ(four.pixels[i], redBlack.pixels[i]) << n << " at " << i;
            continue;
        }
        const std::uint32_t ink = suit == 1 ? 0x00FF00u : 0x0000FFu;
        // This is the colour the suit has in the other deck. Looking for it inside the frame
        // catches a sign or rank that was only partly recoloured.
        const std::uint32_t gone = suit == 1 ? 0x000000u : 0xFF0000u;
        int inked = 0;
        // The top 16 rows identify the card in a stack: rank and suit sign.
        for (int y = 1; y < 16; ++y) {
            for (int x = 1; x < 49; ++x) {
                // The comparison adds 0 or 1. The loops cover 15 rows of 48 pixels, 720 in all, of
                // which more than 40 must carry the suit's ink.
                inked += four.pixels[y * 50 + x] == ink;
                EXPECT_NE(four.pixels[y * 50 + x], gone) << n << " at " << x << "," << y;
            }
        }
        EXPECT_GT(inked, 40) << n;
    }
}
