// The bytes of a file, for the file tests.
#include "FileBytes.h"

#include <fstream>
#include <iterator>

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened yields no characters, so it looks like an empty one.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Written by length, so zero bytes inside are kept.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
