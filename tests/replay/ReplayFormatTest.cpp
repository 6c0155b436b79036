// The .hsr format: every field survives a round trip, the bytes are fixed by
// the replay alone, and the reader refuses each kind of broken file in one line.
#include "replay/DealCode.h"
#include "replay/Replay.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Header offsets used to break files (see docs/replay-format.md).
constexpr std::size_t FORMAT_AT = 4, RULES_AT = 6, START_LEVEL_AT = 10, FLAGS_AT = 11, NAME_LENGTH_AT = 47;

Replay Sample()
{
    Replay r;
    r.seed = 0xBEEF;
    r.startLevel = 3;
    r.startInterval = 40;
    r.soundOn = false;
    r.previewOn = true;
    r.dealChosen = true;
    r.daily = true;
    r.dailyDate = 20261225;
    // The reader refuses a daily replay whose seed is not the deal of its date, so the seed must
    // be derived from dailyDate.
    r.seed = DailySeed(r.dailyDate);
    r.startedAt = 1798156800;
    r.name = "Tester";
    r.score = 1234;
    r.level = 5;
    r.hands[0] = 1;
    r.hands[2] = 7;
    r.hands[3] = 9;
    r.elapsedSeconds = 300;
    r.ticks = 5000;
    r.ticket = {0, 1, 2, 0xFF};
    // Ticks never decrease, though events may share one, as at 3 and 41. The last lies just inside
    // the 5000 ticks claimed above.
    r.events = {{0, ReplayInput::Drop, 1},
                {3, ReplayInput::Left, 1},
                {3, ReplayInput::Right, 1},
                {18, ReplayInput::Second, 1},
                {40, ReplayInput::Cycle, 1},
                {41, ReplayInput::SoundToggle, 1},
                {41, ReplayInput::PreviewToggle, 1},
                {300, ReplayInput::Second, 3},
                {4999, ReplayInput::Drop, 1}};
    return r;
}

