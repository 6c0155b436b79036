// The API and the page's folder on an HTTP/1.1 listener (cpp-httplib): its
// threads, caps and timeouts; each request handed to ScoreApi.
#pragma once

#include "server/ScoreApi.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace server {

struct ListenOptions {
    std::string host = "127.0.0.1";
    int port = 8470;      // 0: any free port (Port() tells which)
    std::string siteDir;  // served at /, empty for none
    int threads = 16;
    std::size_t maxBodyBytes = 64 * 1024;
};

class HttpServer {
public:
    HttpServer(ScoreApi& api, ListenOptions options);
    ~HttpServer();
    // Binds the address; false (with reason set) when it cannot.
    bool Bind(std::string& reason);
    int Port() const { return port_; }
    // Serves until Stop() (from another thread or a signal's watcher).
    void Serve();
    void Stop();

private:
    ScoreApi& api_;
    ListenOptions options_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
};

}  // namespace server
