// The game in a web page: the web backend, the compiled resources, the Hall of
// Fame file kept in the page's storage, and the program's own entry.
#include "halloffame/HallOfFame.h"
#include "halloffame/HallOfFameFile.h"
#include "platform/Platform.h"
#include "platform/backends/web/WebBackend.h"
#include "platform/backends/web/WebStorage.h"
#include "resources/HandstackResources.h"
#include "shell/MainWindow.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The program's current directory, in the module's own memory file system.
constexpr const char* HOME = "/home/web_user";

std::string BaseName(const char* path)
{
    const std::string text = path;
    const std::size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// A save's last step puts the new file in place of the old one; here it is
// first kept in the page's storage, and a storage that refuses it fails the
// step, so the save fails as a full disk fails it on the desktop. (C files,
// not streams: the streams would bring the C++ library's locales, a fifth of
// the module.)
int RenameIntoStorage(const char* from, const char* to)
{
    std::FILE* file = std::fopen(from, "rb");
    if (file == nullptr) return -1;
    std::vector<unsigned char> bytes;
    unsigned char block[512];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + count);
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    if (!read || !web::StoreFile(BaseName(to), bytes)) return -1;
    return std::rename(from, to);
}

// The stored file, written where the program looks for it before it starts.
void RestoreStoredFile(const char* name)
{
    std::vector<unsigned char> bytes;
    if (!web::LoadStoredFile(name, bytes)) return;
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

}  // namespace

int main()
{
    auto backend = CreateWebBackend();
    UseBackend(backend.get());
    if (chdir(HOME) != 0) std::perror("handstack: home directory");
    RestoreStoredFile(HALL_OF_FAME_FILE);
    HallOfFameFiles.rename = RenameIntoStorage;
    char commandLine[] = "";
    const int code = AppMain(CreateModuleInstance(&HandstackResources()), nullptr, commandLine, SW_SHOWNORMAL);
    UseBackend(nullptr);
    ShowProgramEnded();
    return code;
}
