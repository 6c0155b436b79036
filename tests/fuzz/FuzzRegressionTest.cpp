// Replays every kept fuzz input (findings and hand-made scenarios) through the
// same interpreters the fuzz targets use: game-* as events, hof-* as a Hall of
// Fame file, server-* as a request to the server's API.
#include "tests/fuzz/GameEvents.h"
#include "tests/fuzz/HallOfFameRoundTrip.h"
#include "tests/fuzz/ReplayRoundTrip.h"
#include "tests/support/GameHarness.h"
#include "tests/fuzz/ServerRequests.h"
#include "server/ScoreApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Makes one parameterised test out of each regular file in FUZZ_REGRESSION_DIR. KeptInputs
// supplies the names, sorted because directory iteration promises no order, and the test reads a
// file with Contents and picks its interpreter by the name's prefix. The interpreters answer with
// an empty string when their checks held, so a failing comparison prints the fault itself.
std::vector<std::string> KeptInputs()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FUZZ_REGRESSION_DIR)) {
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> Contents(const std::string& name)
{
    // Binary mode keeps the bytes exactly as stored. A file that does not open yields an empty
    // vector, not an error.
    std::ifstream in(std::filesystem::path(FUZZ_REGRESSION_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KeptFuzzInput : public ::testing::TestWithParam<std::string> {};

TEST_P(KeptFuzzInput, PlaysWithoutFault)
{
    const std::string& name = GetParam();
    const std::vector<std::uint8_t> bytes = Contents(name);
    if (name.rfind("game-", 0) == 0) {
        EXPECT_EQ(PlayGameEvents(bytes.data(), bytes.size()), "");
    } else if (name.rfind("hof-", 0) == 0) {
        GameHarness game;
        EXPECT_EQ(CheckHallOfFameInput(bytes.data(), bytes.size(), game.Window()), "");
    } else if (name.rfind("replay-", 0) == 0) {
        EXPECT_EQ(CheckReplayInput(bytes.data(), bytes.size()), "");
    } else if (name.rfind("server-", 0) == 0) {
        std::filesystem::path folder = std::filesystem::temp_directory_path() / ("handstack-regression-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        {
            // The inner block destroys the api and then the store before remove_all deletes the
            // folder that holds the database.
            server::ScoreStore store("sqlite:" + (folder / "scores.db").string(), 1);
            server::ScoreApi api(store, {});
            EXPECT_EQ(CheckServerResponse(api.Handle(RequestFromBytes(bytes.data(), bytes.size()))), "");
        }
        std::filesystem::remove_all(folder);
    } else {
        FAIL() << "a kept input is named game-*, hof-*, replay-* or server-*: " << name;
    }
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name;
    // GoogleTest accepts letters, digits and underscores in a test name, so "game-a.bin" becomes
    // "game_a_bin". Two files that differ just in punctuation would get the same name and clash.
    for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Regressions, KeptFuzzInput, ::testing::ValuesIn(KeptInputs()), TestName);

}  // namespace
