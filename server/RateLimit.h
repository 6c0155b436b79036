// Submissions per client address in a sliding minute: a few players behind
// one address still fit, a script sending in a loop gets 429.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimit {
public:
    explicit RateLimit(int perMinute) : perMinute_(perMinute) {}
    // Counts one request of `address` at `nowMs` (a steady clock); false when
    // it is over the limit (and then it is not counted).
    bool Admit(const std::string& address, std::int64_t nowMs);
    int PerMinute() const { return perMinute_; }

private:
    int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::deque<std::int64_t>> recent_;
    std::int64_t lastSweepMs_ = 0;
};

}  // namespace server
