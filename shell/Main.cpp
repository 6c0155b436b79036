// The game executable: the command line, the desktop's backend, the operating
// system's files, the compiled resources, and the program's own entry.
#include "platform/Platform.h"
#include "platform/backends/sdl/SdlModule.h"
#include "platform/backends/x11/X11Backend.h"
#include "platform/files/PosixFiles.h"
#include "platform/net/CurlNet.h"
#include "replay/DealCode.h"
#include "replay/Verify.h"
#include "resources/HandstackResources.h"
#include "shell/CommandLine.h"
#include "shell/MainWindow.h"

#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <system_error>
#include <vector>

namespace {

// The name the desktop knows the program by: the X11 class of its window
// (the desktop entry's StartupWMClass) and, on Wayland, its application id,
// which is the desktop entry's own name.
constexpr const char* WINDOW_CLASS = "handstack";
constexpr const char* APPLICATION_ID = HANDSTACK_APP_ID;

// handstack --verify FILE: no window, no display; 0 when the replayed score is
// the claimed one, 1 when not, 2 for a file that cannot be read as a replay.
int VerifyFile(const std::string& path)
{
    UseFiles(PosixFiles());
    std::vector<unsigned char> bytes;
    errno = 0;
    if (!ReadWholeFile(path.c_str(), bytes, static_cast<long>(REPLAY_MAX_BYTES))) {
        const int why = errno;
        std::fprintf(
            stderr, "handstack: %s: %s\n", path.c_str(), why == EFBIG || why == 0 ? "longer than a replay may be" : std::strerror(why));
        return 2;
    }
    const ReplayVerdict verdict = VerifyReplayBytes(bytes.data(), bytes.size());
    switch (verdict.outcome) {
    case ReplayVerdict::Matches:
        std::printf("%s\n", VerdictLine(verdict).c_str());
        return 0;
    case ReplayVerdict::Mismatch:
        std::fprintf(stderr, "handstack: %s: %s\n", path.c_str(), verdict.reason.c_str());
        return 1;
    case ReplayVerdict::Unreadable:
        break;
    }
    std::fprintf(stderr, "handstack: %s: %s\n", path.c_str(), verdict.reason.c_str());
    return 2;
}

// Below this many open files the program cannot count on opening its display.
constexpr rlim_t FEW_OPEN_FILES = 64;

std::string OpenFileLimitNote()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= FEW_OPEN_FILES) return "";
    return "; the process may open only " + std::to_string(limit.rlim_cur) + " files (ulimit -n)";
}

bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

std::unique_ptr<Backend> SdlBackend()
{
    std::string problem;
    auto backend = LoadSdlBackend(WINDOW_CLASS, APPLICATION_ID, problem);
    if (backend == nullptr && !problem.empty()) std::fprintf(stderr, "handstack: no SDL backend (%s)\n", problem.c_str());
    return backend;  // null without a problem: SDL has said why there is no display
}

// The X11 backend on an X display (Xlib alone, SDL loaded only for the beep
// and pads); the SDL module on Wayland without X, for an SDL video driver
// asked for, or when HANDSTACK_BACKEND=sdl asks for it.
std::unique_ptr<Backend> OpenDesktopBackend()
{
    const char* asked = std::getenv("HANDSTACK_BACKEND");
    const std::string choice = asked != nullptr ? asked : "";
    if (choice != "" && choice != "x11" && choice != "sdl") {
        std::fprintf(stderr, "handstack: HANDSTACK_BACKEND=\"%s\" is neither x11 nor sdl\n", choice.c_str());
        return nullptr;
    }
    if (choice == "sdl" || (choice.empty() && IsSet("SDL_VIDEODRIVER"))) return SdlBackend();
    if (IsSet("DISPLAY")) {
        std::string problem;
        auto backend = CreateX11Backend(WINDOW_CLASS, problem);
        if (backend != nullptr) return backend;
        if (choice.empty() && IsSet("WAYLAND_DISPLAY")) return SdlBackend();
        std::fprintf(stderr,
                     "handstack: cannot open the display \"%s\" (%s)%s\n",
                     std::getenv("DISPLAY"),
                     problem.c_str(),
                     OpenFileLimitNote().c_str());
        return nullptr;
    }
    if (choice.empty() && IsSet("WAYLAND_DISPLAY")) return SdlBackend();
    std::fprintf(stderr, "handstack: no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set)%s\n", OpenFileLimitNote().c_str());
    return nullptr;
}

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
    case CommandLineChoice::Verify:
        return VerifyFile(choice.replayFile);
    case CommandLineChoice::Run:
        break;
    }
    std::string problem;
    // A replay named on the command line is where the command was typed, not
    // in the data folder the program moves into.
    std::string replayFile = choice.replayFile;
    if (!replayFile.empty()) {
        std::error_code ignored;
        const std::filesystem::path absolute = std::filesystem::absolute(replayFile, ignored);
        if (!absolute.empty()) replayFile = absolute.string();
    }
    if (!choice.dataDir.empty() && !EnterDataDir(choice.dataDir, choice.userDataDir, problem)) {
        std::fprintf(stderr, "handstack: %s\n", problem.c_str());
        return 1;
    }

    auto backend = OpenDesktopBackend();
    if (backend == nullptr) {
        return 1;  // said why
    }
    UseBackend(backend.get());
    UseFiles(PosixFiles());
    UseNet(CurlNet());
    // The game's Speak option starts as the platform's announcements are.
    if (choice.speak) EnableAnnouncements(TRUE);
    // What to do once the window is open, as the program's command line.
    std::string start;
    if (choice.daily) start = "--daily";
    if (choice.dealChosen) start = "--deal " + DealCodeOf(choice.dealSeed);
    if (!replayFile.empty()) start = "--replay " + replayFile;
    if (!choice.serverUrl.empty()) start = "--server " + choice.serverUrl + (start.empty() ? "" : " " + start);
    return AppMain(CreateModuleInstance(&HandstackResources()), nullptr, start.data(), SW_SHOWNORMAL);
}
