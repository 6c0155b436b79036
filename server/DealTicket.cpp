// Deal tickets: their text and their MAC.
#include "server/DealTicket.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <charconv>

namespace server {
namespace {

// The MAC's first 16 bytes in hex: 128 bits are beyond guessing, and the
// ticket stays short enough for the replay to carry.
std::string Mac(std::string_view key, std::string_view message)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(),
         key.data(),
         static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()),
         message.size(),
         digest,
         &length);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    // Two digits a byte: SHA-256 gives 32 bytes, so the loop stops at 16 and the text is 32
    // characters.
    for (unsigned int i = 0; i < 16 && i < length; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 15];
    }
    return out;
}

// The part the MAC covers: seed 7 issued at 1700000000 gives "1.7.1700000000". ReadTicket insists
// on the same leading "1.".
std::string Body(const DealTicket& ticket)
{
    return "1." + std::to_string(ticket.seed) + "." + std::to_string(ticket.issued);
}

// Takes the whole text or nothing: from_chars skips no blanks, and stopping early, as at a second
// dot, fails the end check. Nineteen characters hold the largest int64; a value too big for T
// comes back as an error.
template <class T>
bool ParseNumber(std::string_view text, T& out)
{
    if (text.empty() || text.size() > 19 || (text.size() > 1 && text[0] == '0')) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string IssueTicket(std::string_view key, const DealTicket& ticket)
{
    std::string body = Body(ticket);
    return body + "." + Mac(key, body);
}

std::optional<DealTicket> ReadTicket(std::string_view key, std::string_view text)
{
    if (text.size() > 64) return std::nullopt;
    // The MAC is hex and holds no dot, so the last dot is where the body ends.
    size_t macAt = text.rfind('.');
    if (macAt == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(0, macAt), mac = text.substr(macAt + 1);
    if (!body.starts_with("1.")) return std::nullopt;
    std::string_view fields = body.substr(2);
    size_t dot = fields.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    DealTicket ticket;
    if (!ParseNumber(fields.substr(0, dot), ticket.seed) || !ParseNumber(fields.substr(dot + 1), ticket.issued)) return std::nullopt;
    if (ticket.seed < 0 || ticket.seed > 65535) return std::nullopt;
    // Computed over the body as received, not over one rebuilt from the parsed numbers.
    std::string expected = Mac(key, body);
    // Sizes are compared first because CRYPTO_memcmp reads mac.size() bytes from both sides; its
    // time does not depend on where they differ.
    if (mac.size() != expected.size() || CRYPTO_memcmp(mac.data(), expected.data(), mac.size()) != 0) return std::nullopt;
    return ticket;
}

}  // namespace server
