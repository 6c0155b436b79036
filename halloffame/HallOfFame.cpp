// The Hall of Fame table in memory and its pure operations: made fresh, a row
// entered, a second copy's table merged. No file is touched here.
#include "halloffame/HallOfFame.h"

#include "halloffame/RowName.h"

#include <cstring>

HallOfFameEntry HallOfFame[HALL_OF_FAME_ROWS];
HallOfFameMark HallOfFameLastSeen;
HallOfFameWait HallOfFameWaiting;

namespace {

bool SameRow(const HallOfFameEntry& a, const HallOfFameEntry& b)
{
    const int length = RowNameLength(a.name, HALL_OF_FAME_NAME_SIZE);
    return a.score == b.score && length == RowNameLength(b.name, HALL_OF_FAME_NAME_SIZE) &&
           std::memcmp(a.name, b.name, static_cast<std::size_t>(length)) == 0;
}

}  // namespace

void MakeFreshHallOfFame(HallOfFameEntry* table)
{
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) {
        std::memset(table[row].name, 0, sizeof table[row].name);
        std::strcpy(table[row].name, "Guest");
        table[row].score = 0;
    }
}

void ResetHallOfFame()
{
    MakeFreshHallOfFame(HallOfFame);
    // Nothing is known of the file until it is loaded or saved.
    HallOfFameLastSeen.known = 0;
    HallOfFameWaiting = HallOfFameWait{};
}

void EnterHallOfFameRow(HallOfFameEntry* table, const char* name, int size, std::int32_t score)
{
    // Repeated here so that no caller can make it write past the last row.
    if (score <= table[HALL_OF_FAME_ROWS - 1].score) return;
    int place = 0;
    while (table[place].score >= score)  // row 9 at the latest, by the test above
        ++place;
    for (int row = HALL_OF_FAME_ROWS - 1; row > place; --row) {
        CopyRowName(table[row].name, table[row - 1].name, HALL_OF_FAME_NAME_SIZE);
        table[row].score = table[row - 1].score;
    }
    CopyRowName(table[place].name, name, size);
    table[place].score = score;
}

void MergeHallOfFame(const HallOfFameEntry* onDisk, const HallOfFameEntry* lastSeen, HallOfFameEntry* table)
{
    // The rows this copy has entered since are those of its table that the
    // table it last saw lacks, each of those rows matched once.
    bool matched[HALL_OF_FAME_ROWS] = {};
    HallOfFameEntry fresh[HALL_OF_FAME_ROWS];
    int freshCount = 0;
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) {
        int seen = 0;
        while (seen < HALL_OF_FAME_ROWS && (matched[seen] || !SameRow(lastSeen[seen], table[row]))) ++seen;
        if (seen < HALL_OF_FAME_ROWS)
            matched[seen] = true;
        else
            fresh[freshCount++] = table[row];
    }
    // Best first, as they were entered: among equal scores the earlier stands
    // higher, and goes in first again.
    std::memcpy(table, onDisk, sizeof(HallOfFameEntry) * HALL_OF_FAME_ROWS);
    for (int k = 0; k < freshCount; ++k) EnterHallOfFameRow(table, fresh[k].name, HALL_OF_FAME_NAME_SIZE, fresh[k].score);
}
