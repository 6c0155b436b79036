// The command line of the game: what --help says, and the data folder that
// --data-dir and --user-data choose.
#include "shell/CommandLine.h"

#include "replay/DealCode.h"

#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

CommandLineChoice Misused(std::string problem)
{
    CommandLineChoice choice;
    choice.action = CommandLineChoice::Misuse;
    choice.problem = std::move(problem);
    return choice;
}

}  // namespace

std::string UserDataDir(const char* xdgDataHome, const char* home)
{
    // The base directory rules: a relative XDG_DATA_HOME is to be ignored.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::string(xdgDataHome) + "/handstack";
    }
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/share/handstack";
    }
    return std::string();
}

CommandLineChoice ParseCommandLine(int argc, const char* const* argv, const char* xdgDataHome, const char* home)
{
    CommandLineChoice choice;
    bool folderChosen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            choice.action = CommandLineChoice::ShowHelp;
            return choice;
        }
        if (arg == "--version") {
            choice.action = CommandLineChoice::ShowVersion;
            return choice;
        }
        if (arg == "--speak") {
            choice.speak = true;
            continue;
        }
        if (arg == "--server") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return Misused("--server needs the address of a score server");
            const std::string value = argv[++i];
            if (!value.starts_with("http://") && !value.starts_with("https://"))
                return Misused("--server takes an http:// or https:// address");
            if (value.find_first_of(" \t\r\n") != std::string::npos) return Misused("--server: the address holds a blank");
            choice.serverUrl = value;
            continue;
        }
        // What to do once the window is open (or, --verify, instead of it).
        if (arg == "--verify" || arg == "--replay" || arg == "--deal" || arg == "--daily") {
            if (!choice.replayFile.empty() || choice.dealChosen || choice.daily) {
                return Misused("only one of --verify, --replay, --deal and --daily");
            }
            if (arg == "--daily") {
                choice.daily = true;
                continue;
            }
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                return Misused(std::string(arg) + (arg == "--deal" ? " needs a deal code" : " needs a replay file"));
            }
            const std::string value = argv[++i];
            if (arg == "--deal") {
                std::string problem;
                if (!ParseDealCode(value, choice.dealSeed, problem)) return Misused(problem);
                choice.dealChosen = true;
            } else {
                choice.replayFile = value;
                if (arg == "--verify") choice.action = CommandLineChoice::Verify;
            }
            continue;
        }
        std::string dir;
        bool user = false;
        if (arg == "--data-dir") {
            if (i + 1 >= argc) {
                return Misused("--data-dir needs a folder");
            }
            dir = argv[++i];
        } else if (arg.starts_with("--data-dir=")) {
            dir = arg.substr(std::strlen("--data-dir="));
        } else if (arg == "--user-data") {
            dir = UserDataDir(xdgDataHome, home);
            if (dir.empty()) {
                return Misused("--user-data needs HOME or XDG_DATA_HOME set to an absolute path");
            }
            user = true;
        } else if (arg.starts_with("-") && arg != "-") {
            return Misused("unknown option " + std::string(arg));
        } else {
            return Misused("unexpected argument " + std::string(arg));
        }
        if (dir.empty()) {
            return Misused("--data-dir needs a folder");
        }
        if (folderChosen) {
            return Misused("only one of --data-dir and --user-data, once");
        }
        folderChosen = true;
        choice.dataDir = std::move(dir);
        choice.userDataDir = user;
    }
    return choice;
}

