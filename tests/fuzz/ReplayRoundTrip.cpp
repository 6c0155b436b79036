// The replay reader's round trip and the verification of what it reads.
#include "tests/fuzz/ReplayRoundTrip.h"

#include "engine/GameState.h"
#include "replay/Replay.h"
#include "replay/Verify.h"

#include <cstring>

namespace {

// Longer games verify too, only more slowly than a fuzzer likes (the kept
// long game is verified by the soak and the benchmark).
constexpr std::uint32_t VERIFIED_TICKS = 5000;

// Equal event counts are settled first, since the loop indexes b.events by a's size. A field added
// to Replay has to be added here too, or its loss in the round trip goes unseen by this
// comparison.
bool SameReplay(const Replay& a, const Replay& b)
{
    if (a.events.size() != b.events.size()) return false;
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        const ReplayEvent& x = a.events[i];
        const ReplayEvent& y = b.events[i];
        if (x.tick != y.tick || x.input != y.input || x.elapsedStep != y.elapsedStep) return false;
    }
    return a.rulesVersion == b.rulesVersion && a.seed == b.seed && a.startLevel == b.startLevel && a.startInterval == b.startInterval &&
           a.soundOn == b.soundOn && a.previewOn == b.previewOn && a.dealChosen == b.dealChosen && a.daily == b.daily &&
           a.dailyDate == b.dailyDate && a.startedAt == b.startedAt && a.name == b.name && a.score == b.score && a.level == b.level &&
           std::memcmp(a.hands, b.hands, sizeof a.hands) == 0 && a.elapsedSeconds == b.elapsedSeconds && a.ticks == b.ticks &&
           a.ticket == b.ticket;
}

}  // namespace

namespace {

// Empty means the bytes passed. A refusal passes as well, provided its reason is a single
// non-empty line; the deeper checks run only on bytes the reader accepts.
std::string CheckReplayBytes(const std::uint8_t* data, std::size_t size)
{
    Replay replay;
    std::string reason;
    if (!ReadReplay(data, size, replay, reason)) {
        if (reason.empty() || reason.find('\n') != std::string::npos) return "a refusal without its one line: \"" + reason + "\"";
        return "";
    }
    const std::vector<std::uint8_t> written = WriteReplay(replay);
    Replay again;
    if (!ReadReplay(written.data(), written.size(), again, reason)) return "a replay read does not read back once written: " + reason;
    if (!SameReplay(replay, again)) return "a replay read is not the same once written and read back";
    // Comparing bytes also catches a difference in written data that SameReplay does not compare.
    if (WriteReplay(again) != written) return "the same replay written twice gives other bytes";
    // The round trip has been checked by now, so a long game skips only the verification: 5000
    // ticks are still verified, 5001 are not.
    if (replay.ticks > VERIFIED_TICKS) return "";

    const GameStateRecord before = GameState;
    const ReplayVerdict verdict = VerifyReplay(replay);
    if (verdict.outcome == ReplayVerdict::Unreadable) return "a replay read cannot be verified: " + verdict.reason;
    // A mismatch is no fault in itself, as fuzzed bytes may claim a result the game does not give;
    // it only has to say why.
    if (verdict.outcome == ReplayVerdict::Mismatch && verdict.reason.empty()) return "a mismatch without a reason";
    if (std::memcmp(&before, &GameState, sizeof before) != 0) return "the verification changed the game state";
    return "";
}

}  // namespace

std::string CheckReplayInput(const std::uint8_t* data, std::size_t size)
{
    std::string fault = CheckReplayBytes(data, size);
    // A fault in the raw bytes is returned first, without the prefix added below. The size check
    // also keeps size - 4 from wrapping round.
    if (!fault.empty() || size < 8) return fault;
    // Again with the checksum made right, so that the reader's later checks
    // and the verification see the changed bytes too.
    std::vector<std::uint8_t> sealed(data, data + size);
    // The sum covers all but the last four bytes, which then take it lowest byte first: 0x11223344
    // is stored as 44 33 22 11.
    const std::uint32_t sum = ReplayChecksum(sealed.data(), size - 4);
    for (int i = 0; i < 4; ++i) sealed[size - 4 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
    fault = CheckReplayBytes(sealed.data(), size);
    return fault.empty() ? "" : "(checksum made right) " + fault;
}
