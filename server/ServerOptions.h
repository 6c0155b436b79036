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
    // cpp-httplib gives a kept-alive connection a thread of its own: more
    // threads than clients that send at once, or the rest wait.
    int threads = 64;
    int databaseConnections = 8;
    int submissionsPerMinute = 30;
    bool help = false;
    bool version = false;
};

// The options of argv; nullopt with error set (one line) for a bad one.
std::optional<ServerOptions> ParseServerOptions(int argc, char** argv, std::string& error);
extern const char* const SERVER_USAGE;

}  // namespace server
