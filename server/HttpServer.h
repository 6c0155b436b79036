// The API and the page's folder on an HTTP/1.1 listener (cpp-httplib): its
// threads, caps and timeouts; each request handed to ScoreApi.
#pragma once

#include "server/ScoreApi.h"

#include <atomic>
#include <memory>
#include <string>

namespace server {

struct ListenOptions {
    std::string host = "127.0.0.1";
    int port = 8470;      // 0: any free port (Port() tells which)
    std::string siteDir;  // served at /, empty for none
    int threads = 64;     // each serves one connection at a time
    std::size_t maxBodyBytes = 64 * 1024;
    // How long an idle kept-alive connection stays open; a stop waits as long.
    int keepAliveSeconds = 5;
};

class HttpServer {
public:
    HttpServer(ScoreApi& api, ListenOptions options);
    ~HttpServer();
    // Binds the address; false (with reason set) when it cannot.
    bool Bind(std::string& reason);
    int Port() const { return port_; }
    // Serves until Stop() (from another thread or a signal's watcher; a
    // Stop() that comes first waits for the serving to begin, then ends it).
    void Serve();
    void Stop();

private:
    ScoreApi& api_;
    ListenOptions options_;
    class Listener;
    std::unique_ptr<Listener> http_;
    int port_ = 0;
    std::atomic<bool> serving_{false}, stopRequested_{false};
};

}  // namespace server
