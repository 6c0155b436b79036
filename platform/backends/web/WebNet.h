// The page's network service: the browser's fetch, its answers kept by the
// page until the game polls them. For the page's entry to install with UseNet.
#pragma once

#include "platform/Net.h"

#include <string>

NetService WebNet();
// The page's own origin ("https://host:port") when it was loaded over
// http(s), empty otherwise.
std::string PageOrigin();
