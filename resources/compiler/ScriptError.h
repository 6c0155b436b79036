// The one way the resource compiler fails: a message tied to a line of the
// script, printed as "script:line: error: message".
#pragma once

#include <stdexcept>
#include <string>

struct ScriptError : std::runtime_error {
    int line;
    ScriptError(int atLine, const std::string& message) : std::runtime_error(message), line(atLine) {}
};
