// Small helpers the Hall of Fame tests share: tables and their images.
#pragma once

#include "halloffame/HallOfFame.h"
#include "halloffame/HallOfFameImage.h"

#include <cstring>
#include <string>

// The global table as the bytes of its image.
inline std::string ImageOfHallOfFame()
{
    std::uint8_t image[HALL_OF_FAME_IMAGE_SIZE];
    TableToImage(HallOfFame, image);
    return std::string(reinterpret_cast<char*>(image), sizeof image);
}

// The text-mode bytes the file holds for the global table.
inline std::string FileOfHallOfFame()
{
    std::uint8_t image[HALL_OF_FAME_IMAGE_SIZE];
    TableToImage(HallOfFame, image);
    std::uint8_t bytes[HALL_OF_FAME_FILE_MAX];
    const int count = EncodeTextMode(image, HALL_OF_FAME_IMAGE_SIZE, bytes);
    return std::string(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(count));
}

inline void SetRow(int row, const char* name, std::int32_t score)
{
    std::memset(HallOfFame[row].name, 0, HALL_OF_FAME_NAME_SIZE);
    std::memcpy(HallOfFame[row].name, name, ::strnlen(name, HALL_OF_FAME_NAME_SIZE - 1));
    HallOfFame[row].score = score;
}
