// Finding and loading the SDL module, in the executable (which links no SDL):
// beside the executable in the build folder, in ../lib/games/handstack/ from it where
// the package installs it.
#include "platform/backends/sdl/SdlModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace {

// Loaded once, never unloaded: its code stays in use until the program ends.
void* OpenModule(std::string& problem)
{
    static void* handle = nullptr;
    static std::string failure;
    if (handle != nullptr) return handle;
    if (!failure.empty()) {
        problem = failure;
        return nullptr;
    }
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string folder = length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
    folder = folder.substr(0, folder.find_last_of('/') + 1);
    std::string reasons;
    for (const std::string& candidate : {folder + SDL_MODULE_FILE, folder + "../lib/games/handstack/" + SDL_MODULE_FILE}) {
        handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr) return handle;
        const char* why = dlerror();
        if (access(candidate.c_str(), F_OK) == 0) {
            failure = why != nullptr ? why : candidate + " cannot be loaded";
            problem = failure;
            return nullptr;
        }
    }
    failure = std::string(SDL_MODULE_FILE) + " is not beside the program nor in " + folder + "../lib/games/handstack/";
    problem = failure;
    return nullptr;
}

template <typename Entry>
Entry FindEntry(const char* name, std::string& problem)
{
    void* module = OpenModule(problem);
    if (module == nullptr) return nullptr;
    auto entry = reinterpret_cast<Entry>(dlsym(module, name));
    if (entry == nullptr) problem = std::string(SDL_MODULE_FILE) + " lacks " + name;
    return entry;
}

}  // namespace

std::unique_ptr<Backend> LoadSdlBackend(const char* windowClass, const char* applicationId, std::string& problem)
{
    const auto entry = FindEntry<SdlBackendEntry>(SDL_BACKEND_ENTRY, problem);
    return std::unique_ptr<Backend>(entry != nullptr ? entry(windowClass, applicationId) : nullptr);
}

std::unique_ptr<SdlHelpers> LoadSdlHelpers(std::string& problem)
{
    const auto entry = FindEntry<SdlHelpersEntry>(SDL_HELPERS_ENTRY, problem);
    return std::unique_ptr<SdlHelpers>(entry != nullptr ? entry() : nullptr);
}
