// The Hall of Fame as the bytes of its file: the 200-byte image of the table and
// the text-mode translation between that image and the bytes on disk. Pure code.
#pragma once

#include "halloffame/HallOfFame.h"

#include <cstdint>

constexpr int HALL_OF_FAME_ROW_SIZE = 20;
constexpr int HALL_OF_FAME_IMAGE_SIZE = HALL_OF_FAME_ROWS * HALL_OF_FAME_ROW_SIZE;
// Every image byte takes at most two bytes of the file.
constexpr int HALL_OF_FAME_FILE_MAX = 2 * HALL_OF_FAME_IMAGE_SIZE;

// Each row: its 16 name bytes, then the score, least significant byte first.
void TableToImage(const HallOfFameEntry* table, std::uint8_t* image);
// Overwrites the table with the first count bytes of image (0..200); every byte
// beyond them, even inside a score, keeps the value it had.
void ImageToTable(const std::uint8_t* image, int count, HallOfFameEntry* table);

// Writes size image bytes as text-mode bytes into out (room for 2 * size):
// 0x0A becomes 0x0D 0x0A, every other byte stays. Returns the bytes written.
int EncodeTextMode(const std::uint8_t* image, int size, std::uint8_t* out);
// Reads count text-mode bytes back into at most capacity image bytes: a pair
// 0x0D 0x0A becomes 0x0A, every other byte (a lone 0x0D, 0x1A) stays. Returns
// the image bytes made.
int DecodeTextMode(const std::uint8_t* bytes, int count, std::uint8_t* image, int capacity);
