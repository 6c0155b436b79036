// The sliding window, and the sweep that keeps the table as small as the
// addresses of the last minute.
#include "server/RateLimit.h"

namespace server {

constexpr std::int64_t WINDOW_MS = 60'000;

bool RateLimit::Admit(const std::string& address, std::int64_t nowMs)
{
    if (perMinute_ <= 0) return true;
    std::lock_guard lock(mutex_);
    if (nowMs - lastSweepMs_ > WINDOW_MS) {
        for (auto it = recent_.begin(); it != recent_.end();) {
            if (it->second.empty() || nowMs - it->second.back() >= WINDOW_MS)
                it = recent_.erase(it);
            else
                ++it;
        }
        lastSweepMs_ = nowMs;
    }
    auto& stamps = recent_[address];
    while (!stamps.empty() && nowMs - stamps.front() >= WINDOW_MS) stamps.pop_front();
    if (static_cast<int>(stamps.size()) >= perMinute_) return false;
    stamps.push_back(nowMs);
    return true;
}

}  // namespace server
