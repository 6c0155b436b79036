// The web backend: the screen on the page's canvas, the page's keyboard and
// mouse, waits that give the browser its turn. Built with emscripten only.
#pragma once

#include "platform/Backend.h"

#include <memory>
#include <string>

// Reads the page's address: ?clock=manual runs the clocks only as far as the
// page's driver script lets them (calendar from ?calendar=N, else 1000), as the
// headless backend runs them for the tests; otherwise they are the real ones.
std::unique_ptr<Backend> CreateWebBackend();
// What the page's address asks for once the window is open ("--replay FILE",
// "--deal CODE", "--daily" or nothing), as the program's command line.
std::string WebStartCommand();
// Tells the page that the program has ended.
void ShowProgramEnded();
