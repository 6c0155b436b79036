// The server's signature on a deal it hands out for a ranked game: the seed
// and the moment of issue under an HMAC-SHA256 with the server's key, so that
// a replay can prove its deal came from here and when.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct DealTicket {
    int seed = 0;
    std::int64_t issued = 0;  // Unix seconds
};

// "1.SEED.ISSUED.MAC": printable ASCII, at most 64 bytes.
std::string IssueTicket(std::string_view key, const DealTicket& ticket);
// The ticket's contents when its MAC is this key's; nullopt for anything else.
std::optional<DealTicket> ReadTicket(std::string_view key, std::string_view text);

}  // namespace server
