// The network service: HTTP requests sent in the background while the game
// goes on, their answers collected on the game's own thread (from its timer).
// The entry installs one beside its backend (libcurl on the desktop, fetch in
// the page); game code reaches the network only here.
#pragma once

#include <string>

struct NetRequest {
    std::string method;  // "GET" or "POST"
    std::string url;     // http:// or https://
    std::string body;    // for POST
    std::string contentType;
};

struct NetReply {
    unsigned long id = 0;  // the one send returned
    int status = 0;        // the HTTP status; 0 when no answer came
    std::string body;
    std::string error;  // one line when status is 0
};

struct NetService {
    // Queues a request and returns at once: its id (never 0), or 0 when it
    // cannot be sent at all.
    unsigned long (*send)(const NetRequest& request);
    // A finished request's reply, in the order they finish; false (at once)
    // when none is ready.
    bool (*poll)(NetReply& reply);
};

// Makes net (a copy of it) the service every request goes through.
void UseNet(const NetService& net);
// The service installed; before any is, one that sends nothing (send returns 0).
const NetService& Net();
