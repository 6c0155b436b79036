// The .hsr format (docs/replay-format.md): a fixed header, the name, the deal
// ticket, the events in a delta coding of one byte for most, a CRC-32.
#include "replay/DealCode.h"
#include "replay/Replay.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::uint8_t MAGIC[4] = {'H', 'S', 'R', 0x1A};
constexpr std::size_t FIXED_HEADER = 47;  // magic to ticks
constexpr std::size_t SMALLEST_FILE = FIXED_HEADER + 1 + 2 + 4 + 4 + 4;

constexpr std::uint8_t FLAG_SOUND = 1, FLAG_PREVIEW = 2, FLAG_CHOSEN = 4, FLAG_DAILY = 8;
constexpr std::uint8_t KNOWN_FLAGS = FLAG_SOUND | FLAG_PREVIEW | FLAG_CHOSEN | FLAG_DAILY;

// An event's first byte: its kind in the top 3 bits, the ticks since the
// previous event in the low 5 (31: a signed varint follows with the whole delta).
constexpr int KIND_SHIFT = 5;
constexpr std::uint8_t DELTA_MASK = 31;
constexpr std::uint8_t WIRE_SECOND = 4;       // one second more
constexpr std::uint8_t WIRE_SECOND_STEP = 5;  // a varint follows: the seconds added
constexpr std::uint8_t WIRE_TOGGLE = 6;       // a byte follows: 0 Sound, 1 Card Preview
// The plain kinds are the inputs' own numbers, up to a second.
static_assert(WIRE_SECOND == static_cast<std::uint8_t>(ReplayInput::Second));