// Reads the low byte first. The top byte is widened before its shift, since shifting it as an int
// could overflow into the sign.
std::uint32_t U32At(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Overwrites four bytes in place, low byte first; the buffer must already reach at + 4.
void PutU32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The checksum made right again after a change, so that the reader looks further.
void Reseal(Bytes& b)
{
    // The last four bytes hold the checksum of everything before them. They are overwritten, not
    // appended, so the file must already have room for them, and any later change needs another
    // Reseal.
    PutU32(b, b.size() - 4, ReplayChecksum(b.data(), b.size() - 4));
}

// Where the event count lies: after the name and the ticket.
std::size_t EventCountAt(const Bytes& b)
{
    // Both lengths are read from the file itself. With Sample's six-letter name the ticket starts
    // at 47 + 1 + 6 = 54; its two length bytes and four bytes of content put the event count at
    // 60.
    const std::size_t ticketAt = NAME_LENGTH_AT + 1 + b[NAME_LENGTH_AT];
    return ticketAt + 2 + (b[ticketAt] | b[ticketAt + 1] << 8);
}

// The file with its events replaced by raw bytes (count events).
Bytes WithEvents(Bytes b, std::uint32_t count, const Bytes& raw)
{
    const std::size_t at = EventCountAt(b);
    // Cuts off the old events together with the old checksum, then makes eight bytes of room for
    // the event count and the byte length of the events.
    b.resize(at);
    b.resize(at + 8);
    // The count is written as given, not worked out from raw, so that a case can claim more or
    // fewer events than it supplies.
    PutU32(b, at, count);
    PutU32(b, at + 4, static_cast<std::uint32_t>(raw.size()));
    b.insert(b.end(), raw.begin(), raw.end());
    // Reseal writes over the last four bytes; without this room it would destroy the end of the
    // events.
    b.resize(b.size() + 4);
    Reseal(b);
    return b;
}

TEST(ReplayFormat, EveryFieldSurvivesARoundTrip)
{
    const Replay sample = Sample();
    const Bytes bytes = WriteReplay(sample);
    Replay read;
    std::string reason;
    ASSERT_TRUE(ReadReplay(bytes.data(), bytes.size(), read, reason)) << reason;
    EXPECT_EQ(read.seed, sample.seed);
    EXPECT_EQ(read.startLevel, 3);
    EXPECT_EQ(read.startInterval, 40);
    EXPECT_FALSE(read.soundOn);
    EXPECT_TRUE(read.previewOn);
    EXPECT_TRUE(read.daily);
    EXPECT_EQ(read.dailyDate, 20261225u);
    EXPECT_EQ(read.startedAt, sample.startedAt);
    EXPECT_EQ(read.name, "Tester");
    EXPECT_EQ(read.score, 1234);
    EXPECT_EQ(read.level, 5);
    EXPECT_EQ(read.hands[2], 7);
    EXPECT_EQ(read.elapsedSeconds, 300u);
    EXPECT_EQ(read.ticks, 5000u);
    EXPECT_EQ(read.ticket, sample.ticket);
    ASSERT_EQ(read.events.size(), sample.events.size());
    for (std::size_t i = 0; i < read.events.size(); ++i) {
        EXPECT_EQ(read.events[i].tick, sample.events[i].tick) << i;
        EXPECT_EQ(read.events[i].input, sample.events[i].input) << i;
        EXPECT_EQ(read.events[i].elapsedStep, sample.events[i].elapsedStep) << i;
    }
    // Also covers what is not compared by name above, such as the other hand counts, as far as the
    // file holds it.
    EXPECT_EQ(WriteReplay(read), bytes) << "the same replay, the same bytes";
    // Most events take one byte: the tick deltas below 31 fit in the first.
    EXPECT_EQ(U32At(bytes, EventCountAt(bytes) + 4), 16u);
}

// breakIt receives its own copy of a good file and returns the broken one, so the cases cannot
// affect each other.
struct BrokenFile {
    const char* what;
    std::function<Bytes(Bytes)> breakIt;
    const char* reason;  // a word of the refusal
};

// Whether a case calls Reseal matters. A fault that is expected under its own reason without it,
// such as the format version or the name length, must be found before the checksum is compared. A
// resealed file has a correct checksum, so the refusal can only come from the changed field.
const BrokenFile BROKEN_FILES[] = {
    {"an empty file", [](Bytes) { return Bytes{}; }, "truncated"},
    {"cut in the header",
     [](Bytes b) {
         // Ends before the name length at 47, so not even the fixed part is complete.
         b.resize(30);
         return b;
     },
     "truncated"},
    {"cut in the events",
     [](Bytes b) {
         // Takes the four checksum bytes and the last two bytes of the events. The reader must
         // notice the missing length before it treats other bytes as a checksum.
         b.resize(b.size() - 6);
         return b;
     },
     "truncated"},
    {"the checksum's last byte missing",
     [](Bytes b) {
         b.pop_back();
         return b;
     },
     "truncated"},
    {"a wrong magic",
     [](Bytes b) {
         b[0] = 'X';
         return b;
     },
     "wrong magic"},
    {"a PNG",
     [](Bytes) {
         return Bytes{0x89, 'P', 'N', 'G', 13, 10, 26, 10};
     },
     "wrong magic"},
    {"a byte changed in the events",
     [](Bytes b) {
         // The last four bytes are the checksum, so this is the last but one byte of the events.
         b[b.size() - 6] ^= 0x40;
         return b;
     },
     "checksum"},
    {"a changed claimed score",
     [](Bytes b) {
         b[26] ^= 1;
         return b;
     },
     "checksum"},
    {"an unknown format version",
     [](Bytes b) {
         b[FORMAT_AT] = 2;
         return b;
     },
     "format version 2"},
    {"an unknown rules version",
     [](Bytes b) {
         b[RULES_AT] = 99;
         Reseal(b);
         return b;
     },
     "rules version 99"},
    {"start level 0",
     [](Bytes b) {
         b[START_LEVEL_AT] = 0;
         Reseal(b);
         return b;
     },
     "start level"},
    {"start level 11",
     [](Bytes b) {
         b[START_LEVEL_AT] = 11;
         Reseal(b);
         return b;
     },
     "start level"},
    {"unknown flags",
     [](Bytes b) {
         b[FLAGS_AT] |= 0x80;
         Reseal(b);
         return b;
     },
     "flags"},
    {"the day's deal with another deal",
     [](Bytes b) {
         // The date stays the same, so its deal no longer equals the one stored; the new checksum
         // lets the reader get as far as comparing them.
         b[8] ^= 1;
         Reseal(b);
         return b;
     },
     "is not deal"},
    {"a name past its cap",
     [](Bytes b) {
         b[NAME_LENGTH_AT] = 16;
         return b;
     },
     "name"},
    {"a ticket past its cap",
     [](Bytes b) {
         // This is the high byte of the ticket's length: 2 there turns a length of 4 into 516.
         b[NAME_LENGTH_AT + 1 + b[NAME_LENGTH_AT] + 1] = 2;
         return b;
     },
     "ticket"},
    {"more than a replay may hold",
     [](Bytes b) {
         b.resize(REPLAY_MAX_BYTES + 1);
         return b;
     },
     "longer"},
    {"bytes after the checksum",
     [](Bytes b) {
         b.push_back(0);
         b.push_back(0);
         b.push_back(0);
         b.push_back(0);
         b.push_back(0);
         return b;
     },
     "after the checksum"},
    {"events past their cap", [](Bytes b) { return WithEvents(b, REPLAY_MAX_EVENTS + 1, {}); }, "at most"},
    {"ticks that go backwards",
     [](Bytes b) {
         // An event may share the tick of the one before it, as in Sample, but not come earlier.
         return WithEvents(b, 2, {0x65, 0x7F, 0x03});
     },
     "backwards"},
    {"an input the game never takes", [](Bytes b) { return WithEvents(b, 1, {0xE0}); }, "never takes"},
    {"an option the game lacks",
     [](Bytes b) {
         return WithEvents(b, 1, {0xC0, 0x02});
     },
     "option"},
    {"an input after the game's end",
     [](Bytes b) {
         return WithEvents(b, 1, {0x1F, 0xA0, 0x9C, 0x01});
     },
     "after the game's last"},
    {"a tick count that never ends",
     [](Bytes b) {
         return WithEvents(b, 1, {0x1F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
     },
     "broken tick"},
    {"fewer events than counted",
     [](Bytes b) {
         // Three events are claimed and the data ends after two.
         return WithEvents(b, 3, {0x60, 0x61});
     },
     "truncated"},
    {"bytes after the last event",
     [](Bytes b) {
         // The opposite case: one event is claimed, and a byte remains when it has been read.
         return WithEvents(b, 1, {0x60, 0x61});
     },
     "after the last event"},
};

class BrokenReplayFile : public ::testing::TestWithParam<BrokenFile> {};

// The reason must contain the row's word, so a file refused for some other fault fails the test. A
// line break would spoil a message meant to fit one line.
TEST_P(BrokenReplayFile, IsRefusedWithItsReasonInOneLine)
{
    const BrokenFile& c = GetParam();
    const Bytes bytes = c.breakIt(WriteReplay(Sample()));
    Replay read;
    std::string reason;
    ASSERT_FALSE(ReadReplay(bytes.data(), bytes.size(), read, reason));
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenReplayFile, ::testing::ValuesIn(BROKEN_FILES),
                         [](const auto& info) { return RowTestName(info.param.what); });

TEST(ReplayFormat, ASealedFileWithTheRightStructureReads)
{
    // The table's fixtures break one thing each: the same helpers with
    // nothing broken make a file the reader takes.
    const Bytes bytes = WithEvents(WriteReplay(Sample()), 2, {0x60, 0x41});
    Replay read;
    std::string reason;
    ASSERT_TRUE(ReadReplay(bytes.data(), bytes.size(), read, reason)) << reason;
    // Sample's nine events are gone; only the two given as raw bytes remain.
    ASSERT_EQ(read.events.size(), 2u);
    EXPECT_EQ(read.events[1].tick, 1u);
    EXPECT_EQ(read.events[1].input, ReplayInput::Cycle);
}

}  // namespace
