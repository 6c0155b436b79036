// The name field of a Hall of Fame row: a name is read no further than its 16
// bytes, whatever a file put there, and holds at most 15 characters.
#pragma once

#include "halloffame/HallOfFame.h"

#include <cstring>

constexpr int HALL_OF_FAME_NAME_CHARS = HALL_OF_FAME_NAME_SIZE - 1;

// The characters before the name's zero, at most 15 and at most size.
inline int RowNameLength(const char* name, int size)
{
    const int limit = size < HALL_OF_FAME_NAME_CHARS ? size : HALL_OF_FAME_NAME_CHARS;
    return static_cast<int>(::strnlen(name, static_cast<std::size_t>(limit)));
}

// Copies source (size bytes at most) into a row's name field as a zero-
// terminated string; the field's bytes after the zero keep what they held.
inline void CopyRowName(char* field, const char* source, int size)
{
    const int length = RowNameLength(source, size);
    std::memmove(field, source, static_cast<std::size_t>(length));
    field[length] = '\0';
}
