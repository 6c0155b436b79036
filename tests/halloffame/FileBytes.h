// The bytes of a file, for the file tests; each runs inside a TestDirectory
// (tests/support), since the Hall of Fame file lies in the current directory.
#pragma once

#include "tests/support/GameHarness.h"

#include <filesystem>
#include <string>

// The whole content of a file, empty when there is none.
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
