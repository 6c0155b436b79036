// The program's command line: help, version, the folder that keeps the
// Hall of Fame, and speech. Read before any window opens.
#pragma once

#include <cstdint>
#include <string>

struct CommandLineChoice {
    enum Action { Run, ShowHelp, ShowVersion, Misuse, Verify };
    Action action = Run;
    // Run: the folder to play in, where Handstack.scr is kept; empty for the
    // current directory.
    std::string dataDir;
    bool userDataDir = false;  // dataDir is the per-user data folder
    bool speak = false;        // --speak: the announcements on from the start
    std::string problem;       // Misuse: what was wrong, one line
    // Verify: the replay to check; Run: a replay to watch once the window opens.
    std::string replayFile;
    // Run: the game to start at once: the deal of a code, or the day's deal.
    bool dealChosen = false;
    std::uint16_t dealSeed = 0;
    bool daily = false;
    // Run: --server URL, the shared Hall of Fame to send to; empty for the
    // one the settings file names, if any.
    std::string serverUrl;
};

// Reads argv[1..argc-1]. --help and --version act where they stand; the first
// unknown option or stray argument is a misuse. xdgDataHome and home are the
// values of XDG_DATA_HOME and HOME (null when unset), for --user-data.
CommandLineChoice ParseCommandLine(int argc, const char* const* argv, const char* xdgDataHome, const char* home);

// The per-user data folder of the game: $XDG_DATA_HOME/handstack when that is
// an absolute path, else $HOME/.local/share/handstack; empty without either.
std::string UserDataDir(const char* xdgDataHome, const char* home);

// What --help prints.
std::string UsageText();
constexpr const char* VERSION_TEXT = "Handstack 1.0";

// Makes dir (and its parents) when missing and makes it the current
// directory. False with problem set when it cannot. privateDir: a folder made
// here is for its owner only.
bool EnterDataDir(const std::string& dir, bool privateDir, std::string& problem);
