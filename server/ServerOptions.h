// handstack-server's command line.
#pragma once

#include <optional>
#include <string>

namespace server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8470;
    std::string database = "sqlite:handstack-scores.db";
    std::string siteDir;
    int threads = 16;
    int submissionsPerMinute = 30;
    bool help = false;
    bool version = false;
};

// The options of argv; nullopt with error set (one line) for a bad one.
std::optional<ServerOptions> ParseServerOptions(int argc, char** argv, std::string& error);
extern const char* const SERVER_USAGE;

}  // namespace server
