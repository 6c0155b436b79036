// cpp-httplib feeding ScoreApi: the library parses HTTP, we turn its request
// into ours and ours back into its response.
#include "server/HttpServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <unistd.h>
#include <thread>

namespace server {

// The library's server, and the one thing it does not do: close a socket
// that was bound but never served (it closes only a running one).
class HttpServer::Listener : public httplib::Server {
public:
    ~Listener() override
    {
        socket_t socket = svr_sock_.exchange(INVALID_SOCKET);
        if (socket != INVALID_SOCKET) ::close(socket);
    }
};

HttpServer::HttpServer(ScoreApi& api, ListenOptions options) : api_(api), options_(std::move(options)), http_(std::make_unique<Listener>())
{
    int threads = options_.threads < 1 ? 1 : options_.threads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // A body over the cap is refused before it is read whole (413).
    http_->set_payload_max_length(options_.maxBodyBytes);
    http_->set_keep_alive_max_count(1000);
    http_->set_keep_alive_timeout(options_.keepAliveSeconds);
    http_->set_read_timeout(10);
    http_->set_write_timeout(10);
    http_->set_tcp_nodelay(true);

    auto handle = [this](const httplib::Request& in, httplib::Response& out) {
        HttpRequest request;
        request.method = in.method;
        request.path = in.path;
        for (const auto& [key, value] : in.params) request.query.emplace(key, value);
        request.contentType = in.get_header_value("Content-Type");
        request.body = in.body;
        request.clientAddress = in.remote_addr;
        HttpResponse response = api_.Handle(request);
        out.status = response.status;
        for (const auto& [name, value] : response.headers) out.set_header(name, value);
        out.set_header("Cache-Control", "no-store");
        out.set_content(std::move(response.body), response.contentType);
    };
    http_->Get("/api/.*", handle);
    http_->Get("/healthz", handle);
    http_->Post(".*", handle);
    http_->Put(".*", handle);
    http_->Delete(".*", handle);
    http_->Patch(".*", handle);
    // What the library refuses itself (a body too large, an unknown path)
    // also answers JSON.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& out) {
        if (!out.body.empty()) return;
        std::string reason = out.status == 413   ? "a replay is at most 64 KB"
                             : out.status == 404 ? "no such address"
                                                 : "the request was refused";
        out.set_content(nlohmann::json{{"error", reason}}.dump(), "application/json");
    });
    if (!options_.siteDir.empty()) {
        http_->set_mount_point("/", options_.siteDir);
        http_->set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
        http_->set_file_extension_and_mimetype_mapping("hsr", "application/octet-stream");
    }
}

HttpServer::~HttpServer() = default;

bool HttpServer::Bind(std::string& reason)
{
    if (!options_.siteDir.empty() && !http_->is_valid()) {
        reason = "the server could not be set up";
        return false;
    }
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(options_.host);
        if (port_ <= 0) reason = "cannot listen on " + options_.host;
        return port_ > 0;
    }
    if (!http_->bind_to_port(options_.host, options_.port)) {
        reason = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) + " (in use, or not this machine's address)";
        return false;
    }
    port_ = options_.port;
    return true;
}

void HttpServer::Serve()
{
    serving_ = true;
    if (stopRequested_) return;
    http_->listen_after_bind();
}

void HttpServer::Stop()
{
    // A stop before the library's loop has begun would be lost, and the loop
    // would then never end.
    stopRequested_ = true;
    if (serving_)
        for (int i = 0; i < 5000 && !http_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_->stop();
}

}  // namespace server
