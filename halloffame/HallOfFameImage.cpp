// The 200-byte image of the Hall of Fame and its text-mode translation.
#include "halloffame/HallOfFameImage.h"

#include <cstring>

void TableToImage(const HallOfFameEntry* table, std::uint8_t* image)
{
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) {
        std::uint8_t* bytes = image + row * HALL_OF_FAME_ROW_SIZE;
        std::memcpy(bytes, table[row].name, HALL_OF_FAME_NAME_SIZE);
        // Spelled out byte by byte so the file is the same on any machine.
        const auto score = static_cast<std::uint32_t>(table[row].score);
        for (int k = 0; k < 4; ++k) bytes[HALL_OF_FAME_NAME_SIZE + k] = static_cast<std::uint8_t>(score >> (8 * k));
    }
}

void ImageToTable(const std::uint8_t* image, int count, HallOfFameEntry* table)
{
    if (count <= 0) return;
    if (count > HALL_OF_FAME_IMAGE_SIZE) count = HALL_OF_FAME_IMAGE_SIZE;
    // Going through the image of the current table keeps every byte the data
    // does not reach, the bytes of a score cut short included.
    std::uint8_t merged[HALL_OF_FAME_IMAGE_SIZE];
    TableToImage(table, merged);
    std::memcpy(merged, image, static_cast<std::size_t>(count));
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) {
        const std::uint8_t* bytes = merged + row * HALL_OF_FAME_ROW_SIZE;
        std::memcpy(table[row].name, bytes, HALL_OF_FAME_NAME_SIZE);
        std::uint32_t score = 0;
        for (int k = 0; k < 4; ++k) score |= static_cast<std::uint32_t>(bytes[HALL_OF_FAME_NAME_SIZE + k]) << (8 * k);
        table[row].score = static_cast<std::int32_t>(score);
    }
}

int EncodeTextMode(const std::uint8_t* image, int size, std::uint8_t* out)
{
    int written = 0;
    for (int i = 0; i < size; ++i) {
        if (image[i] == 0x0A) out[written++] = 0x0D;
        out[written++] = image[i];
    }
    return written;
}

int DecodeTextMode(const std::uint8_t* bytes, int count, std::uint8_t* image, int capacity)
{
    int made = 0;
    int i = 0;
    while (i < count && made < capacity) {
        // The writer puts 0x0D before every 0x0A and nowhere else next to one,
        // so a pair is always its own, and an image's 0x0D 0x0A (written
        // 0x0D 0x0D 0x0A) comes back as the lone 0x0D and then the pair.
        if (bytes[i] == 0x0D && i + 1 < count && bytes[i + 1] == 0x0A) {
            image[made++] = 0x0A;
            i += 2;
        } else {
            image[made++] = bytes[i++];
        }
    }
    return made;
}
