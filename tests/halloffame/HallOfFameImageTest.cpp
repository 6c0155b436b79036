// The 200-byte image of the table and the text-mode translation of its bytes.
#include "halloffame/HallOfFameImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Decode(const Bytes& file, int capacity = HALL_OF_FAME_IMAGE_SIZE)
{
    Bytes image(static_cast<std::size_t>(capacity));
    const int made = DecodeTextMode(file.data(), static_cast<int>(file.size()), image.data(), capacity);
    image.resize(static_cast<std::size_t>(made));
    return image;
}

TEST(HallOfFameImage, RowsAreNameThenLittleEndianScore)
{
    HallOfFameEntry table[HALL_OF_FAME_ROWS] = {};
    std::strcpy(table[0].name, "Ann");
    table[0].score = 0x01020304;
    std::strcpy(table[9].name, "Zed");
    table[9].score = -2;
    std::uint8_t image[HALL_OF_FAME_IMAGE_SIZE];
    TableToImage(table, image);
    EXPECT_EQ(0, std::memcmp(image, "Ann\0", 4));
    EXPECT_EQ(Bytes(image + 16, image + 20), (Bytes{0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(0, std::memcmp(image + 180, "Zed\0", 4));
    EXPECT_EQ(Bytes(image + 196, image + 200), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
}

// What the file's bytes read back as, including bytes this program never writes.
struct DecodeCase {
    const char* what;
    Bytes file;
    Bytes image;
};

class HallOfFameDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(HallOfFameDecode, ReadsBack)
{
    EXPECT_EQ(Decode(GetParam().file), GetParam().image);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HallOfFameDecode,
    testing::Values(DecodeCase{"pair", {0x41, 0x0D, 0x0A, 0x42}, {0x41, 0x0A, 0x42}},
                    DecodeCase{"lone_cr_then_pair", {0x0D, 0x0D, 0x0A, 0x00}, {0x0D, 0x0A, 0x00}},
                    DecodeCase{"lone_cr_kept", {0x0D, 0x41}, {0x0D, 0x41}}, DecodeCase{"cr_at_end_kept", {0x41, 0x0D}, {0x41, 0x0D}},
                    DecodeCase{"lone_lf_kept", {0x0A, 0x0A}, {0x0A, 0x0A}}, DecodeCase{"lf_cr_not_a_pair", {0x0A, 0x0D}, {0x0A, 0x0D}},
                    DecodeCase{"ctrl_z_is_data", {0x1A, 0x04, 0x1A, 0x00}, {0x1A, 0x04, 0x1A, 0x00}}, DecodeCase{"empty", {}, {}}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.what; });

TEST(HallOfFameImage, DecodeStopsAtCapacity)
{
    // 0x0D 0x0A ends on the last image byte; the rest of the file is not read.
    EXPECT_EQ(Decode({0x41, 0x0D, 0x0A, 0x42, 0x43}, 2), (Bytes{0x41, 0x0A}));
    EXPECT_EQ(Decode(Bytes(401, 0x0A)).size(), std::size_t(HALL_OF_FAME_IMAGE_SIZE));
}

// Every image the writer stores reads back whole, and only 0x0A grows the file.
TEST(HallOfFameImage, EveryImageRoundTrips)
{
    std::mt19937 random(6);
    // Bytes drawn mostly from the ones that matter to the translation.
    const std::uint8_t tricky[] = {0x0A, 0x0D, 0x1A, 0x00, 0xFF, 0x41};
    for (int trial = 0; trial < 2000; ++trial) {
        Bytes image(HALL_OF_FAME_IMAGE_SIZE);
        for (auto& b : image) b = (random() % 4 != 0) ? tricky[random() % sizeof tricky] : static_cast<std::uint8_t>(random());
        Bytes file(HALL_OF_FAME_FILE_MAX);
        const int written = EncodeTextMode(image.data(), HALL_OF_FAME_IMAGE_SIZE, file.data());
        file.resize(static_cast<std::size_t>(written));
        const auto newlines = std::count(image.begin(), image.end(), 0x0A);
        ASSERT_EQ(written, HALL_OF_FAME_IMAGE_SIZE + newlines);
        ASSERT_EQ(Decode(file), image) << "trial " << trial;
    }
}

TEST(HallOfFameImage, EncodeWritesCrBeforeEveryLf)
{
    const Bytes image = {0x0A, 0x0D, 0x0A, 0x1A};
    Bytes file(8);
    file.resize(static_cast<std::size_t>(EncodeTextMode(image.data(), 4, file.data())));
    EXPECT_EQ(file, (Bytes{0x0D, 0x0A, 0x0D, 0x0D, 0x0A, 0x1A}));
}

// A short image replaces only the bytes it reaches, even half a score.
TEST(HallOfFameImage, PartialImageKeepsTheRest)
{
    HallOfFameEntry table[HALL_OF_FAME_ROWS] = {};
    for (auto& row : table) {
        std::strcpy(row.name, "Guest");
        row.score = 0x11223344;
    }
    std::uint8_t image[HALL_OF_FAME_IMAGE_SIZE];
    std::memset(image, 0x55, sizeof image);
    ImageToTable(image, 18, table);  // the name and two bytes of row 0's score
    EXPECT_EQ(0, std::memcmp(table[0].name, image, 16));
    EXPECT_EQ(table[0].score, 0x11225555);
    EXPECT_STREQ(table[1].name, "Guest");
    EXPECT_EQ(table[1].score, 0x11223344);

    ImageToTable(image, 0, table);
    EXPECT_EQ(table[1].score, 0x11223344);
    ImageToTable(image, HALL_OF_FAME_IMAGE_SIZE, table);
    EXPECT_EQ(table[9].score, 0x55555555);
}

}  // namespace
