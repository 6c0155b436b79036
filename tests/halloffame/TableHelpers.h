// Small helpers the Hall of Fame tests share: tables and their images.
#pragma once

#include "halloffame/HallOfFame.h"
#include "halloffame/HallOfFameImage.h"

#include <array>
#include <cstring>
#include <string>

inline void SetRow(int row, const char* name, std::int32_t score)
{
    std::memset(HallOfFame[row].name, 0, HALL_OF_FAME_NAME_SIZE);
    std::memcpy(HallOfFame[row].name, name, ::strnlen(name, HALL_OF_FAME_NAME_SIZE - 1));
    HallOfFame[row].score = score;
}

// A table of the file tests' own, apart from the global one.
using Table = std::array<HallOfFameEntry, HALL_OF_FAME_ROWS>;

inline Table FreshTable()
{
    Table table{};
    MakeFreshHallOfFame(table.data());
    return table;
}

// A fresh table whose row 0 is name with score.
inline Table TableWith(const char* name, std::int32_t score)
{
    Table table = FreshTable();
    std::strcpy(table[0].name, name);
    table[0].score = score;
    return table;
}

inline std::string ImageOf(const Table& table)
{
    std::uint8_t image[HALL_OF_FAME_IMAGE_SIZE];
    TableToImage(table.data(), image);
    return std::string(reinterpret_cast<char*>(image), sizeof image);
}

inline bool SameTable(const Table& a, const Table& b)
{
    return ImageOf(a) == ImageOf(b);
}

// The text-mode bytes the file holds for table.
inline std::string FileBytesOf(const Table& table)
{
    std::uint8_t image[HALL_OF_FAME_IMAGE_SIZE];
    TableToImage(table.data(), image);
    std::uint8_t bytes[HALL_OF_FAME_FILE_MAX];
    const int count = EncodeTextMode(image, HALL_OF_FAME_IMAGE_SIZE, bytes);
    return std::string(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(count));
}

// The global table as the bytes of its image.
inline std::string ImageOfHallOfFame()
{
    Table table;
    std::memcpy(table.data(), HallOfFame, sizeof HallOfFame);
    return ImageOf(table);
}

// The text-mode bytes the file holds for the global table.
inline std::string FileOfHallOfFame()
{
    Table table;
    std::memcpy(table.data(), HallOfFame, sizeof HallOfFame);
    return FileBytesOf(table);
}
