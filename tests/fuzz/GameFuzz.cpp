// libFuzzer target: the whole program in the headless backend, its input read
// as a sequence of events, the game's rules checked after every one.
#include "tests/fuzz/GameEvents.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = PlayGameEvents(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "GAME FAULT: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
