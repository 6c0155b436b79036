// Bytes to requests for the server fuzzer, and what every answer must be.
#include "tests/fuzz/ServerRequests.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string_view>

// Empty input gets a fixed request, because everything after that reads data[0].
server::HttpRequest RequestFromBytes(const std::uint8_t* data, std::size_t size)
{
    server::HttpRequest request;
    request.clientAddress = "127.0.0.1";
    if (size == 0) {
        request.method = "GET";
        request.path = "/";
        return request;
    }
    static const char* const METHODS[] = {"GET", "POST", "PUT", "DELETE", "HEAD"};
    static const char* const TYPES[] = {"", "application/octet-stream", "text/plain"};
    // The remainder by 5 picks the method and the quotient the type, so the two vary
    // independently: byte 7 gives PUT (7 % 5 = 2) with application/octet-stream (7 / 5 % 3 = 1).
    request.method = METHODS[data[0] % 5];
    request.contentType = TYPES[data[0] / 5 % 3];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    // Without a newline the line is all that is left and rest becomes empty, so the parts after it
    // come out empty too.
    auto line = [&rest]() {
        size_t end = rest.find('\n');
        std::string_view out = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        return out;
    };
    request.path = line();
    std::string_view query = line();
    // Nothing is unescaped, and odd pairs are kept: "a=1&&b" gives a with "1", an empty key with
    // an empty value, and b with an empty value. A trailing & adds no pair.
    while (!query.empty()) {
        size_t end = query.find('&');
        std::string_view pair = query.substr(0, end);
        size_t eq = pair.find('=');
        request.query.emplace(std::string(pair.substr(0, eq)), eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1)));
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    }
    request.body = rest;
    return request;
}

std::string CheckServerResponse(const server::HttpResponse& response)
{
    static const std::set<int> KNOWN = {200, 201, 400, 404, 405, 413, 415, 422, 429};
    if (!KNOWN.contains(response.status)) return "unexpected status " + std::to_string(response.status) + ": " + response.body;
    // The type must match exactly, and any other type is accepted only with status 200, its body
    // unchecked.
    if (response.contentType != "application/json") return response.status == 200 ? "" : "a refusal that is not JSON";
    // The false turns exceptions off, so a malformed body comes back as a discarded value.
    auto body = nlohmann::json::parse(response.body, nullptr, false);
    if (body.is_discarded()) return "an answer that is not JSON: " + response.body;
    if (response.status >= 400 && !(body.is_object() && body.contains("error") && body["error"].is_string()))
        return "a refusal without its reason: " + response.body;
    return "";
}
