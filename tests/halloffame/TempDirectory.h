// Each file test runs inside a fresh, empty directory of its own, since the
// Hall of Fame file lies in the current directory; and the bytes of a file.
#pragma once

#include "tests/support/GameHarness.h"

#include <filesystem>
#include <string>

using TempDirectory = TestDirectory;

// The whole content of a file, empty when there is none.
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
