// The game executable: the command line, the SDL backend, the operating
// system's files, the compiled resources, and the program's own entry.
#include "platform/Platform.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/backends/sdl/SdlIdentity.h"
#include "platform/files/PosixFiles.h"
#include "resources/HandstackResources.h"
#include "shell/CommandLine.h"
#include "shell/MainWindow.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The name the desktop knows the program by: the X11 class of its window
// (the desktop entry's StartupWMClass) and, on Wayland, its application id,
// which is the desktop entry's own name.
constexpr const char* WINDOW_CLASS = "handstack";
constexpr const char* APPLICATION_ID = HANDSTACK_APP_ID;

}  // namespace

int main(int argc, char** argv)
{
    const CommandLineChoice choice = ParseCommandLine(argc, argv, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    switch (choice.action) {
    case CommandLineChoice::ShowHelp:
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    case CommandLineChoice::ShowVersion:
        std::printf("%s\n", VERSION_TEXT);
        return 0;
    case CommandLineChoice::Misuse:
        std::fprintf(stderr, "handstack: %s\n\n%s", choice.problem.c_str(), UsageText().c_str());
        return 2;
    case CommandLineChoice::Run:
        break;
    }
    std::string problem;
    if (!choice.dataDir.empty() && !EnterDataDir(choice.dataDir, choice.userDataDir, problem)) {
        std::fprintf(stderr, "handstack: %s\n", problem.c_str());
        return 1;
    }

    NameSdlApplication(WINDOW_CLASS, APPLICATION_ID);
    auto backend = CreateSdlBackend();
    if (backend == nullptr) {
        return 1;  // the backend has said why
    }
    UseBackend(backend.get());
    UseFiles(PosixFiles());
    // The game's Speak option starts as the platform's announcements are.
    if (choice.speak) EnableAnnouncements(TRUE);
    char commandLine[] = "";
    return AppMain(CreateModuleInstance(&HandstackResources()), nullptr, commandLine, SW_SHOWNORMAL);
}
