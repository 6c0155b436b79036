// A fresh current directory for each file test.
#include "TempDirectory.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

// Makes a uniquely named directory under the system's temporary folder and the process's current
// one, until the destructor goes back and deletes it with its contents. The two helpers move whole
// files as raw bytes, with no newline translation.
TempDirectory::TempDirectory() : previous(std::filesystem::current_path())
{
    std::string pattern = (std::filesystem::temp_directory_path() / "halloffame-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so pattern holds the path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary directory");
    path = pattern;
    std::filesystem::current_path(path);
}

TempDirectory::~TempDirectory()
{
    std::error_code ignored;
    // Step out before deleting the directory; the error_code overloads keep a failure from
    // throwing out of the destructor.
    std::filesystem::current_path(previous, ignored);
    std::filesystem::remove_all(path, ignored);
}

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
