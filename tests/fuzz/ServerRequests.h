// The server fuzzer's reading of bytes as an API request (method, path,
// query, content type, body), and its check of the answer.
#pragma once

#include "server/Http.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Byte 0 picks the method and the content type; then the path up to a
// newline, the query (key=value&...) up to the next, and the body.
server::HttpRequest RequestFromBytes(const std::uint8_t* data, std::size_t size);
// Empty when the answer is sound: a known status, JSON with an "error" for
// every refusal, no failure of the server's own.
std::string CheckServerResponse(const server::HttpResponse& response);
