// The API under /api/v1 and /healthz: routes a parsed request to its
// handler, checks what the client sent, answers JSON (or a replay's bytes).
// Knows no HTTP library: HttpServer.cpp feeds it, the fuzzer too.
#pragma once

#include "server/Http.h"
#include "server/RateLimit.h"
#include "server/ScoreStore.h"

#include <cstdint>
#include <functional>

namespace server {

struct ApiOptions {
    int submissionsPerMinute = 30;  // per client address; 0: no limit
    std::size_t maxBodyBytes = 64 * 1024;
    // How long after its issue a ticket's game may arrive, beyond the game's
    // own length: the name box, a slow network, the game's queue.
    std::int64_t ticketGraceSeconds = 30 * 60;
    // Calendar seconds (UTC) and a steady millisecond clock; tests set them.
    std::function<std::int64_t()> unixNow;
    std::function<std::int64_t()> steadyMs;
};

class ScoreApi {
public:
    ScoreApi(ScoreStore& store, ApiOptions options);
    // Never throws: every failure is a JSON error with its status.
    HttpResponse Handle(const HttpRequest& request);

private:
    HttpResponse Route(const HttpRequest& request);
    HttpResponse PostScore(const HttpRequest& request);
    HttpResponse GetScores(const HttpRequest& request);
    HttpResponse GetReplay(const std::string& id);
    HttpResponse GetDeal();
    HttpResponse Health();

    ScoreStore& store_;
    ApiOptions options_;
    RateLimit submissions_;
};

}  // namespace server
