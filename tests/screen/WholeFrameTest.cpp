// What reaches the screen: a frame is shown only with a whole picture on it,
// never half of a paint or half of a move, and a flash shows the picture whole
// with only the flashed rectangle inverted.
#include "engine/GameState.h"
#include "screen/Layout.h"
#include "screen/Painting.h"
#include "screen/Primitives.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GameScripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every frame presented while the object lives.
class PresentedFrames {
public:
    PresentedFrames()
    {
        headless::SetPresentHook([this](const Framebuffer& screen) { frames.push_back(screen); });
    }
    ~PresentedFrames() { headless::SetPresentHook({}); }
    PresentedFrames(const PresentedFrames&) = delete;
    PresentedFrames& operator=(const PresentedFrames&) = delete;
    std::vector<Framebuffer> frames;
};

// Empty when every frame is the screen as it stands once the program is idle.
std::string HalfDrawnFrames(const std::vector<Framebuffer>& frames)
{
    const Framebuffer& final = headless::Screen();
    std::string fault;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].pixels != final.pixels)
            fault += "frame " + std::to_string(i + 1) + " of " + std::to_string(frames.size()) + " is not the whole picture; ";
    }
    return fault;
}

class Presenting : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.PressF1();
        for (int i = 0; i < 6; ++i) {
            headless::PressKey('M', 'm');
            game.Pump();
        }
        game.Tick(3);
        ASSERT_EQ(GameState.needNewCard, 0) << "a card falls";
        // Well past a frame's time since the last present, so that nothing
        // but the rule itself holds a frame back.
        headless::AdvanceTime(30);
        game.Pump();
    }
    GameHarness game;
};

TEST_F(Presenting, AnExposedWindowIsShownOnlyOncePaintedWhole)
{
    PresentedFrames shown;
    headless::Expose();
    game.Pump();
    headless::Screen();  // the frame the program shows once it is idle
    ASSERT_FALSE(shown.frames.empty());
    EXPECT_EQ(HalfDrawnFrames(shown.frames), "");
}

TEST_F(Presenting, KeysAndTicksShowOnlyTheirWholeChange)
{
    const struct {
        const char* what;
        UINT key;
        WORD character;
    } actions[] = {{"a move left", 'J', 'j'}, {"a move right", VK_RIGHT, 0}, {"a cycle", 'K', 'k'}, {"a tick", 0, 0}};
    for (const auto& action : actions) {
        PresentedFrames shown;
        if (action.key == 0)
            game.Tick(1);
        else {
            headless::PressKey(action.key, action.character);
            game.Pump();
        }
        EXPECT_EQ(HalfDrawnFrames(shown.frames), "") << action.what;
        headless::AdvanceTime(30);
        game.Pump();
    }
}

// A Full House made in a column of five: the flash shows the landed hand whole,
// inverted, then as it is, then inverted again.
TEST(PresentingAFlash, TheFlashShowsTheWholePictureWithTheHandInverted)
{
    GameHarness game;
    game.PressF1();
    game.Tick(2);
    ASSERT_EQ(GameState.needNewCard, 0);
    GameStateRecord& g = GameState;
    // Four cards under the falling card, as their landings would have left
    // them and drawn as a paint draws them; the falling card completes a Full
    // House (three Sevens, two Kings).
    Column& column = g.columns[g.fallingColumn];
    const short left = g.fallingRect.left;
    const CardNumber stacked[] = {6, 19, 32, 12};
    for (int i = 0; i < 4; ++i) {
        column.cards[i] = stacked[i];
        const short bottom = static_cast<short>(380 - 16 * i);
        column.cardRects[i] = RECT{left, static_cast<short>(i == 0 ? 308 : bottom - 70), static_cast<short>(left + 50), bottom};
    }
    column.count = 4;
    column.stackTop = 262;
    column.landingY = 316;
    RedrawColumn(game.Window(), g.fallingColumn);
    g.fallingCard = 25;
    BlitCard(game.Window(), CardImageOf(g.fallingCard), &g.fallingRect);
    headless::AdvanceTime(30);
    game.Pump();

    PresentedFrames shown;
    headless::PressKey('M', 'm');
    game.Pump();
    ASSERT_EQ(column.count, 0) << "the Full House was removed";

    // The five cards' rectangle, from 20 rows above the top card (at 246) to 378.
    const POINT origin = game.ClientOrigin();
    const RECT erase{left, 226, static_cast<short>(left + 50), 378};
    auto inErase = [&](int x, int y) { return x >= erase.left && x < erase.right && y >= erase.top && y < erase.bottom; };
    auto inverted = [&](const Framebuffer& f) { return f.At(left + 25, origin.y + 230) == 0x000000; };
    std::vector<const Framebuffer*> flash;
    for (std::size_t i = 0; i + 2 < shown.frames.size(); ++i) {
        if (inverted(shown.frames[i]) && !inverted(shown.frames[i + 1]) && inverted(shown.frames[i + 2])) {
            flash = {&shown.frames[i], &shown.frames[i + 1], &shown.frames[i + 2]};
            break;
        }
    }
    ASSERT_EQ(flash.size(), 3u) << "three flash frames: inverted, as it is, inverted";
    const Framebuffer& plain = *flash[1];
    EXPECT_EQ(flash[0]->pixels, flash[2]->pixels);
    int differing = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            const std::uint32_t want = inErase(x, y - origin.y) ? plain.At(x, y) ^ 0x00FFFFFF : plain.At(x, y);
            differing += flash[0]->At(x, y) != want;
        }
    EXPECT_EQ(differing, 0) << "the inverted frame is the plain one with only the removal rectangle inverted";
    // The plain frame holds the landed card whole where it rests: its top
    // strip from 246, and white board above it. The 20 white rows above the
    // top card are what the inverted frames show as a black bar.
    const BitmapResource& landed = CardBitmap(25);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 50; ++x) ASSERT_EQ(plain.At(left + x, origin.y + 246 + y), landed.pixels[y * 50 + x]) << x << "," << y;
    for (int y = 226; y < 246; ++y) {
        EXPECT_EQ(plain.At(left + 25, origin.y + y), 0x00FFFFFFu) << y;
        EXPECT_EQ(flash[0]->At(left + 25, origin.y + y), 0x00000000u) << y;
    }
}

}  // namespace
