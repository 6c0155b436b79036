// libFuzzer target: arbitrary bytes as a request to the server's API (its
// routes, its query and body checks, the replay reader behind them) on a
// SQLite store in a temporary folder; every answer must be sound.
#include "server/ScoreApi.h"
#include "tests/fuzz/ServerRequests.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

std::string folder;
std::unique_ptr<server::ScoreStore> store;
std::unique_ptr<server::ScoreApi> api;

void RemoveFolder()
{
    api.reset();
    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "handstack-server-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    store = std::make_unique<server::ScoreStore>("sqlite:" + folder + "/scores.db", 1);
    server::ApiOptions options;
    options.submissionsPerMinute = 0;
    api = std::make_unique<server::ScoreApi>(*store, options);
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = CheckServerResponse(api->Handle(RequestFromBytes(data, size)));
    if (!fault.empty()) {
        std::fprintf(stderr, "FAULT: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
