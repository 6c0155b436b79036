// The four-colour deck on the board: the suit signs of a board holding all
// four suits keep four hues that stay apart (CIE 1976 ΔE*ab of 20 or more
// between every pair) for deuteranopes and protanopes, as the Machado, Oliveira
// and Fernandes matrices of full severity simulate them; the red and black
// deck does not. The board and its simulated views are saved for looking at.
#include "engine/GameState.h"
#include "resources/ResourceIds.h"
#include "screen/Layout.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
// Linear RGB to linear RGB, severity 1.0.
constexpr Matrix NORMAL = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix DEUTERANOPIA = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix PROTANOPIA = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};

struct Vision {
    const char* name;
    Matrix matrix;
};
const Vision VISIONS[] = {{"normal", NORMAL}, {"deuteranopia", DEUTERANOPIA}, {"protanopia", PROTANOPIA}};

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int Encoded(double linear)
{
    const double c = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
}

std::array<double, 3> Simulate(std::uint32_t rgb, const Matrix& m)
{
    const double in[3] = {Linear((rgb >> 16) & 0xFF), Linear((rgb >> 8) & 0xFF), Linear(rgb & 0xFF)};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    return out;
}

std::uint32_t SimulatedPixel(std::uint32_t rgb, const Matrix& m)
{
    const auto l = Simulate(rgb, m);
    return (static_cast<std::uint32_t>(Encoded(l[0])) << 16) | (static_cast<std::uint32_t>(Encoded(l[1])) << 8) |
           static_cast<std::uint32_t>(Encoded(l[2]));
}

// CIE L*a*b* of linear sRGB, D65 white.
std::array<double, 3> Lab(const std::array<double, 3>& l)
{
    const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
    const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : t * 24389.0 / 27 / 116 + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(std::uint32_t a, std::uint32_t b, const Matrix& m)
{
    const auto p = Lab(Simulate(a, m));
    const auto q = Lab(Simulate(b, m));
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// Sevens of the four suits, one a column, as landings leave them.
constexpr CardNumber BOARD_CARDS[COLUMN_COUNT] = {6, 13 + 6, 26 + 6, 39 + 6};

void LayBoard(GameHarness& game)
{
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        Column& column = GameState.columns[c];
        const short left = static_cast<short>(ScreenLayout.boardRect.left + 50 * c);
        column.cards[0] = BOARD_CARDS[c];
        column.cardRects[0] = RECT{left, 308, static_cast<short>(left + 50), 380};
        column.count = 1;
        column.stackTop = 308;
        column.landingY = 364;
    }
    InvalidateRect(game.Window(), nullptr, TRUE);
    game.Pump();
}

// The suit's hue as the board shows it: the commonest colour other than
// white in the suit sign at the card's top right.
std::uint32_t SuitHue(const Framebuffer& client, int column)
{
    const int left = ScreenLayout.boardRect.left + 50 * column;
    std::map<std::uint32_t, int> counts;
    for (int y = 308 + 3; y < 308 + 13; ++y)
        for (int x = left + 38; x < left + 48; ++x)
            if (client.At(x, y) != 0xFFFFFF) ++counts[client.At(x, y)];
    std::uint32_t best = 0xFFFFFF;
    int most = 0;
    for (auto [colour, n] : counts) {
        if (n > most) {
            best = colour;
            most = n;
        }
    }
    return best;
}

// The closest pair of suit hues under a vision.
double SmallestDeltaE(const std::array<std::uint32_t, 4>& hues, const Matrix& m)
{
    double smallest = 1e9;
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) smallest = std::min(smallest, DeltaE(hues[a], hues[b], m));
    return smallest;
}

std::filesystem::path ScreenshotFolder()
{
    const char* dir = std::getenv("HANDSTACK_SCREENSHOTS");
    std::filesystem::path folder = dir != nullptr ? dir : SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    return folder;
}

// The board beside its simulated views, one picture.
void SaveViews(const Framebuffer& client, const char* file)
{
    const RECT& board = ScreenLayout.boardRect;
    // The strip below row 290, as much of it as the client area holds.
    const int w = board.right - board.left, h = std::min(100, client.height - 290);
    Framebuffer sheet(3 * w + 8, h, 0x808080);
    for (int v = 0; v < 3; ++v) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                sheet.At(v * (w + 4) + x, y) = SimulatedPixel(client.At(board.left + x, 290 + y), VISIONS[v].matrix);
    }
    SavePng(sheet, (ScreenshotFolder() / file).string().c_str());
}

struct DeckCase {
    const char* deck;
    bool fourColour;
    bool apart;  // every pair at least 20 apart under every vision
};

class SuitColours : public testing::TestWithParam<DeckCase> {};

TEST_P(SuitColours, HuesStayApartOnlyInTheFourColourDeck)
{
    const DeckCase& deck = GetParam();
    GameHarness game;
    if (deck.fourColour) game.Command(IDM_FOUR_COLOUR);
    ASSERT_EQ(GameState.fourColourOn, deck.fourColour ? 1 : 0);
    LayBoard(game);
    const Framebuffer client = game.Client();
    std::array<std::uint32_t, 4> hues{};
    for (int c = 0; c < COLUMN_COUNT; ++c) hues[c] = SuitHue(client, c);
    SaveViews(client, deck.fourColour ? "suits-four-colour.png" : "suits-red-black.png");
    bool apart = true;
    for (const Vision& vision : VISIONS) {
        const double smallest = SmallestDeltaE(hues, vision.matrix);
        RecordProperty(std::string("smallest_delta_e_") + vision.name, std::to_string(smallest));
        apart &= smallest >= 20;
        if (deck.apart) {
            EXPECT_GE(smallest, 20) << vision.name;
        }
    }
    EXPECT_EQ(apart, deck.apart);
}

INSTANTIATE_TEST_SUITE_P(Decks, SuitColours, testing::Values(DeckCase{"red_black", false, false}, DeckCase{"four_colour", true, true}),
                         [](const testing::TestParamInfo<DeckCase>& info) { return std::string(info.param.deck); });

// The option redraws every card at once, and back again.
TEST(SuitColours, TheCommandRedrawsTheBoardFromTheOtherDeck)
{
    GameHarness game;
    LayBoard(game);
    const std::uint32_t redBlack = SuitHue(game.Client(), 1);
    game.Command(IDM_FOUR_COLOUR);
    EXPECT_EQ(SuitHue(game.Client(), 1), Rgb(0, 255, 0));
    EXPECT_EQ(SuitHue(game.Client(), 2), Rgb(0, 0, 255));
    game.Command(IDM_FOUR_COLOUR);
    EXPECT_EQ(SuitHue(game.Client(), 1), redBlack);
    EXPECT_EQ(redBlack, Rgb(0, 0, 0));
}

}  // namespace
