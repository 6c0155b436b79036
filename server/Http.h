// A request and a response as the API's handler sees them: the HTTP library
// has parsed the request line, the headers and the query already.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace server {

struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string path;    // without the query
    std::multimap<std::string, std::string> query;
    std::string contentType;  // empty when none was sent
    std::string body;
    std::string clientAddress;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace server
