// The settings file: "[Handstack]", then one "Key=Value" line per option.
// A key this version does not know (a later one's) is passed over.
#include "shell/Settings.h"

#include "engine/GameState.h"
#include "platform/Display.h"
#include "platform/Files.h"
#include "platform/Menu.h"
#include "resources/ResourceIds.h"
#include "shell/Commands.h"
#include "shell/SharingCommands.h"
#include "sharing/ScoreSharing.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

SettingsRecord Settings;

namespace {

// A settings file is a few lines; anything larger is no settings file.
constexpr long SETTINGS_LIMIT = 4096;

std::string Flag(short flag)
{
    return flag == 1 ? "1" : "0";
}

void Complain(const char* what)
{
    std::fprintf(stderr, "handstack: %s %s; the options start as usual\n", SETTINGS_FILE, what);
}

}  // namespace

// Adding a key is one line here: its name, how to read it, how to set it.
const SettingKey SETTING_KEYS[] = {
    {"Sound",
     [] { return Flag(GameState.soundOn); },
     [](HWND w, const std::string& v) { return SetFlagSetting(w, v, IDM_SOUND, GameState.soundOn); }},
    {"CardPreview",
     [] { return Flag(GameState.previewOn); },
     [](HWND w, const std::string& v) { return SetFlagSetting(w, v, IDM_PREVIEW, GameState.previewOn); }},
    {"ShowTop10",
     [] { return Flag(GameState.showTopTen); },
     [](HWND w, const std::string& v) { return SetFlagSetting(w, v, IDM_TOP10, GameState.showTopTen); }},
    {"StartLevel",
     [] { return std::to_string(GameState.startLevel); },
     [](HWND w, const std::string& v) {
         int level = 0;
         if (!ParseWholeNumber(v, 1, MAX_LEVEL, level)) return false;
         if (w != nullptr) OnCommand(w, LevelCommandId(level));
         return true;
     }},
    {"PauseWhenInactive",
     [] { return Flag(GameState.pauseWhenInactive); },
     [](HWND w, const std::string& v) { return SetFlagSetting(w, v, IDM_PAUSE_INACTIVE, GameState.pauseWhenInactive); }},
    // 0: the zoom that suits the screen, never chosen.
    {"Zoom",
     [] { return std::to_string(GameState.chosenZoom); },
     [](HWND w, const std::string& v) {
         int zoom = 0;
         if (!ParseWholeNumber(v, 0, MAX_ZOOM_CHOICE, zoom)) return false;
         if (w != nullptr && zoom > 0) ChooseZoom(w, zoom);
         return true;
     }},
    // On from the file, or from the start (--speak, a screen reader, the
    // page's live region), which a 0 in the file does not undo.
    {"Speak",
     [] { return Flag(GameState.speakOn); },
     [](HWND w, const std::string& v) {
         if (v != "0" && v != "1") return false;
         if (w != nullptr) SetSpeak(w, v == "1" || GameState.speakOn == 1);
         return true;
     }},
    {"FourColourSuits",
     [] { return Flag(GameState.fourColourOn); },
     [](HWND w, const std::string& v) {
         if (v != "0" && v != "1") return false;
         if (w != nullptr) SetFourColour(w, v == "1");
         return true;
     }},
    // The shared Hall of Fame server's address; empty: none chosen, "off":
    // none by the player's choice (the page then shares with no server either).
    {"ShareServer",
     [] { return ScoreSharing.turnedOff == 1 ? std::string("off") : ScoreSharing.serverUrl; },
     [](HWND w, const std::string& v) {
         ScoreSharingRecord kept = ScoreSharing;
         std::string reason;
         if (v.size() > 200 || !ChooseSharingServer(w, v, reason)) return false;
         // Only checking: what was there stays.
         if (w == nullptr) ScoreSharing = kept;
         return true;
     }},
};
const int SETTING_KEY_COUNT = static_cast<int>(sizeof SETTING_KEYS / sizeof SETTING_KEYS[0]);

bool SetFlagSetting(HWND window, const std::string& value, UINT commandId, short& flag)
{
    if (value != "0" && value != "1") return false;
    if (window == nullptr) return true;
    flag = value == "1" ? 1 : 0;
    SetMenuCheck(window, commandId, flag == 1 ? MF_CHECKED : MF_UNCHECKED);
    return true;
}

bool ParseWholeNumber(const std::string& value, int least, int most, int& number)
{
    const char* end = value.data() + value.size();
    const auto [rest, error] = std::from_chars(value.data(), end, number);
    return !value.empty() && error == std::errc() && rest == end && number >= least && number <= most;
}

std::string SettingsText()
{
    std::string text = std::string(SETTINGS_SECTION) + "\n";
    for (int k = 0; k < SETTING_KEY_COUNT; ++k) text += std::string(SETTING_KEYS[k].name) + "=" + SETTING_KEYS[k].get() + "\n";
    return text;
}

void LoadSettings(HWND window)
{
    std::vector<unsigned char> bytes;
    errno = 0;
    const bool read = ReadWholeFile(SETTINGS_FILE, bytes, SETTINGS_LIMIT);
    // From here on what the file holds counts as written (an unchanged run
    // writes nothing), and changes are written.
    auto finish = [] {
        Settings.written = SettingsText();
        Settings.ready = true;
    };
    if (!read) {
        if (errno != ENOENT)
            Complain(errno != 0 ? (std::string("cannot be read (") + std::strerror(errno) + ")").c_str() : "is too large to be settings");
        finish();
        return;
    }
    // The lines, without their ends; the values are checked before any is used.
    std::vector<std::string> lines(1);
    for (const unsigned char byte : bytes) {
        if (byte == '\n')
            lines.emplace_back();
        else if (byte != '\r')
            lines.back() += static_cast<char>(byte);
    }
    std::vector<std::pair<const SettingKey*, std::string>> found;
    bool sectionSeen = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (!sectionSeen) {
            if (line != SETTINGS_SECTION) {
                Complain("is not a Handstack settings file");
                finish();
                return;
            }
            sectionSeen = true;
            continue;
        }
        const std::size_t equals = line.find('=');
        const SettingKey* key = nullptr;
        for (int k = 0; k < SETTING_KEY_COUNT && equals != std::string::npos; ++k)
            if (line.compare(0, equals, SETTING_KEYS[k].name) == 0 && std::strlen(SETTING_KEYS[k].name) == equals) key = &SETTING_KEYS[k];
        if (equals == std::string::npos || (key != nullptr && !key->set(nullptr, line.substr(equals + 1)))) {
            Complain(("is damaged at line " + std::to_string(n + 1) + " (\"" + line + "\")").c_str());
            finish();
            return;
        }
        if (key != nullptr) found.emplace_back(key, line.substr(equals + 1));
    }
    for (const auto& [key, value] : found) key->set(window, value);
    finish();
}

void SaveSettingsIfChanged()
{
    // A replay plays with its own game's options, which are not the player's.
    if (!Settings.ready || GameState.replaying != 0) return;
    const std::string text = SettingsText();
    if (text == Settings.written) return;
    if (!WriteFileSafely(SETTINGS_FILE, text.data(), static_cast<long>(text.size()))) {
        std::fprintf(stderr, "handstack: cannot write %s (%s); the options are kept for this run\n", SETTINGS_FILE, std::strerror(errno));
    }
    // Written or not, it is not tried again until another option changes.
    Settings.written = text;
}
