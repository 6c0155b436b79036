// Plays a moments script (tests/web/*.moments) on the headless backend and
// saves the screen at each "shot" as NAME.png and NAME.ppm: what the page must
// show at the same moments when its driver plays the same script.
//
// Script lines (# starts a comment):
//   calendar N        the calendar clock at start (before the first step)
//   refuse-writes     every save of the Hall of Fame fails at its last step
//   run MS            lets MS milliseconds pass, 5 at a time, dispatching as they go
//   key CODE KEY      a key pressed and released, named as a page's key event
//                     names it (code KeyJ, key j; code F1, key F1)
//   type TEXT         the letters of TEXT pressed one after another
//   click X Y         the pointer moved to screen pixel X, Y and the left button clicked there
//   swipe DIR         a finger's swipe (left, right, down, up) on the page:
//                     here the pad's D-pad pressed that way
//   tap X Y           a finger's tap at screen pixel X, Y: a click there, then
//                     the pad's top face button
//   two-finger-tap    two fingers' tap: the pad's Start
//   compose TEXT      TEXT (UTF-8) committed by an input method: key-less presses
//   viewport W H [touch]  the page's size (and a touch screen); nothing here
//   shot NAME         the screen now, saved under NAME
//   restart           the program ends and starts again with the files it left
//   repeat N ... end  the lines between, N times
// The replay of the last game played is kept as last.hsr.
#include "halloffame/HallOfFame.h"
#include "halloffame/HallOfFameFile.h"
#include "platform/Gamepad.h"
#include "platform/Messages.h"
#include "platform/encoding/Cp1252.h"
#include "platform/Platform.h"
#include "platform/backends/headless/Headless.h"
#include "resources/HandstackResources.h"
#include "shell/MainWindow.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ModalScript.h"
#include "platform/files/PosixFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr DWORD STEP_MS = 5;

struct Step {
    std::string verb;
    std::vector<std::string> words;
};

struct Script {
    LONG calendar = 1000;
    bool refuseWrites = false;
    std::vector<std::vector<Step>> runs;  // split at each restart
};

bool ReadScript(const char* path, Script& script)
{
    std::ifstream file(path);
    if (!file) return false;
    script.runs.emplace_back();
    std::vector<Step> lines;
    std::string line;
    while (std::getline(file, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Step step;
        if (!(words >> step.verb)) continue;
        for (std::string word; words >> word;) step.words.push_back(word);
        lines.push_back(step);
    }
    // Repeats unrolled (one level deep is all a script needs).
    std::vector<Step> steps;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].verb != "repeat" || lines[i].words.size() != 1) {
            steps.push_back(lines[i]);
            continue;
        }
        const int count = std::stoi(lines[i].words[0]);
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end].verb != "end") ++end;
        for (int n = 0; n < count; ++n)
            steps.insert(steps.end(), lines.begin() + static_cast<std::ptrdiff_t>(i + 1), lines.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    for (const Step& step : steps) {
        if (step.verb == "calendar" && step.words.size() == 1) {
            script.calendar = std::stol(step.words[0]);
        } else if (step.verb == "refuse-writes") {
            script.refuseWrites = true;
        } else if (step.verb == "restart") {
            script.runs.emplace_back();
        } else {
            script.runs.back().push_back(step);
        }
    }
    return true;
}

// The virtual key and character of a key the page names by code and key.
bool KeyOf(const std::string& code, const std::string& key, UINT& virtualKey, WORD& character)
{
    character = key.size() == 1 ? static_cast<unsigned char>(key[0]) : 0;
    if (code.size() == 4 && code.rfind("Key", 0) == 0) {
        virtualKey = static_cast<UINT>(code[3]);
        return true;
    }
    if (code.size() >= 2 && code[0] == 'F' && code.size() <= 3) {
        virtualKey = VK_F1 + static_cast<UINT>(std::stoi(code.substr(1)) - 1);
        return true;
    }
    struct Named {
        const char* code;
        UINT virtualKey;
        WORD character;
    };
    static const Named NAMED[] = {{"Enter", VK_RETURN, 0x0D},
                                  {"Escape", VK_ESCAPE, 0x1B},
                                  {"Backspace", VK_BACK, 0x08},
                                  {"ArrowLeft", VK_LEFT, 0},
                                  {"ArrowRight", VK_RIGHT, 0},
                                  {"ArrowUp", VK_UP, 0},
                                  {"ArrowDown", VK_DOWN, 0},
                                  {"Comma", 0xBC, ','},
                                  {"Space", VK_SPACE, ' '}};
    for (const Named& named : NAMED) {
        if (code == named.code) {
            virtualKey = named.virtualKey;
            if (named.character) character = named.character;
            return true;
        }
    }
    return false;
}

// A pad's control pressed and released, as the page's touch controls send it.
void PressPad(PadControl control)
{
    for (InputEvent::Kind kind : {InputEvent::PadDown, InputEvent::PadUp}) {
        InputEvent event;
        event.kind = kind;
        event.padControl = static_cast<int>(control);
        headless::Inject(event);
    }
}