std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// CRC-32 as zlib and PNG compute it.
std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t size)
{
    static const std::array<std::uint32_t, 256> TABLE = MakeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = TABLE[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

class Writer {
public:
    void U8(std::uint8_t v) { bytes.push_back(v); }
    void U16(std::uint16_t v)
    {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v)
    {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void U64(std::uint64_t v)
    {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
    void Varint(std::uint64_t v)
    {
        while (v >= 0x80) {
            U8(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<std::uint8_t>(v));
    }
    void PutU32At(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::vector<std::uint8_t> bytes;
};

class Reader {
public:
    Reader(const std::uint8_t* bytes, std::size_t size) : bytes(bytes), size(size) {}
    bool Has(std::size_t n) const { return size - at >= n; }
    std::uint8_t U8() { return bytes[at++]; }
    std::uint16_t U16()
    {
        const std::uint16_t low = U8();
        return static_cast<std::uint16_t>(low | (U8() << 8));
    }
    std::uint32_t U32()
    {
        const std::uint32_t low = U16();
        return low | (static_cast<std::uint32_t>(U16()) << 16);
    }
    std::uint64_t U64()
    {
        const std::uint64_t low = U32();
        return low | (static_cast<std::uint64_t>(U32()) << 32);
    }
    // At most 5 bytes, a value below 2^32; false otherwise or at the end.
    bool Varint(std::uint32_t& value)
    {
        std::uint64_t v = 0;
        for (int i = 0; i < 5; ++i) {
            if (!Has(1)) return false;
            const std::uint8_t b = U8();
            v |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) {
                if (v > 0xFFFFFFFFu) return false;
                value = static_cast<std::uint32_t>(v);
                return true;
            }
        }
        return false;
    }
    std::size_t At() const { return at; }
    void Skip(std::size_t n) { at += n; }

private:
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t at = 0;
};

std::uint32_t ZigZag(std::int64_t v)
{
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

std::int64_t UnZigZag(std::uint32_t v)
{
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

void WriteEvents(Writer& out, const std::vector<ReplayEvent>& events)
{
    std::uint32_t tick = 0;
    for (const ReplayEvent& event : events) {
        std::uint8_t kind = static_cast<std::uint8_t>(event.input);
        if (event.input == ReplayInput::Second && event.elapsedStep != 1) kind = WIRE_SECOND_STEP;
        if (event.input == ReplayInput::SoundToggle || event.input == ReplayInput::PreviewToggle) kind = WIRE_TOGGLE;
        const std::int64_t delta = static_cast<std::int64_t>(event.tick) - tick;
        tick = event.tick;
        if (delta >= 0 && delta < DELTA_MASK) {
            out.U8(static_cast<std::uint8_t>(kind << KIND_SHIFT | delta));
        } else {
            out.U8(static_cast<std::uint8_t>(kind << KIND_SHIFT | DELTA_MASK));
            out.Varint(ZigZag(delta));
        }
        if (kind == WIRE_SECOND_STEP) out.Varint(event.elapsedStep);
        if (kind == WIRE_TOGGLE) out.U8(event.input == ReplayInput::SoundToggle ? 0 : 1);
    }
}

bool Refuse(std::string& reason, std::string why)
{
    reason = std::move(why);
    return false;
}

bool ReadEvents(Reader& in, std::uint32_t count, const Replay& replay, std::vector<ReplayEvent>& events, std::string& reason)
{
    events.clear();
    events.reserve(count);
    std::uint32_t tick = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string where = "event " + std::to_string(i + 1);
        if (!in.Has(1)) return Refuse(reason, "truncated: the events end after " + std::to_string(i) + " of " + std::to_string(count));
        const std::uint8_t first = in.U8();
        const std::uint8_t kind = first >> KIND_SHIFT;
        std::int64_t delta = first & DELTA_MASK;
        if (delta == DELTA_MASK) {
            std::uint32_t coded;
            if (!in.Varint(coded)) return Refuse(reason, where + ": a broken tick count");
            delta = UnZigZag(coded);
        }
        if (delta < 0) return Refuse(reason, where + ": its tick goes backwards");
        const std::int64_t next = static_cast<std::int64_t>(tick) + delta;
        if (next > replay.ticks)
            return Refuse(reason,
                          where + ": its tick " + std::to_string(next) + " is after the game's last, " + std::to_string(replay.ticks));
        tick = static_cast<std::uint32_t>(next);
        ReplayEvent event{tick, ReplayInput::Left, 1};
        if (kind <= static_cast<std::uint8_t>(ReplayInput::Second)) {
            event.input = static_cast<ReplayInput>(kind);
        } else if (kind == WIRE_SECOND_STEP) {
            event.input = ReplayInput::Second;
            if (!in.Varint(event.elapsedStep)) return Refuse(reason, where + ": a broken clock step");
        } else if (kind == WIRE_TOGGLE) {
            if (!in.Has(1)) return Refuse(reason, where + ": truncated");
            const std::uint8_t option = in.U8();
            if (option > 1) return Refuse(reason, where + ": an option the game does not have (" + std::to_string(option) + ")");
            event.input = option == 0 ? ReplayInput::SoundToggle : ReplayInput::PreviewToggle;
        } else {
            return Refuse(reason, where + ": an input the game never takes (" + std::to_string(kind) + ")");
        }
        events.push_back(event);
    }
    return true;
}

}  // namespace

std::uint32_t ReplayChecksum(const std::uint8_t* bytes, std::size_t size)
{
    return Crc32(bytes, size);
}

int ReplayHandCount(const Replay& replay)
{
    int total = 0;
    for (const std::uint16_t n : replay.hands) total += n;
    return total;
}

std::vector<std::uint8_t> WriteReplay(const Replay& replay)
{
    Writer out;
    for (const std::uint8_t b : MAGIC) out.U8(b);
    out.U16(REPLAY_FORMAT_VERSION);
    out.U16(replay.rulesVersion);
    out.U16(replay.seed);
    out.U8(replay.startLevel);
    out.U8(static_cast<std::uint8_t>((replay.soundOn ? FLAG_SOUND : 0) | (replay.previewOn ? FLAG_PREVIEW : 0) |
                                     (replay.dealChosen ? FLAG_CHOSEN : 0) | (replay.daily ? FLAG_DAILY : 0)));
    out.U16(replay.startInterval);
    out.U32(replay.dailyDate);
    out.U64(static_cast<std::uint64_t>(replay.startedAt));
    out.U32(static_cast<std::uint32_t>(replay.score));
    out.U8(replay.level);
    for (const std::uint16_t n : replay.hands) out.U16(n);
    out.U32(replay.elapsedSeconds);
    out.U32(replay.ticks);
    const std::size_t nameLength = std::min(replay.name.size(), REPLAY_MAX_NAME);
    out.U8(static_cast<std::uint8_t>(nameLength));
    for (std::size_t i = 0; i < nameLength; ++i) out.U8(static_cast<std::uint8_t>(replay.name[i]));
    const std::size_t ticketLength = std::min(replay.ticket.size(), REPLAY_MAX_TICKET);
    out.U16(static_cast<std::uint16_t>(ticketLength));
    for (std::size_t i = 0; i < ticketLength; ++i) out.U8(replay.ticket[i]);
    out.U32(static_cast<std::uint32_t>(replay.events.size()));
    const std::size_t lengthAt = out.bytes.size();
    out.U32(0);
    WriteEvents(out, replay.events);
    out.PutU32At(lengthAt, static_cast<std::uint32_t>(out.bytes.size() - lengthAt - 4));
    out.U32(Crc32(out.bytes.data(), out.bytes.size()));
    return std::move(out.bytes);
}

bool ReadReplay(const std::uint8_t* bytes, std::size_t size, Replay& replay, std::string& reason)
{
    replay = Replay{};
    if (size > REPLAY_MAX_BYTES)
        return Refuse(reason,
                      "longer than a replay may be (" + std::to_string(size) + " bytes, at most " + std::to_string(REPLAY_MAX_BYTES) + ")");
    if (size < 4 || bytes[0] != MAGIC[0] || bytes[1] != MAGIC[1] || bytes[2] != MAGIC[2] || bytes[3] != MAGIC[3]) {
        if (size < 4) return Refuse(reason, "truncated: " + std::to_string(size) + " bytes, too short to be a replay");
        return Refuse(reason, "not a Handstack replay (wrong magic)");
    }
    Reader in(bytes, size);
    in.Skip(4);
    if (!in.Has(2)) return Refuse(reason, "truncated: the file ends in its header");
    const std::uint16_t format = in.U16();
    if (format != REPLAY_FORMAT_VERSION)
        return Refuse(reason,
                      "format version " + std::to_string(format) + " is unknown (this program reads version " +
                          std::to_string(REPLAY_FORMAT_VERSION) + ")");
    if (size < SMALLEST_FILE) return Refuse(reason, "truncated: the file ends in its header");

    // The structure first, to find the end and check the sum over all of it.
    replay.rulesVersion = in.U16();
    replay.seed = in.U16();
    replay.startLevel = in.U8();
    const std::uint8_t flags = in.U8();
    replay.startInterval = in.U16();
    replay.dailyDate = in.U32();
    replay.startedAt = static_cast<std::int64_t>(in.U64());
    replay.score = static_cast<std::int32_t>(in.U32());
    replay.level = in.U8();
    for (std::uint16_t& n : replay.hands) n = in.U16();
    replay.elapsedSeconds = in.U32();
    replay.ticks = in.U32();
    const std::uint8_t nameLength = in.U8();
    if (nameLength > REPLAY_MAX_NAME)
        return Refuse(reason, "a name of " + std::to_string(nameLength) + " bytes (at most " + std::to_string(REPLAY_MAX_NAME) + ")");
    if (!in.Has(nameLength + 2u)) return Refuse(reason, "truncated: the file ends in the player's name");
    const std::size_t nameAt = in.At();
    in.Skip(nameLength);
    const std::uint16_t ticketLength = in.U16();
    if (ticketLength > REPLAY_MAX_TICKET)
        return Refuse(reason,
                      "a deal ticket of " + std::to_string(ticketLength) + " bytes (at most " + std::to_string(REPLAY_MAX_TICKET) + ")");
    if (!in.Has(ticketLength + 8u)) return Refuse(reason, "truncated: the file ends in the deal ticket");
    const std::size_t ticketAt = in.At();
    in.Skip(ticketLength);
    const std::uint32_t eventCount = in.U32();
    const std::uint32_t eventBytes = in.U32();
    if (eventCount > REPLAY_MAX_EVENTS)
        return Refuse(reason, std::to_string(eventCount) + " events (at most " + std::to_string(REPLAY_MAX_EVENTS) + ")");
    if (!in.Has(4) || eventBytes > size - in.At() - 4) return Refuse(reason, "truncated: the file ends in its events");
    const std::size_t eventsAt = in.At();
    in.Skip(eventBytes);
    const std::size_t sumAt = in.At();
    if (size - sumAt > 4) return Refuse(reason, std::to_string(size - sumAt - 4) + " bytes after the checksum");
    const std::uint32_t sum = in.U32();
    if (sum != Crc32(bytes, sumAt)) return Refuse(reason, "the checksum does not match: the file is damaged");

    if (replay.rulesVersion != REPLAY_RULES_VERSION)
        return Refuse(reason,
                      "rules version " + std::to_string(replay.rulesVersion) + " is unknown (this program plays version " +
                          std::to_string(REPLAY_RULES_VERSION) + ")");
    if ((flags & ~KNOWN_FLAGS) != 0) return Refuse(reason, "unknown flags in the header");
    replay.soundOn = (flags & FLAG_SOUND) != 0;
    replay.previewOn = (flags & FLAG_PREVIEW) != 0;
    replay.dealChosen = (flags & FLAG_CHOSEN) != 0;
    replay.daily = (flags & FLAG_DAILY) != 0;
    if (replay.startLevel < 1 || replay.startLevel > 10)
        return Refuse(reason, "a start level of " + std::to_string(replay.startLevel) + " (levels are 1 to 10)");
    if (replay.level < replay.startLevel || replay.level > 10)
        return Refuse(reason,
                      "a final level of " + std::to_string(replay.level) + " after a start at " + std::to_string(replay.startLevel));
    if (replay.ticks > REPLAY_MAX_TICKS)
        return Refuse(reason, "a game of " + std::to_string(replay.ticks) + " ticks (at most " + std::to_string(REPLAY_MAX_TICKS) + ")");
    if (replay.daily) {
        if (!replay.dealChosen || !IsUtcDate(replay.dailyDate))
            return Refuse(reason, "the day's deal of " + std::to_string(replay.dailyDate) + ", which is no date");
        if (DailySeed(replay.dailyDate) != replay.seed)
            return Refuse(reason, "the day's deal of " + std::to_string(replay.dailyDate) + " is not deal " + DealCodeOf(replay.seed));
    } else if (replay.dailyDate != 0) {
        return Refuse(reason, "a date for a deal that is not the day's");
    }
    replay.name.assign(reinterpret_cast<const char*>(bytes + nameAt), nameLength);
    if (replay.name.find('\0') != std::string::npos) return Refuse(reason, "a zero byte in the player's name");
    replay.ticket.assign(bytes + ticketAt, bytes + ticketAt + ticketLength);

    Reader events(bytes + eventsAt, eventBytes);
    if (!ReadEvents(events, eventCount, replay, replay.events, reason)) return false;
    if (events.At() != eventBytes) return Refuse(reason, std::to_string(eventBytes - events.At()) + " bytes after the last event");
    return true;
}
