// The game executable: the SDL backend, the compiled resources, and the
// program's own entry.
#include "platform/Platform.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "resources/HandstackResources.h"
#include "shell/MainWindow.h"

#include <cstdio>

int main()
{
    auto backend = CreateSdlBackend();
    if (backend == nullptr) {
        std::fprintf(stderr, "handstack: no display could be opened\n");
        return 1;
    }
    UseBackend(backend.get());
    char commandLine[] = "";
    return AppMain(CreateModuleInstance(&HandstackResources()), nullptr, commandLine, SW_SHOWNORMAL);
}
