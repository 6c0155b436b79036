// The game executable: the SDL backend, the compiled resources, and the
// program's own entry.
#include "platform/Platform.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "resources/HandstackResources.h"
#include "shell/MainWindow.h"

int main()
{
    auto backend = CreateSdlBackend();
    if (backend == nullptr) {
        return 1;  // the backend has said why
    }
    UseBackend(backend.get());
    char commandLine[] = "";
    return AppMain(CreateModuleInstance(&HandstackResources()), nullptr, commandLine, SW_SHOWNORMAL);
}
