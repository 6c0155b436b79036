// The desktop's network service: libcurl on one worker thread of its own, so
// that a slow or absent server never holds the window. For an entry to
// install with UseNet.
#pragma once

#include "platform/Net.h"

NetService CurlNet();
