// Load, enter, save and reload a Hall of Fame from arbitrary bytes, on the
// memory file system, with the save's file operations failing as planned.
#include "tests/fuzz/HallOfFameRoundTrip.h"

#include "engine/GameState.h"
#include "halloffame/HallOfFame.h"
#include "halloffame/HallOfFameFile.h"
#include "halloffame/HallOfFameImage.h"
#include "halloffame/HighScore.h"
#include "platform/Gdi.h"
#include "platform/files/MemoryFiles.h"

#include <algorithm>
#include <cstring>

namespace {

using memoryfiles::Bytes;
using memoryfiles::Operation;

// Puts the input into the memory file system as the table's file, loads it, optionally enters a
// score, then saves under a planned fault and checks what is left. Tables are compared through
// their file images from ImageOf, and files through OnlyFileIs. Faults are collected in one string
// and later steps are skipped once it is set, so control still reaches Uninstall. The global
// HallOfFame and playerName are overwritten on the way. The header counted here is one plan byte
// and four score bytes.
constexpr int PLAN_HEADER = 5;

Bytes ImageOf(const HallOfFameEntry* table)
{
    Bytes image(HALL_OF_FAME_IMAGE_SIZE);
    TableToImage(table, image.data());
    return image;
}

// The file a save of image must leave: 0x0A as 0x0D 0x0A, nothing else added.
Bytes TextModeFile(const Bytes& image)
{
    Bytes file;
    for (std::uint8_t byte : image) {
        if (byte == 0x0A) file.push_back(0x0D);
        file.push_back(byte);
    }
    return file;
}

void PlanFault(std::uint8_t plan)
{
    static const Operation SAVE_STEPS[] = {
        Operation::OpenWrite, Operation::CreateNew, Operation::Write, Operation::Flush, Operation::Close, Operation::Rename};
    // Independent of the failure chosen below: plan 133 limits writes to 23 and, as 133 % 7 is 0,
    // makes no operation fail.
    if (plan & 0x80) memoryfiles::LimitWrites(1 + plan % 37);
    const int choice = plan % 7;
    if (choice == 0) return;
    // The first to third call of the chosen operation is to fail. Plan 128 picks CreateNew,
    // countdown 2 and a last argument of 122.
    const int countdown = 1 + (plan >> 3) % 3;
    memoryfiles::FailAt(SAVE_STEPS[choice - 1], countdown, (plan >> 2) % 5 * 61);
}

std::string OnlyFileIs(const Bytes& want, const char* what)
{
    auto& files = memoryfiles::Files();
    // Counting the files also catches a temporary file left behind by the save.
    if (files.size() != 1) return std::string(what) + ": " + std::to_string(files.size()) + " files are left, not only the table";
    auto found = files.find(HALL_OF_FAME_FILE);
    if (found == files.end()) return std::string(what) + ": the table's file is gone";
    if (found->second != want)
        return std::string(what) + ": the file holds " + std::to_string(found->second.size()) + " bytes that are not the expected " +
               std::to_string(want.size());
    return {};
}

void DrawPanel(HWND window)
{
    HDC dc = GetDC(window);
    DrawTopTen(dc);
    ReleaseDC(window, dc);
}

}  // namespace

std::string CheckHallOfFameInput(const std::uint8_t* data, std::size_t size, HWND drawWindow)
{
    std::uint8_t plan = 0;
    bool enter = false;
    std::int32_t score = 0;
    if (size >= PLAN_HEADER) {
        plan = data[0];
        enter = true;
        // The bytes are widened to unsigned before shifting, so the top byte cannot overflow a
        // signed int; four bytes of 0xFF give -1.
        score = static_cast<std::int32_t>(static_cast<std::uint32_t>(data[1]) | static_cast<std::uint32_t>(data[2]) << 8 |
                                          static_cast<std::uint32_t>(data[3]) << 16 | static_cast<std::uint32_t>(data[4]) << 24);
        data += PLAN_HEADER;
        size -= PLAN_HEADER;
    }
    memoryfiles::Install();
    memoryfiles::Files()[HALL_OF_FAME_FILE] = Bytes(data, data + size);

    std::string fault;
    // The table is global and would otherwise still hold rows from the previous input.
    ResetHallOfFame();
    if (HallOfFameFileExists() != 1)
        fault = "the file is not found";
    else if (ReadHallOfFameFile(HALL_OF_FAME_FILE, HallOfFame) != 1)
        fault = "the file does not load";
    if (fault.empty() && drawWindow != nullptr) DrawPanel(drawWindow);

    if (fault.empty() && enter) {
        // The score of a game that has just ended, entered into whatever the file held.
        const Bytes before = ImageOf(HallOfFame);
        const std::int32_t tenth = HallOfFame[HALL_OF_FAME_ROWS - 1].score;
        // The score is borrowed to feed InsertHighScore and put back straight after, so the
        // running game's state is not disturbed.
        const std::int32_t gameScore = GameState.score;
        std::strcpy(playerName, "Fuzz");
        GameState.score = score;
        InsertHighScore();
        GameState.score = gameScore;
        const bool entered = std::any_of(std::begin(HallOfFame), std::end(HallOfFame), [&](const HallOfFameEntry& row) {
            // Comparing five bytes includes the terminating null, so a longer name starting with
            // "Fuzz" does not match.
            return row.score == score && std::memcmp(row.name, "Fuzz", 5) == 0;
        });
        if (score > tenth && !entered) fault = "a score above the tenth row was not entered";
        // A tie does not enter: with 100 in the tenth row, 101 must appear and 100 must leave the
        // table unchanged.
        if (score <= tenth && ImageOf(HallOfFame) != before) fault = "a score not above the tenth row changed the table";
        if (fault.empty() && drawWindow != nullptr) DrawPanel(drawWindow);
    }

    const Bytes image = ImageOf(HallOfFame);
    // A copy, because the save may replace the file and a failed one must leave exactly these
    // bytes.
    const Bytes oldFile = memoryfiles::Files()[HALL_OF_FAME_FILE];
    if (fault.empty()) {
        // Planned this late so that the load and the score entry run without faults.
        PlanFault(plan);
        const int saved = WriteHallOfFameFile(HALL_OF_FAME_FILE, HallOfFame);
        // The countdown may be higher than the number of such calls in the save, so the plan alone
        // does not tell whether the save had to fail.
        const bool struck = memoryfiles::FailureHappened();
        // Lifted before the reload and the next input.
        memoryfiles::LimitWrites(0);
        if (struck) {
            if (saved != 0)
                fault = "a save whose file operation failed reports success";
            else
                fault = OnlyFileIs(oldFile, "after a failed save");
        } else if (saved != 1) {
            fault = "a save with no fault failed";
        } else {
            fault = OnlyFileIs(TextModeFile(image), "after a save");
        }
        if (fault.empty() && ImageOf(HallOfFame) != image) fault = "the save changed the table in memory";
        // Whatever happened, the file on disk now loads back into what it held.
        if (fault.empty() && !struck) {
            HallOfFameEntry reloaded[HALL_OF_FAME_ROWS];
            // The filler makes a row that the load leaves unwritten show up as a difference.
            std::memset(reloaded, 0xEE, sizeof reloaded);
            if (ReadHallOfFameFile(HALL_OF_FAME_FILE, reloaded) != 1)
                fault = "the saved file does not load";
            else if (ImageOf(reloaded) != image)
                fault = "the table did not survive a save and a load";
        }
    }
    memoryfiles::Uninstall();
    return fault;
}