bool SaveShot(const std::string& directory, const std::string& name)
{
    const Framebuffer& screen = headless::Screen();
    const std::string base = directory + "/" + name;
    std::ofstream ppm(base + ".ppm", std::ios::binary);
    ppm << "P6\n" << screen.width << " " << screen.height << "\n255\n";
    for (std::uint32_t pixel : screen.pixels) {
        const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
        ppm.write(rgb, 3);
    }
    return ppm.good() && headless::SaveScreen((base + ".png").c_str());
}

int RefuseRename(const char*, const char*)
{
    return -1;
}

// Plays one run of the program: the steps, one per wait of the program, as
// the page's driver answers its waits.
bool PlayRun(const Script& script, const std::vector<Step>& steps, const std::string& outDirectory)
{
    ClearProgramGlobals();
    headless::Install(script.calendar);
    UseFiles(PosixFiles());
    if (script.refuseWrites) {
        FileService files = PosixFiles();
        files.rename = RefuseRename;
        UseFiles(files);
    }
    std::size_t next = 0;
    DWORD runLeft = 0;
    bool ok = true;
    bool ended = false;
    ModalScript driver;
    driver.WhenDone([&] {
        while (!ended) {
            if (runLeft > 0) {
                const DWORD step = std::min(runLeft, STEP_MS);
                runLeft -= step;
                headless::AdvanceTime(step);
                return;
            }
            if (next == steps.size()) {
                ended = true;
                headless::RequestTerminate();
                return;
            }
            const Step& step = steps[next++];
            if (step.verb == "run" && step.words.size() == 1) {
                runLeft = static_cast<DWORD>(std::stoul(step.words[0]));
            } else if (step.verb == "key" && step.words.size() == 2) {
                UINT virtualKey = 0;
                WORD character = 0;
                if (!KeyOf(step.words[0], step.words[1], virtualKey, character)) {
                    std::cerr << "web_reference: unknown key " << step.words[0] << "\n";
                    ok = false;
                }
                headless::PressKey(virtualKey, character);
                return;
            } else if (step.verb == "type" && step.words.size() == 1) {
                for (char letter : step.words[0]) {
                    const char upper = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 32 : letter);
                    headless::PressKey(static_cast<UINT>(upper), static_cast<unsigned char>(letter));
                }
                return;
            } else if (step.verb == "click" && step.words.size() == 2) {
                // A pointer reaches the place before it presses there.
                const int x = std::stoi(step.words[0]), y = std::stoi(step.words[1]);
                headless::MouseMove(x, y);
                headless::Click(x, y);
                return;
            } else if (step.verb == "swipe" && step.words.size() == 1) {
                const std::string& way = step.words[0];
                PressPad(way == "left"    ? PadControl::Left
                         : way == "right" ? PadControl::Right
                         : way == "down"  ? PadControl::Down
                                          : PadControl::Up);
                return;
            } else if (step.verb == "tap" && step.words.size() == 2) {
                const int x = std::stoi(step.words[0]), y = std::stoi(step.words[1]);
                headless::MouseMove(x, y);
                headless::Click(x, y);
                PressPad(PadControl::North);
                return;
            } else if (step.verb == "two-finger-tap") {
                PressPad(PadControl::Start);
                return;
            } else if (step.verb == "compose" && step.words.size() == 1) {
                for (WORD character : Utf8ToCharacters(step.words[0])) headless::KeyDown(0, character);
                return;
            } else if (step.verb == "viewport") {
                continue;
            } else if (step.verb == "shot" && step.words.size() == 1) {
                if (!SaveShot(outDirectory, step.words[0])) ok = false;
            } else {
                std::cerr << "web_reference: cannot read the step \"" << step.verb << "\"\n";
                ok = false;
            }
        }
    });
    char commandLine[] = "";
    AppMain(CreateModuleInstance(&HandstackResources()), nullptr, commandLine, SW_SHOWNORMAL);
    headless::Uninstall();
    return ok && ended;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SCRIPT OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    Script script;
    if (!ReadScript(argv[1], script)) {
        std::perror(argv[1]);
        return 1;
    }
    const std::string outDirectory = std::filesystem::absolute(argv[2]).string();
    // The Hall of Fame file lies in the current directory: a fresh one, kept
    // from one run to the next as the page's storage is kept across a reload.
    TestDirectory directory;
    for (const auto& steps : script.runs) {
        if (!PlayRun(script, steps, outDirectory)) return 1;
    }
    // The file the runs leave, for a comparison with the page's stored one.
    std::error_code missing;
    std::filesystem::copy_file(
        HALL_OF_FAME_FILE, outDirectory + "/" + HALL_OF_FAME_FILE, std::filesystem::copy_options::overwrite_existing, missing);
    // The replay of the last game the runs played, for the page to watch.
    std::string newest;
    if (std::filesystem::is_directory("replays", missing)) {
        for (const auto& entry : std::filesystem::directory_iterator("replays", missing))
            if (entry.path().extension() == ".hsr" && entry.path().filename().string() > newest) newest = entry.path().filename().string();
    }
    if (!newest.empty())
        std::filesystem::copy_file(
            "replays/" + newest, outDirectory + "/last.hsr", std::filesystem::copy_options::overwrite_existing, missing);
    return 0;
}
