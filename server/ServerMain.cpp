// handstack-server's entry: reads the options, opens the store, serves until
// SIGTERM or SIGINT.
#include "server/HttpServer.h"
#include "server/ScoreApi.h"
#include "server/ScoreStore.h"
#include "server/ServerOptions.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <pthread.h>
#include <thread>

// Starts the server and keeps it running until a stop signal or a failed listener. The store is
// opened first, the API is built on it and the HTTP server on the API, so they are torn down in
// the reverse order. Serve holds the main thread, while a watcher thread waits for the signal and
// calls Stop. Bad options exit with 2, failures while starting or serving with 1, and an orderly
// stop with 0.
int main(int argc, char** argv)
{
    std::string error;
    auto options = server::ParseServerOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "handstack-server: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(server::SERVER_USAGE, stdout);
        return 0;
    }
    if (options->version) {
        std::puts("handstack-server 1.0");
        return 0;
    }
    if (!options->siteDir.empty() && !std::filesystem::is_directory(options->siteDir)) {
        std::fprintf(stderr, "handstack-server: --site: %s is not a folder\n", options->siteDir.c_str());
        return 2;
    }
    // The signals go to the watcher thread alone, not to the request threads.
    sigset_t stopSignals;
    // New threads inherit the signal mask, so the block must be in place before the store or the
    // HTTP server can start any. sigwait also needs these signals blocked; otherwise their default
    // action would end the process.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of killing
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        server::ScoreStore store(options->database, options->databaseConnections);
        server::ApiOptions apiOptions;
        apiOptions.submissionsPerMinute = options->submissionsPerMinute;
        server::ScoreApi api(store, apiOptions);
        server::ListenOptions listen;
        listen.host = options->host;
        listen.port = options->port;
        listen.siteDir = options->siteDir;
        listen.threads = options->threads;
        server::HttpServer http(api, listen);
        if (!http.Bind(error)) {
            std::fprintf(stderr, "handstack-server: %s\n", error.c_str());
            return 1;
        }
        std::printf("handstack-server: listening on http://%s:%d\n", options->host.c_str(), http.Port());
        // Output to a pipe or file is buffered, so a reader waiting for the port, above all with
        // port 0, would not see it otherwise.
        std::fflush(stdout);
        std::thread watcher([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            http.Stop();
        });
        http.Serve();
        // Served to the end without a signal (the listener failed): wake the watcher.
        pthread_kill(watcher.native_handle(), SIGTERM);
        // A thread still joinable when destroyed would terminate the program. If the watcher has
        // already returned, its handle stays valid until this join.
        watcher.join();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "handstack-server: %s\n", failure.what());
        return 1;
    }
    return 0;
}
