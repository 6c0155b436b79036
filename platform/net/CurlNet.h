// The desktop's network service: libcurl on one worker thread of its own, so
// that a slow or absent server never holds the window. For an entry to
// install with UseNet.
#pragma once

#include "platform/Net.h"

#include <string>

// library: the libcurl to load at the first request (another name is for the
// tests of a machine without it). Where it cannot be loaded, one line says so
// and every request is answered as one that found no server.
NetService CurlNet(const std::string& library = "libcurl.so.4");
