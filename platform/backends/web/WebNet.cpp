// The network service on the page's fetch (WebPage.js holds the requests in
// flight and the answers waiting).
#include "platform/backends/web/WebNet.h"

#include <vector>

extern "C" {
int web_NetSend(const char* method, const char* url, const unsigned char* body, int length, const char* type);
int web_NetPoll(int* id, int* status);
void web_NetTake(unsigned char* buffer, int size);
int web_PageOrigin(char* buffer, int size);
}

namespace {

unsigned long Send(const NetRequest& request)
{
    if (!request.url.starts_with("http://") && !request.url.starts_with("https://")) return 0;
    const std::string type = request.contentType.empty() ? "application/octet-stream" : request.contentType;
    const int id = web_NetSend(request.method.c_str(),
                               request.url.c_str(),
                               reinterpret_cast<const unsigned char*>(request.body.data()),
                               static_cast<int>(request.body.size()),
                               type.c_str());
    return id > 0 ? static_cast<unsigned long>(id) : 0;
}

bool Poll(NetReply& reply)
{
    int id = 0, status = 0;
    const int length = web_NetPoll(&id, &status);
    if (length < 0) return false;
    std::vector<unsigned char> body(static_cast<size_t>(length));
    web_NetTake(body.data(), length);
    reply.id = static_cast<unsigned long>(id);
    reply.status = status;
    // With no answer, the body is the browser's reason.
    if (status == 0)
        reply.error.assign(body.begin(), body.end());
    else
        reply.body.assign(body.begin(), body.end());
    return true;
}

}  // namespace

NetService WebNet()
{
    return {Send, Poll};
}

std::string PageOrigin()
{
    char buffer[256];
    const int length = web_PageOrigin(buffer, sizeof buffer);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}
