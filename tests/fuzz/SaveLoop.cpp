// A helper for the kill-safety test: saves the Hall of Fame again and again
// through the program's own SaveHallOfFame, in the current directory, taking
// turns between two tables, until it is killed.
//   hof_save_loop tables DIR   writes DIR/old.scr and DIR/new.scr, the files of the two tables
//   hof_save_loop loop         saves new, old, new, ... for ever; prints "saving" after the first
//   hof_save_loop loop shared  the same beside a second copy: each save takes the file's lock
//                              and replaces it whole, but does not merge the other's table
//                              into its own, so that the file is always one of the two
//   hof_save_loop once         saves the new table once
#include "halloffame/HallOfFame.h"
#include "halloffame/HallOfFameFile.h"
#include "platform/backends/headless/Headless.h"
#include "platform/files/PosixFiles.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Two tables whose files differ in length (each score 10 adds a byte), so
// that a file cut short or mixed from both is never taken for either.
void MakeTable(HallOfFameEntry* table, bool isNew)
{
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) {
        std::memset(table[row].name, 0, HALL_OF_FAME_NAME_SIZE);
        std::snprintf(table[row].name, HALL_OF_FAME_NAME_SIZE, "%s%d", isNew ? "Newer" : "Old", row);
        table[row].score = isNew ? 10 * (HALL_OF_FAME_ROWS - row) + (row % 3 == 0 ? 0 : 1) : 1000 - row;
    }
    if (isNew) table[HALL_OF_FAME_ROWS - 1].score = 10;
}

}  // namespace

int main(int argc, char** argv)
{
    UseFiles(PosixFiles());
    HallOfFameEntry tables[2][HALL_OF_FAME_ROWS];
    MakeTable(tables[0], false);
    MakeTable(tables[1], true);
    if (argc == 3 && std::strcmp(argv[1], "tables") == 0) {
        const std::string dir = argv[2];
        return WriteHallOfFameFile((dir + "/old.scr").c_str(), tables[0]) == 1 &&
                       WriteHallOfFameFile((dir + "/new.scr").c_str(), tables[1]) == 1
                   ? 0
                   : 1;
    }
    const bool once = argc == 2 && std::strcmp(argv[1], "once") == 0;
    const bool loop = argc >= 2 && std::strcmp(argv[1], "loop") == 0;
    const bool shared = loop && argc == 3 && std::strcmp(argv[2], "shared") == 0;
    if (!once && !(loop && (argc == 2 || shared))) {
        std::fprintf(stderr, "usage: %s tables DIR | loop [shared] | once\n", argv[0]);
        return 2;
    }
    // A failed save would show its message box; the headless backend has no
    // one to answer it and ends the program, which the test sees.
    headless::Install();
    if (once) {
        std::memcpy(HallOfFame, tables[1], sizeof HallOfFame);
        return SaveHallOfFame(nullptr) == 1 ? 0 : 1;
    }
    for (long save = 0;; ++save) {
        std::memcpy(HallOfFame, tables[(save + 1) % 2], sizeof HallOfFame);
        if (shared ? WriteHallOfFameFile(HALL_OF_FAME_FILE, HallOfFame) != 1 : SaveHallOfFame(nullptr) != 1) return 1;
        if (save == 0) {
            std::printf("saving\n");
            std::fflush(stdout);
        }
    }
}