std::string UsageText()
{
    return "Usage: handstack [--data-dir DIR | --user-data] [--speak] [--server URL]\n"
           "                 [--replay FILE | --deal CODE | --daily]\n"
           "       handstack --verify FILE\n"
           "       handstack --help | --version\n"
           "\n"
           "Handstack is an arcade card game in one window. Cards fall one at a time\n"
           "into four columns; steer each one so that the top cards of a column make\n"
           "a poker hand: Royal Flush 185 points, Straight Flush 110, Straight 35,\n"
           "Full House 20. Every twelve hands the level rises, up to 10, and the\n"
           "cards fall faster.\n"
           "\n"
           "Keys:\n"
           "  F1               start a game\n"
           "  J or Left        move the falling card one column left\n"
           "  L or Right       move it one column right\n"
           "  K or Up          change it to the next of the three cards of the deal\n"
           "  M, comma or Down drop it\n"
           "  P                pause the game, and go on\n"
           "  S                say the state: score, level, time, the falling card\n"
           "                   and the top card of each column (with speech on)\n"
           "  Alt or F10       the menu: start, pause, abort, start level, sound,\n"
           "                   card preview, Top 10, speak, four-colour suits,\n"
           "                   pause when inactive, zoom, help\n"
           "  F11, Alt+Enter   fullscreen, and back\n"
           "Letters and arrows act on the press and repeat while held.\n"
           "\n"
           "Game pad (plugged in before or while playing):\n"
           "  D-pad, left stick  left and right move the card (held: repeat),\n"
           "                   up changes it, down drops it\n"
           "  Y (top)          change the card     A (bottom)   drop it\n"
           "  X (left)         start a game        Start        pause, and go on\n"
           "  Back / Select    open the menu\n"
           "  In menus and dialogs: the D-pad moves, A confirms, B (right) cancels;\n"
           "  in the name box A takes the name as it stands. A pad pulled out\n"
           "  during a game pauses it.\n"
           "\n"
           "The options (Sound, Card Preview, Show Top 10, Start Level, Pause When\n"
           "Inactive, Zoom) are kept in Handstack.ini beside Handstack.scr.\n"
           "\n"
           "The Hall of Fame, the ten best scores, is kept in the file Handstack.scr\n"
           "in the current directory, made there if missing.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR   keep Handstack.scr in DIR instead (made if missing)\n"
           "  --user-data      keep it in the per-user data folder,\n"
           "                   $XDG_DATA_HOME/handstack (~/.local/share/handstack);\n"
           "                   the desktop menu entry starts the game this way\n"
           "  --replay FILE    watch the replay FILE (a .hsr file) in the window\n"
           "  --deal CODE      start the deal of CODE (four characters, as the\n"
           "                   window's title shows them) at once\n"
           "  --daily          start the day's deal (the same for everyone on a UTC date)\n"
           "  --server URL     send the games that enter the Top 10 to the shared\n"
           "                   Hall of Fame at URL (handstack-server), kept in the\n"
           "                   settings file; the menu's Share Scores sets it too\n"
           "  --verify FILE    replay FILE without a window and print\n"
           "                   \"score N level L hands H\"; exit 0 when that is the\n"
           "                   score it claims, 1 when not, 2 when it cannot be read\n"
           "  --speak          say the cards, moves, hands and menus through the\n"
           "                   desktop's speech (speech-dispatcher); also on when\n"
           "                   the desktop's screen reader runs, or with the menu's\n"
           "                   Speak\n"
           "  --help           show this and exit\n"
           "  --version        show the version and exit\n"
           "\n"
           "Environment:\n"
           "  HANDSTACK_ZOOM=N the window's zoom, a whole number from 1 to 4; by\n"
           "                   default the largest that suits the screen\n"
           "  XDG_DATA_HOME    where --user-data looks (default ~/.local/share)\n"
           "  HANDSTACK_REPORT_FIRST_FRAME=1  print the time the first frame is\n"
           "                   shown, for measuring start-up\n"
           "  SPEECHD_ADDRESS  the speech-dispatcher to speak through, as\n"
           "                   unix_socket:PATH or inet_socket:HOST:PORT\n"
           "  HANDSTACK_BACKEND=x11|sdl  how the window is shown: x11 (Xlib, the\n"
           "                   default where DISPLAY is set) or sdl (SDL2, the\n"
           "                   default on Wayland without DISPLAY)\n"
           "  DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER, SDL_AUDIODRIVER\n"
           "                   the display, and the sound SDL uses (SDL_AUDIODRIVER=\n"
           "                   dummy: silent); SDL_VIDEODRIVER set means sdl\n";
}

bool EnterDataDir(const std::string& dir, bool privateDir, std::string& problem)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const bool made = fs::create_directories(dir, error);
    if (error) {
        problem = "cannot make the folder " + dir + ": " + error.message();
        return false;
    }
    if (made && privateDir) {
        // Per-user data folders are made for their owner alone.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, error);
    }
    fs::current_path(dir, error);
    if (error) {
        problem = "cannot use the folder " + dir + ": " + error.message();
        return false;
    }
    return true;
}
