// The SDL backend: one window on the desktop showing the composed screen.
#pragma once

#include "platform/Backend.h"

#include <memory>

// Opens SDL (video first; audio on its own, so that a missing sound system
// never keeps the window from opening). Null when no display can be had.
std::unique_ptr<Backend> CreateSdlBackend();
