// libFuzzer target: arbitrary bytes as a replay file; the reader refuses them
// in one line or reads a replay that round-trips, and a short one verifies.
#include "tests/fuzz/ReplayRoundTrip.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = CheckReplayInput(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "FAULT: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
