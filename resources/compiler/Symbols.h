// The names a resource script may use for numbers: the platform's styles,
// flags and button ids, and the constants of the headers it includes.
#pragma once

#include <map>
#include <optional>
#include <string>

class Symbols {
public:
    Symbols();
    std::optional<long long> Find(const std::string& name) const;
    // Takes every "constexpr TYPE NAME = NUMBER;" line of a C++ header.
    // Returns false when the file cannot be read.
    bool IncludeHeader(const std::string& path);

private:
    std::map<std::string, long long> values;
};
